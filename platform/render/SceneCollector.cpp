/*
 * Flattens the engine's live state into a draw list once per frame. Settings and cameras are
 * copied first, then the object trees are walked twice: once for meshes, posed models and
 * terrains, and once for canvases, whose rectangles are converted to frame pixels with y pointing
 * down. The immediate interface, the toast and the ads are appended after the canvases, and that
 * order is what puts ads on top. The scene, part and tint vectors are members so their storage is
 * reused; each is scratch space that is refilled before it is read.
 */
#include "platform/render/SceneCollector.hpp"

#include <algorithm>
#include <cmath>

#include "platform/device/DeviceSystem.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Camera.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/TerrainCollider.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/render/ModelRenderer.hpp"
#include "platform/engine/render/RenderSettings.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/InterfaceSystem.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Slider.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/render/PrimitiveMeshes.hpp"

namespace hunt {
namespace {

Matrix4 WorldMatrix(const Transform& t) { return Matrix4::TRS(t.position(), t.rotation(), t.lossyScale()); }

// Gives the item a bounding sphere around its model origin. Half the diagonal of the scaled unit
// box is the radius: column lengths 2, 2 and 1 give 0.5 * sqrt(9) = 1.5. Column lengths ignore
// rotation, so turning the object leaves the radius unchanged. It needs item.model to be set
// first.
void Bound(WorldItem& item) {
  item.center = item.model.MultiplyPoint3x4(Vector3::zero());
  const float x = item.model.ColumnLength(0), y = item.model.ColumnLength(1), z = item.model.ColumnLength(2);
  item.radius = 0.5f * std::sqrt(x * x + y * y + z * z);
}

bool Emissive(const Material& m) { return m && m.GetFloat("_Emission") > 0; }

// Caps channels that a bright material or a coat product pushed above 1, and drops the alpha,
// since world items are drawn solid.
Color Opaque(Color c) { return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1}; }

// Returns the first component that is a T or derives from it, in component order, or null when
// there is none. The object keeps ownership.
template <class T>
T* Find(const GameObject& object) {
  for (size_t i = 0; i < object.componentCount(); ++i)
    if (auto* t = dynamic_cast<T*>(object.component(i))) return t;
  return nullptr;
}

// Corners run top-left, top-right, bottom-right, bottom-left in frame pixels. CollectWidgets fills
// its own corners in the same order.
void SetRect(UiItem& item, float x, float y, float w, float h) {
  item.corners[0] = {x, y};
  item.corners[1] = {x + w, y};
  item.corners[2] = {x + w, y + h};
  item.corners[3] = {x, y + h};
}

// Appends a plain rectangle and hands back the new item, so a caller can adjust it at once, as the
// slider and the ad's progress bar do to set a partial fill.
UiItem& Fill(DrawList& list, float x, float y, float w, float h, Color color) {
  UiItem& item = list.NextUi();
  item.kind = UiItem::Kind::Fill;
  SetRect(item, x, y, w, h);
  item.color = color;
  return item;
}

// Appends one line of text with wrapping off; the immediate interface pass turns it on through the
// returned item.
UiItem& Label(DrawList& list, float x, float y, float w, float h, std::string_view text, float pixels,
              Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
  UiItem& item = list.NextUi();
  item.kind = UiItem::Kind::Text;
  SetRect(item, x, y, w, h);
  item.text.assign(text);
  item.fontPixels = pixels;
  item.color = color;
  item.alignment = alignment;
  item.wrap = false;
  return item;
}

UiItem& Picture(DrawList& list, float x, float y, float w, float h, UiItem::Picture picture, Color color) {
  UiItem& item = list.NextUi();
  item.kind = UiItem::Kind::Picture;
  SetRect(item, x, y, w, h);
  item.picture = picture;
  item.color = color;
  return item;
}

// Anything unrecognised, including a plain banner, gets the last title.
const char* FormatTitle(const std::string& format) {
  if (format == "interstitial") return "Interstitial";
  if (format == "rewarded") return "Rewarded video";
  if (format == "rewarded_interstitial") return "Rewarded interstitial";
  if (format == "app_open") return "App open";
  if (format == "mrec") return "Medium rectangle";
  return "Banner";
}

}  // namespace

