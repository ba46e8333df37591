#pragma once
// Graphic: what images and texts have in common: a colour, a material and
// whether it catches touches. Fades and colour changes go through it, so a
// tween can treat both alike.
//
//   color(), setColor()                   white unless the type says otherwise
//   material(), setMaterial()             none: the default material
//   raycastTarget(), setRaycastTarget()   true: touches stop here
//   rectTransform()                       the object's RectTransform, added when missing
//
// A graphic has no per-frame hooks: holding one costs nothing per frame.

#include <utility>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Material.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/math/Color.hpp"

namespace hunt {

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  const Material& material() const { return material_; }
  void setMaterial(Material material) { material_ = std::move(material); }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool value) { raycastTarget_ = value; }

  RectTransform& rectTransform() { return RectTransform::Of(gameObject()); }

 protected:
  explicit Graphic(Color color = Color::white()) : color_(color) {}
  Graphic(const Graphic&) = default;

 private:
  Color color_;
  Material material_;
  bool raycastTarget_ = true;
};

}  // namespace hunt
