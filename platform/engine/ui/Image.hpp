#pragma once
// Image: a picture on the interface (a panel background, a button face, a
// fill bar, an avatar).
//
//   sprite(), setSprite()           none: a plain rectangle of the colour
//   type(), setType()               Simple, or Filled (shows fillAmount of the picture)
//   fillAmount(), setFillAmount()   in [0, 1]; 1 by default
//   and the Graphic's colour, material and raycast target
//
// Invariant: fillAmount is always in [0, 1]: setting clamps, and a NaN is
// ignored (the fill stays), so tweens and timers can write any value.

#include <utility>

#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/Sprite.hpp"

namespace hunt {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };

  Image() = default;
  Image(const Image&) = default;

  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void setType(Type type) { type_ = type; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

 private:
  Sprite sprite_;
  Type type_ = Type::Simple;
  float fillAmount_ = 1.0f;
};

}  // namespace hunt
