#pragma once
// Text: a line or block of text on the interface (counters, captions,
// messages).
//
//   text(), setText()               what it shows; "" by default
//   font(), setFont()               none: the default font
//   fontSize(), setFontSize()       14 by default
//   alignment(), setAlignment()     upper-left by default
//   and the Graphic's colour (a dark grey by default), material and raycast target
//
// setText reuses the text's storage: writing a counter every frame does not
// allocate once the text has grown to its longest.

#include <string>
#include <string_view>

#include "platform/engine/ui/Font.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/TextAnchor.hpp"

namespace hunt {

class Text : public Graphic {
 public:
  static constexpr Color kDefaultColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
  static constexpr int kDefaultFontSize = 14;

  Text() : Graphic(kDefaultColor) {}
  Text(const Text&) = default;

  const std::string& text() const { return text_; }
  void setText(std::string_view text) { text_.assign(text); }
  const Font& font() const { return font_; }
  void setFont(Font font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor alignment) { alignment_ = alignment; }

 private:
  std::string text_;
  Font font_;
  int fontSize_ = kDefaultFontSize;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace hunt
