#pragma once
// Font: a named typeface for texts and interface labels. A value handle:
// cheap to copy, "none" (the default font) when default-made; two fonts are
// equal when they have the same name.

#include <memory>
#include <string>

namespace hunt {

class Font {
 public:
  Font() = default;
  explicit Font(std::string name) : name_(std::make_shared<const std::string>(std::move(name))) {}

  explicit operator bool() const { return name_ != nullptr; }
  const std::string& name() const { return name_ ? *name_ : kNone; }

  friend bool operator==(const Font& a, const Font& b) { return a.name() == b.name() && !a == !b; }

 private:
  static inline const std::string kNone;
  std::shared_ptr<const std::string> name_;
};

}  // namespace hunt