// The match is exact and case-sensitive. None tells both callers to draw a plain rectangle
// instead.
UiItem::Picture SceneCollector::PictureNamed(const std::string& name) {
  if (name == "scope") return UiItem::Picture::Scope;
  if (name == "crosshair") return UiItem::Picture::Crosshair;
  if (name == "disc") return UiItem::Picture::Disc;
  if (name == "ring") return UiItem::Picture::Ring;
  if (name == "mark") return UiItem::Picture::Mark;
  return UiItem::Picture::None;
}

// Clears the list first, so nothing from the previous frame survives. When the settings or camera
// system is absent, its part of the list stays as Clear left it.
void SceneCollector::Collect(Engine& engine, const Frame& frame, DrawList& list) {
  list.Clear();
  list.width = frame.width;
  list.height = frame.height;
  if (const auto* settings = engine.FindSystem<RenderSettingsSystem>()) {
    list.fog = settings->fog;
    list.fogColor = settings->fogColor;
    list.fogDensity = settings->fogDensity;
    list.ambient = settings->ambientLight;
    if (settings->skybox) {
      list.sky = true;
      list.skyColor = settings->skybox.color();
      list.skyRotation = settings->skybox.GetFloat("_Rotation");
    }
  }
  if (const auto* cameras = engine.FindSystem<CameraSystem>()) {
    // The main camera first; the others (the rifle's) draw over it.
    for (int pass = 0; pass < 2; ++pass)
      for (const Camera* camera : cameras->enabled) {
        if (!camera || !camera->enabled() || !camera->gameObject().activeInHierarchy()) continue;
        // Pass 0 keeps cameras tagged MainCamera and pass 1 keeps the rest, so each enabled camera
        // is added once whatever its place in the list.
        if ((pass == 0) != camera->gameObject().CompareTag("MainCamera")) continue;
        const Transform& t = camera->transform();
        list.views.push_back(
            {t.position(), t.rotation(), camera->fieldOfView, camera->nearClipPlane, camera->farClipPlane});
      }
  }
  engine.scenes().AllScenes(scenes_);
  for (SceneData* scene : scenes_)
    for (const auto& root : scene->roots)
      if (root->activeInHierarchy()) CollectWorld(*root, list);
  // A second walk over the same roots, so that all world items are collected before any canvas.
  // Only a root can start a canvas; rectangles deeper down are reached through CollectWidgets.
  for (SceneData* scene : scenes_)
    for (const auto& root : scene->roots)
      if (root->activeInHierarchy() && Find<RectTransform>(*root)) CollectCanvas(*root, frame, list);
  CollectInterfacePass(engine, frame, list);
  CollectToast(engine, frame, list);
  CollectAds(frame, list);
}

