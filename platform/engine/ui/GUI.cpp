/*
 * Static calls that hold no state: each looks up the current engine's InterfaceSystem afresh and
 * forwards to it.
 */
#include "platform/engine/ui/GUI.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/ui/InterfaceSystem.hpp"

namespace hunt {
namespace {
InterfaceSystem& Interface() { return Engine::current().System<InterfaceSystem>(); }
}  // namespace

void GUI::DrawTexture(Rect position, const Texture2D& image) { Interface().DrawTexture(position, image); }

// Reads the skin's label style at the call, so a skin changed between two labels affects only the
// second.
void GUI::Label(Rect position, std::string_view text) {
  InterfaceSystem& ui = Interface();
  ui.Label(position, text, ui.skin().label);
}

void GUI::Label(Rect position, std::string_view text, const GUIStyle& style) {
  Interface().Label(position, text, style);
}

Color GUI::color() { return Interface().color(); }
void GUI::setColor(Color color) { Interface().setColor(color); }
GUISkin& GUI::skin() { return Interface().skin(); }
// Assigns over the system's own skin object, so references taken earlier from skin() stay valid
// and show the new values.
void GUI::setSkin(const GUISkin& skin) { Interface().skin() = skin; }

}  // namespace hunt
