/*
 * Records the interface pass's draws into reusable slots and publishes them when the frame ends. A
 * draw first passes Accepting(), which also opens a new recording on the frame's first draw, then
 * takes a Slot() and fills every field. EndOfFrame() swaps the recording with the previous pass,
 * which LastPassJson() reads.
 */
#include "platform/engine/ui/InterfaceSystem.hpp"

#include <string>
#include <utility>

#include "platform/engine/core/Debug.hpp"

namespace hunt {
namespace {

constexpr const char* kOutside = " can only be called inside OnGUI";

const char* CallName(GuiDraw::Kind kind) {
  return kind == GuiDraw::Kind::Texture ? "GUI::DrawTexture" : "GUI::Label";
}

Json ColorJson(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

void InterfaceSystem::EndOfFrame() {
  const uint64_t frame = Engine::current().time().frameCount;
  // Swapping hands the old pass's records back as slots for the next one, keeping their string
  // storage.
  std::swap(building_, last_);
  // Must read count_ before it is reset below. A recording stamped with another frame counts as
  // empty.
  lastCount_ = buildingFrame_ == frame ? count_ : 0;
  count_ = 0;
  lastFrame_ = frame;
}

bool InterfaceSystem::Accepting(const char* call) {
  Engine& engine = Engine::current();
  if (!engine.inInterfacePass()) {
    Debug::LogError(std::string(call) + kOutside);
    return false;
  }
  // True on the first accepted draw of a frame; later draws in that frame append.
  if (buildingFrame_ != engine.time().frameCount) {
    buildingFrame_ = engine.time().frameCount;
    count_ = 0;
  }
  return true;
}

GuiDraw& InterfaceSystem::Slot() {
  // With five slots and two used, this returns index 2 and count_ becomes 3; the vector grows only
  // when all five are used. Growth may move the records, so a returned reference holds only until
  // the next call.
  if (count_ == building_.size()) building_.emplace_back();
  return building_[count_++];
}

void InterfaceSystem::DrawTexture(Rect position, const Texture2D& image) {
  if (!Accepting(CallName(GuiDraw::Kind::Texture))) return;
  // Checked before Slot(), so a refused draw leaves no stale record in the count.
  if (!image) {
    Debug::LogError("GUI::DrawTexture needs a texture");
    return;
  }
  GuiDraw& d = Slot();
  d.kind = GuiDraw::Kind::Texture;
  d.rect = position;
  d.color = color_;
  d.texture = image;
  // The slot may hold a label from an earlier pass, so the fields this kind does not use are
  // reset.
  d.text.clear();
  d.style = GUIStyle{};
}

void InterfaceSystem::Label(Rect position, std::string_view text, const GUIStyle& style) {
  if (!Accepting(CallName(GuiDraw::Kind::Label))) return;
  GuiDraw& d = Slot();
  d.kind = GuiDraw::Kind::Label;
  d.rect = position;
  d.color = color_;
  d.texture = Texture2D{};
  d.text.assign(text);
  d.style = style;
}

int InterfaceSystem::screenWidth() const { return Engine::current().screen().width; }
int InterfaceSystem::screenHeight() const { return Engine::current().screen().height; }

Json InterfaceSystem::LastPassJson() const {
  Json out = Json::array();
  for (const GuiDraw& d : lastPass()) {
    Json item = {{"kind", d.kind == GuiDraw::Kind::Texture ? "texture" : "label"},
                 {"rect", Json::array({d.rect.x, d.rect.y, d.rect.width, d.rect.height})},
                 {"color", ColorJson(d.color)}};
    if (d.kind == GuiDraw::Kind::Texture) {
      item["texture"] = d.texture.name();
    } else {
      item["text"] = d.text;
      item["fontSize"] = d.style.fontSize;
      item["alignment"] = TextAnchorName(d.style.alignment);
      item["textColor"] = ColorJson(d.style.normal.textColor);
    }
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace hunt