// Collects one object and then its active children, depth first. The caller has already checked
// that the object itself is active.
void SceneCollector::CollectWorld(GameObject& object, DrawList& list) {
  const auto* terrain = Find<TerrainCollider>(object);
  bool matrixMade = false;
  Matrix4 world;
  // Builds the world matrix on first use and keeps it for the object's other renderers and parts,
  // so objects with nothing to draw never pay for it.
  const auto objectMatrix = [&]() -> const Matrix4& {
    if (!matrixMade) world = WorldMatrix(object.transform());
    matrixMade = true;
    return world;
  };
  // The terrain's colour when the object has no enabled plane mesh to take one from.
  Color groundColor{0.3f, 0.45f, 0.2f, 1};
  for (size_t i = 0; i < object.componentCount(); ++i) {
    Component* component = object.component(i);
    if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) {
      if (!mesh->enabled()) continue;
      if (terrain && mesh->mesh.kind == MeshKind::Plane) {
        // The height field stands in for its flat stand-in.
        groundColor = mesh->material().color();
        continue;
      }
      WorldItem& item = list.world.emplace_back();
      item.kind = mesh->mesh.kind;
      item.variant = item.kind == MeshKind::Capsule ? PrimitiveMeshes::CapsuleVariant(mesh->mesh.size) : 0;
      // Reading right to left, the mesh is sized and offset within the object first, then placed
      // in the world, so the object's scale also stretches the offset.
      item.model = objectMatrix() * Matrix4::TRS(mesh->mesh.center, Quaternion::identity(), mesh->mesh.size);
      item.color = Opaque(mesh->material().color());
      item.unlit = Emissive(mesh->material());
      Bound(item);
    } else if (auto* model = dynamic_cast<ModelRenderer*>(component)) {
      // A disabled renderer and a model name without a shape both end up null here and are
      // skipped.
      const AnimalShape* shape = model->enabled() ? models_.Find(model->model) : nullptr;
      if (!shape) continue;
      PoseInput input;
      if (const auto* animator = Find<Animator>(object)) {
        const std::string& state = animator->GetCurrentStateName();
        input.state = state == "Walk"  ? PoseInput::State::Walk
                      : state == "Die" ? PoseInput::State::Die
                                       : PoseInput::State::Idle;
        const auto& controller = animator->runtimeAnimatorController();
        // Without a controller, or with a state it doesn't know, the index is -1 and the length
        // falls back to one second.
        const int index = controller ? controller->FindState(state) : -1;
        input.stateLength = index >= 0 ? controller->state(index).length : 1.0f;
        // Normalised time counts in state lengths, so 0.25 of a 2 second state becomes 0.5
        // seconds.
        input.stateSeconds = animator->GetCurrentStateNormalizedTime() * input.stateLength;
      }
      if (const auto* feet = Find<CharacterController>(object)) {
        const Vector3 v = feet->velocity();
        // Vertical velocity is left out, so falling or jumping doesn't count as ground speed.
        input.speed = std::sqrt(v.x * v.x + v.z * v.z);
      }
      // Writes the parts into the shared parts_ vector, so they must be turned into items before
      // the next model is posed.
      AnimalModels::Pose(*shape, input, parts_);
      const Color coat = model->material().color();
      for (const PosedPart& part : parts_) {
        WorldItem& item = list.world.emplace_back();
        item.kind = part.kind;
        item.variant = part.kind == MeshKind::Capsule ? PrimitiveMeshes::CapsuleVariant(part.size) : 0;
        item.model = objectMatrix() * part.local;
        // Fixed parts keep their own shade whatever the material says; the others multiply it into
        // the coat colour.
        item.color = Opaque(part.fixed ? part.shade : coat * part.shade);
        Bound(item);
      }
    }
  }
  // Runs after the component loop because the plane that supplies groundColor may sit anywhere
  // among the components. Only the position is passed on, so the object's rotation and scale don't
  // affect the terrain. The list gets a raw pointer, so the terrain data has to outlive its use
  // there.
  if (terrain && terrain->enabled() && terrain->terrainData())
    list.terrains.push_back({terrain->terrainData().get(), object.transform().position(), groundColor});
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    if (child.activeInHierarchy()) CollectWorld(child, list);
  }
}

// Fits a root's rectangle into the frame without distorting it. An 800 x 600 canvas in a 1920 x
// 1080 frame gets scale min(2.4, 1.8) = 1.8, is 1440 pixels wide, and starts (1920 - 1440) / 2 =
// 240 pixels from the left with no vertical offset.
void SceneCollector::CollectCanvas(GameObject& root, const Frame& frame, DrawList& list) {
  const Rect r = Find<RectTransform>(root)->rect();
  // An empty rectangle would divide by zero in the scale below.
  if (r.width <= 0 || r.height <= 0) return;
  Canvas canvas;
  canvas.left = r.x;
  // The canvas has y pointing up, so its top is the rectangle's y plus its height.
  canvas.top = r.y + r.height;
  canvas.scale =
      std::min(static_cast<float>(frame.width) / r.width, static_cast<float>(frame.height) / r.height);
  canvas.offsetX = (static_cast<float>(frame.width) - r.width * canvas.scale) * 0.5f;
  canvas.offsetY = (static_cast<float>(frame.height) - r.height * canvas.scale) * 0.5f;
  // Tints point at this canvas's graphics and hold only for this frame's pointer, so each canvas
  // starts with none.
  tints_.clear();
  CollectWidgets(root, root, canvas, frame, list);
}

