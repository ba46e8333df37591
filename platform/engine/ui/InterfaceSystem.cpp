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

InterfaceSystem::InterfaceSystem() {
  if (Engine* engine = Engine::currentOrNull()) madeInFrame_ = engine->time().frameCount;
}

void InterfaceSystem::LateUpdate() {
  if (provisional_) {
    // The late phase came after them: those draws were made before it, so
    // outside the interface pass.
    for (size_t i = 0; i < count_; ++i) Debug::LogError(std::string(CallName(building_[i].kind)) + kOutside);
    provisional_ = false;
  }
  sawLateUpdate_ = true;
  open_ = true;
  count_ = 0;
}

void InterfaceSystem::EndOfFrame() {
  // Made during this frame after the late phase with no draw: no pass ran
  // here to close.
  if (!open_ && !sawLateUpdate_) return;
  std::swap(building_, last_);
  lastCount_ = open_ ? count_ : 0;
  count_ = 0;
  open_ = false;
  provisional_ = false;
  lastFrame_ = Engine::current().time().frameCount;
}

bool InterfaceSystem::Accepting(const char* call) {
  if (!open_) {
    // Made during this frame and not yet through a late phase: this draw
    // is either inside the frame's first OnGUI (the late phase that opens
    // passes has gone by) or before the late phase. Keep it provisionally;
    // a late phase still to come this frame shows it was the latter.
    const uint64_t frame = Engine::current().time().frameCount;
    if (!sawLateUpdate_ && frame > 0 && frame == madeInFrame_) {
      open_ = true;
      provisional_ = true;
      count_ = 0;
    } else {
      Debug::LogError(std::string(call) + kOutside);
      return false;
    }
  }
  return true;
}

GuiDraw& InterfaceSystem::Slot() {
  if (count_ == building_.size()) building_.emplace_back();
  return building_[count_++];
}

void InterfaceSystem::DrawTexture(Rect position, const Texture2D& image) {
  if (!Accepting(CallName(GuiDraw::Kind::Texture))) return;
  if (!image) {
    Debug::LogError("GUI::DrawTexture needs a texture");
    return;
  }
  GuiDraw& d = Slot();
  d.kind = GuiDraw::Kind::Texture;
  d.rect = position;
  d.color = color_;
  d.texture = image;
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

void InterfaceSystem::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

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
