#pragma once
// GUIStyle and GUISkin: how the immediate interface pass draws its labels.
//
//   GUIStyleState   normal.textColor
//   GUIStyle        normal, fontSize (0: the default size), alignment
//                   (upper-left), font (none: the default font)
//   GUISkin         label: the style of GUI::Label without a style argument
//
// Plain values, cheap to copy (a font is a shared handle). A new style
// writes black text; the skin's label writes white text (choice), readable
// over a game view.

#include "platform/engine/ui/Font.hpp"
#include "platform/engine/ui/TextAnchor.hpp"
#include "platform/math/Color.hpp"

namespace hunt {

struct GUIStyleState {
  Color textColor = Color::black();
  friend bool operator==(const GUIStyleState&, const GUIStyleState&) = default;
};

struct GUIStyle {
  GUIStyleState normal;
  int fontSize = 0;  // 0: the font's default size
  TextAnchor alignment = TextAnchor::UpperLeft;
  Font font;  // none: the skin's font
  friend bool operator==(const GUIStyle&, const GUIStyle&) = default;
};

struct GUISkin {
  GUIStyle label = WhiteLabel();
  Font font;  // none: the default font
  friend bool operator==(const GUISkin&, const GUISkin&) = default;

 private:
  static GUIStyle WhiteLabel() {
    GUIStyle style;
    style.normal.textColor = Color::white();
    return style;
  }
};

}  // namespace hunt
