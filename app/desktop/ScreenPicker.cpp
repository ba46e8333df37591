/*
 * Finds the button or slider under a frame point by walking the object trees in drawing order and
 * keeping the last widget or visible picture that takes the pointer. At works out how each root
 * canvas maps to the frame, Walk descends from it with the enclosing widget, Under tests one
 * rectangle and PickedOf turns the enclosing widget into the answer. One PointerSearch serves all
 * scenes and roots, so a later hit replaces an earlier one, even with neither.
 */
#include "app/desktop/ScreenPicker.hpp"

#include <algorithm>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Scene.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Slider.hpp"

namespace hunt::app {
namespace {

template <class T>
T* Find(const GameObject& object) {
  for (size_t i = 0; i < object.componentCount(); ++i)
    if (auto* t = dynamic_cast<T*>(object.component(i))) return t;
  return nullptr;
}

struct Canvas {
  const GameObject* root = nullptr;
  float left = 0, top = 0, scale = 1, offsetX = 0, offsetY = 0;
};

struct PointerSearch {
  Canvas canvas;
  float x = 0, y = 0;
  ScreenPicker::Picked top;  // what the pointer reaches so far; neither for a panel
};

struct Extent {
  float left = 0, right = 0;
};

// Whether the pointer is over the object's rectangle; `extent` gets the
// rectangle's left and right in frame pixels.
bool Under(const GameObject& object, const RectTransform& rt, const PointerSearch& s, Extent& extent) {
  // All four corners are mapped and their bounding box is tested, so a rotated rectangle is also
  // hit in the empty corners of its box.
  const Rect r = rt.rect();
  const Vector3 local[4] = {
      {r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int k = 0; k < 4; ++k) {
    const Vector3 c =
        s.canvas.root->transform().InverseTransformPoint(object.transform().TransformPoint(local[k]));
    const float px = (c.x - s.canvas.left) * s.canvas.scale + s.canvas.offsetX;
    // Canvas y grows upward and frame y downward: with top 300 and scale 2, a corner at y 250
    // lands 100 pixels below offsetY.
    const float py = (s.canvas.top - c.y) * s.canvas.scale + s.canvas.offsetY;
    minX = k == 0 ? px : std::min(minX, px);
    maxX = k == 0 ? px : std::max(maxX, px);
    minY = k == 0 ? py : std::min(minY, py);
    maxY = k == 0 ? py : std::max(maxY, py);
  }
  extent = {minX, maxX};
  // Right and bottom edges are left out, so two widgets sharing an edge never both claim the
  // pointer.
  return s.x >= minX && s.x < maxX && s.y >= minY && s.y < maxY;
}

struct Enclosing {
  Button* button = nullptr;
  Slider* slider = nullptr;
  Extent sliderExtent;
};

ScreenPicker::Picked PickedOf(const Enclosing& e) {
  if (e.button) {
    ScreenPicker::Picked p;
    if (e.button->enabled() && e.button->interactable()) p.button = e.button;
    return p;
  }
  if (e.slider && e.slider->enabled()) return {nullptr, e.slider, e.sliderExtent.left, e.sliderExtent.right};
  return {};
}

// Widgets in drawing order; `enclosing` is the button or slider an image
// belongs to.
void Walk(GameObject& object, Enclosing enclosing, PointerSearch& s) {
  Button* button = Find<Button>(object);
  Slider* slider = Find<Slider>(object);
  const RectTransform* rt = Find<RectTransform>(object);
  Extent extent;
  const bool under = rt && Under(object, *rt, s, extent);
  // The nearest widget replaces an outer one, and a button wins over a slider on the same object.
  // The copy is passed down by value, so siblings are unaffected.
  if (button) enclosing = {button, nullptr, {}};
  if (slider && !button) enclosing = {nullptr, slider, extent};
  if (under) {
    const Image* image = Find<Image>(object);
    const bool visible = image && image->enabled() && image->color().a > 0;
    // A live button or slider takes the pointer, and so does any visible
    // picture: its own widget's, or none for a panel in front.
    if ((button && button->enabled()) || (slider && slider->enabled()) || visible)
      s.top = PickedOf(enclosing);
  }
  // Children are visited even when the pointer misses this object, since they may reach outside
  // its rectangle.
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    if (child.activeInHierarchy()) Walk(child, enclosing, s);
  }
}

}  // namespace

ScreenPicker::Picked ScreenPicker::At(Engine& engine, int frameWidth, int frameHeight, float x, float y) {
  PointerSearch s;
  s.x = x;
  s.y = y;
  engine.scenes().ForEachScene([&](SceneData& scene) {
    for (const auto& root : scene.roots) {
      const RectTransform* rt = root->activeInHierarchy() ? Find<RectTransform>(*root) : nullptr;
      if (!rt) continue;
      const Rect r = rt->rect();
      // An empty canvas would make the divisions below divide by zero.
      if (r.width <= 0 || r.height <= 0) continue;
      s.canvas.root = root.get();
      s.canvas.left = r.x;
      s.canvas.top = r.y + r.height;
      // The smaller ratio keeps the whole canvas in the frame: 1000x500 in a 1000x1000 frame gets
      // scale 1 and offsetY 250.
      s.canvas.scale =
          std::min(static_cast<float>(frameWidth) / r.width, static_cast<float>(frameHeight) / r.height);
      s.canvas.offsetX = (static_cast<float>(frameWidth) - r.width * s.canvas.scale) * 0.5f;
      s.canvas.offsetY = (static_cast<float>(frameHeight) - r.height * s.canvas.scale) * 0.5f;
      Walk(*root, {}, s);
    }
  });
  return s.top;
}

}  // namespace hunt::app