// Draws the object's own components in order, then its active children, so children cover their
// parent and later siblings cover earlier ones. The tints gathered on the way are shared by the
// whole walk of a canvas.
void SceneCollector::CollectWidgets(GameObject& object, const GameObject& root, const Canvas& canvas,
                                    const Frame& frame, DrawList& list) {
  auto* rectTransform = Find<RectTransform>(object);
  Vector2 corners[4];
  float unitPixels = canvas.scale;  // frame pixels per unit of this object's rectangle
  Rect rect;
  if (rectTransform) {
    rect = rectTransform->rect();
    const Vector3 local[4] = {{rect.x, rect.y + rect.height, 0},
                              {rect.x + rect.width, rect.y + rect.height, 0},
                              {rect.x + rect.width, rect.y, 0},
                              {rect.x, rect.y, 0}};
    for (int k = 0; k < 4; ++k) {
      // Each corner goes from the object's space to the world, then into the root's space, and
      // last to frame pixels. Passing through the transforms keeps rotated and scaled widgets
      // right, and subtracting from canvas.top turns y downwards.
      const Vector3 c = root.transform().InverseTransformPoint(object.transform().TransformPoint(local[k]));
      corners[k] = {(c.x - canvas.left) * canvas.scale + canvas.offsetX,
                    (canvas.top - c.y) * canvas.scale + canvas.offsetY};
    }
    const float dx = corners[3].x - corners[0].x, dy = corners[3].y - corners[0].y;
    // Measures the left edge in pixels, which takes in the object's own scale as well as the
    // canvas scale. A rectangle 20 units tall with a 60 pixel edge gives 3, so a font of size 14
    // is drawn at 42 pixels.
    if (rect.height > 0) unitPixels = std::sqrt(dx * dx + dy * dy) / rect.height;
  }
  const auto place = [&](UiItem& item) {
    for (int k = 0; k < 4; ++k) item.corners[k] = corners[k];
  };
  // An object without a rectangle draws nothing itself, yet its children are still visited below.
  if (rectTransform) {
    // Buttons first: they shade their graphic wherever it is drawn.
    for (size_t i = 0; i < object.componentCount(); ++i) {
      auto* button = dynamic_cast<Button*>(object.component(i));
      if (!button || !button->targetGraphic()) continue;
      Color factor{1, 1, 1, 1};
      if (!button->interactable() || !button->enabled()) {
        factor = {0.6f, 0.6f, 0.6f, 0.5f};
      } else if (frame.pointer.present) {
        // The hit area is the upright box around the four corners, so a rotated button reacts
        // slightly outside its visible shape. The right and bottom edges are excluded, so two
        // buttons that touch can't both be hit on their shared edge.
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Vector2& c : corners) {
          minX = std::min(minX, c.x);
          maxX = std::max(maxX, c.x);
          minY = std::min(minY, c.y);
          maxY = std::max(maxY, c.y);
        }
        const bool over = frame.pointer.x >= minX && frame.pointer.x < maxX && frame.pointer.y >= minY &&
                          frame.pointer.y < maxY;
        if (over) factor = frame.pointer.down ? Color{0.7f, 0.7f, 0.7f, 1} : Color{0.88f, 0.88f, 0.88f, 1};
      }
      tints_.push_back({button->targetGraphic(), factor});
    }
    const auto tinted = [this](const Graphic& g) {
      Color c = g.color();
      // Factors multiply when several buttons target the same graphic.
      for (const Tint& t : tints_)
        if (t.graphic == &g) c = c * t.factor;
      return c;
    };
    for (size_t i = 0; i < object.componentCount(); ++i) {
      Component* component = object.component(i);
      if (auto* image = dynamic_cast<Image*>(component)) {
        if (!image->enabled()) continue;
        const Color color = tinted(*image);
        // Invisible images are dropped before NextUi, so they take no slot in the list. Text is
        // tested the same way.
        if (color.a <= 0) continue;
        UiItem& item = list.NextUi();
        place(item);
        item.color = color;
        const std::string& sprite = image->sprite().name();
        // For an animal's side view the text field carries the model's name rather than words to
        // print.
        if (sprite == "Deer" || sprite == "Wolf") {
          item.kind = UiItem::Kind::Model;
          item.text = sprite;
        } else {
          item.picture = PictureNamed(sprite);
          item.kind = item.picture == UiItem::Picture::None ? UiItem::Kind::Fill : UiItem::Kind::Picture;
        }
        if (image->type() == Image::Type::Filled) item.fill = image->fillAmount();
      } else if (auto* text = dynamic_cast<Text*>(component)) {
        const Color color = tinted(*text);
        if (!text->enabled() || text->text().empty() || color.a <= 0) continue;
        UiItem& item = list.NextUi();
        item.kind = UiItem::Kind::Text;
        place(item);
        item.color = color;
        item.text = text->text();
        item.fontPixels = static_cast<float>(text->fontSize()) * unitPixels;
        item.alignment = text->alignment();
      } else if (auto* slider = dynamic_cast<Slider*>(component)) {
        if (!slider->enabled()) continue;
        // The slider is laid out as an upright rectangle taken from the corners; min and fabs keep
        // its origin and size valid when the widget is mirrored.
        const float x = std::min(corners[0].x, corners[3].x), y = std::min(corners[0].y, corners[1].y);
        const float w = std::fabs(corners[1].x - corners[0].x), h = std::fabs(corners[3].y - corners[0].y);
        const float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        Fill(list, x, y + h * 0.3f, w, h * 0.4f, {0.16f, 0.17f, 0.2f, 0.9f});
        // The same bar as the track before it, cut to the value by its fill and painted over it.
        Fill(list, x, y + h * 0.3f, w, h * 0.4f, {0.96f, 0.68f, 0.18f, 1}).fill = t;
        // Centres the knob on the end of the filled part. With w = 200, h = 20 and t = 0.25 it
        // spans x + 40 to x + 60, and at either end of the range half of it hangs past the bar.
        Picture(list, x + w * t - h * 0.5f, y, h, h, UiItem::Picture::Disc, {1, 1, 1, 1});
      }
    }
  }
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    if (child.activeInHierarchy()) CollectWidgets(child, root, canvas, frame, list);
  }
}

