#pragma once
// GUI: the immediate interface pass, called from a behaviour's OnGUI (a
// crosshair at the screen centre, a score overlay). Pixel coordinates, the
// origin at the top-left of the screen.
//
//   GUI::DrawTexture(rect, texture)      the texture stretched to rect, tinted by GUI::color()
//   GUI::Label(rect, text)               in the skin's label style
//   GUI::Label(rect, text, style)
//   GUI::color(), GUI::setColor(c)       the tint; stays until changed, across frames
//   GUI::skin(), GUI::setSkin(skin)      the current skin; skin() is changeable in place
//
// Drawing works only inside the interface pass (OnGUI); elsewhere it is
// refused with an error line. Headless runs keep what each pass drew in the
// InterfaceSystem (lastPass()). Colour and skin may be read and set at any
// time.

#include <string_view>

#include "platform/engine/ui/GUIStyle.hpp"
#include "platform/engine/ui/Texture2D.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Rect.hpp"

namespace hunt {

class GUI {
 public:
  static void DrawTexture(Rect position, const Texture2D& image);
  static void Label(Rect position, std::string_view text);
  static void Label(Rect position, std::string_view text, const GUIStyle& style);

  static Color color();
  static void setColor(Color color);
  static GUISkin& skin();
  static void setSkin(const GUISkin& skin);
};

}  // namespace hunt