// Maps the last immediate pass from screen to frame pixels. Each axis has its own factor, so this
// layer stretches to fill the frame where canvases are letterboxed. The max guards against
// dividing by a zero screen size.
void SceneCollector::CollectInterfacePass(Engine& engine, const Frame& frame, DrawList& list) {
  const auto* gui = engine.FindSystem<InterfaceSystem>();
  if (!gui) return;
  const float sx = static_cast<float>(frame.width) / static_cast<float>(std::max(1, engine.screen().width));
  const float sy = static_cast<float>(frame.height) / static_cast<float>(std::max(1, engine.screen().height));
  for (const GuiDraw& draw : gui->lastPass()) {
    const float x = draw.rect.x * sx, y = draw.rect.y * sy, w = draw.rect.width * sx,
                h = draw.rect.height * sy;
    if (draw.kind == GuiDraw::Kind::Texture) {
      const UiItem::Picture picture = PictureNamed(draw.texture.name());
      if (picture == UiItem::Picture::None)
        Fill(list, x, y, w, h, draw.color);
      else
        Picture(list, x, y, w, h, picture, draw.color);
    } else {
      // A font size of zero or less means the default. Text follows the vertical factor alone, so
      // its size keeps pace with the height of the rectangle.
      const float size =
          static_cast<float>(draw.style.fontSize > 0 ? draw.style.fontSize : Text::kDefaultFontSize);
      UiItem& item = Label(list, x, y, w, h, draw.text, size * sy, draw.style.normal.textColor * draw.color,
                           draw.style.alignment);
      item.wrap = true;
    }
  }
}

// Shows the latest toast until its time runs out, measured on the real-time clock. A negative
// shownAt, a start still in the future or an empty message draws nothing.
void SceneCollector::CollectToast(Engine& engine, const Frame& frame, DrawList& list) {
  const auto* device = engine.FindSystem<DeviceSystem>();
  if (!device) return;
  const DeviceSystem::Toast& toast = device->lastToast();
  const double shownFor = engine.time().realtimeSinceStartup - toast.shownAt;
  if (toast.shownAt < 0 || shownFor < 0 || shownFor >= toast.seconds() || toast.message.empty()) return;
  const auto fw = static_cast<float>(frame.width), fh = static_cast<float>(frame.height);
  const float px = fh * 0.04f;
  // Estimates the width at 0.55 of the font size per byte, plus one font size of padding at each
  // side. In a frame 1080 tall px is 43.2, so 20 bytes give 475.2 + 86.4 = 561.6 pixels. Long
  // messages stop at 80% of the frame width.
  const float w = std::min(fw * 0.8f, static_cast<float>(toast.message.size()) * px * 0.55f + px * 2);
  const float h = px * 2;
  Fill(list, (fw - w) * 0.5f, fh * 0.8f, w, h, {0.12f, 0.12f, 0.13f, 0.88f});
  Label(list, (fw - w) * 0.5f, fh * 0.8f, w, h, toast.message, px, {1, 1, 1, 1});
}

// Converts the ad's dp size to pixels and places it by words found in its position. At a frame
// height of 1080 one dp is 3 pixels, so a 320 x 50 banner covers 960 x 150. An axis whose words
// are missing is centred.
SceneCollector::Box SceneCollector::BannerBox(const ScreenAd& ad, int frameWidth, int frameHeight) {
  const auto fw = static_cast<float>(frameWidth), fh = static_cast<float>(frameHeight);
  const float dp = fh / 360.0f;  // a landscape phone is about 360 dp tall
  const float w = static_cast<float>(ad.widthDp) * dp, h = static_cast<float>(ad.heightDp) * dp;
  const std::string& at = ad.position;
  const float x = at.find("Left") != std::string::npos    ? 0
                  : at.find("Right") != std::string::npos ? fw - w
                                                          : (fw - w) * 0.5f;
  const float y = at.find("Top") != std::string::npos      ? 0
                  : at.find("Bottom") != std::string::npos ? fh - h
                                                           : (fh - h) * 0.5f;
  return {x, y, w, h};
}

SceneCollector::Box SceneCollector::AdCloseBox(int frameWidth, int frameHeight) {
  const float b = static_cast<float>(frameHeight) * 0.09f;
  return {static_cast<float>(frameWidth) - b * 1.3f, b * 0.3f, b, b};
}

// Appends the ads in list order, so a later one covers an earlier one. Both kinds take their
// clickable boxes from the public box functions, which keeps the drawing and the click area the
// same.
void SceneCollector::CollectAds(const Frame& frame, DrawList& list) {
  const auto fw = static_cast<float>(frame.width), fh = static_cast<float>(frame.height);
  const Color ink{0.1f, 0.1f, 0.12f, 1}, blue{0.16f, 0.42f, 0.86f, 1}, white{1, 1, 1, 1};
  for (const ScreenAd& ad : frame.ads) {
    if (ad.kind == ScreenAd::Kind::Banner) {
      const Box box = BannerBox(ad, frame.width, frame.height);
      const float x = box.x, y = box.y, w = box.width, h = box.height;
      Fill(list, x, y, w, h, {0.97f, 0.97f, 0.98f, 1});
      // The title strip takes less of a medium rectangle, which is much taller for its width; the
      // label below must use the same fraction to stay centred in it.
      Fill(list, x, y, w, h * (ad.format == "mrec" ? 0.22f : 0.3f), blue);
      Label(list, x, y, w, h * (ad.format == "mrec" ? 0.22f : 0.3f),
            std::string("Test Ad  ") + FormatTitle(ad.format), h * (ad.format == "mrec" ? 0.08f : 0.2f),
            white);
      // The smaller of the two limits wins, so the text shrinks in a narrow box as well as in a
      // low one.
      Label(list, x, y + h * 0.3f, w, h * 0.7f,
            ad.provider == "mediation" ? "Mediation test ad" : "Network test ad",
            std::min(h * 0.3f, w * 0.07f), ink);
      continue;
    }
    // Full screen: the whole frame, a card, the countdown and the close button.
    Fill(list, 0, 0, fw, fh, {0.06f, 0.07f, 0.09f, 1});
    const float cw = fw * 0.7f, ch = fh * 0.72f, cx = (fw - cw) * 0.5f, cy = (fh - ch) * 0.5f;
    Fill(list, cx, cy, cw, ch, {0.96f, 0.96f, 0.97f, 1});
    Fill(list, cx, cy, cw, ch * 0.22f, blue);
    Label(list, cx, cy, cw, ch * 0.22f, "Test Ad", ch * 0.11f, white);
    Label(list, cx, cy + ch * 0.26f, cw, ch * 0.14f, FormatTitle(ad.format), ch * 0.08f, ink);
    Label(list, cx, cy + ch * 0.4f, cw, ch * 0.1f,
          ad.provider == "mediation" ? "shown by the mediation service" : "shown by the ad network",
          ch * 0.05f, {0.35f, 0.36f, 0.4f, 1});
    const double left = std::max(0.0, ad.lengthSeconds - ad.playedSeconds);
    // Rounding up keeps the countdown at 1 until the time has fully passed: 4.2 seconds left reads
    // 5, and 0 appears only at the end.
    const int seconds = static_cast<int>(std::ceil(left));
    std::string line;
    if (ad.rewarded)
      line = seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned!";
    else
      line = seconds > 0 ? "Closes in " + std::to_string(seconds) + " s" : "Ad finished";
    if (ad.rewarded && seconds <= 0)
      Picture(list, cx + cw * 0.5f - ch * 0.09f, cy + ch * 0.53f, ch * 0.18f, ch * 0.18f,
              UiItem::Picture::Disc, {1.0f, 0.78f, 0.1f, 1});
    Label(list, cx, cy + ch * 0.72f, cw, ch * 0.12f, line, ch * 0.07f, ink);
    // An ad without a length counts as finished, which also avoids dividing by zero.
    const float progress =
        ad.lengthSeconds > 0 ? static_cast<float>(ad.playedSeconds / ad.lengthSeconds) : 1.0f;
    Fill(list, cx, cy + ch * 0.94f, cw, ch * 0.06f, {0.82f, 0.83f, 0.86f, 1});
    // Playback may run past the length, so the share is clamped before it cuts the bar drawn over
    // the track.
    Fill(list, cx, cy + ch * 0.94f, cw, ch * 0.06f, blue).fill = std::clamp(progress, 0.0f, 1.0f);
    // Comes last so that the button lies over the background and the card.
    const Box close = AdCloseBox(frame.width, frame.height);
    Picture(list, close.x, close.y, close.width, close.height, UiItem::Picture::Disc,
            {0.2f, 0.2f, 0.22f, 0.9f});
    Label(list, close.x, close.y, close.width, close.height, "X", close.height * 0.55f, white);
  }
}

}  // namespace hunt
