#pragma once
// Button: a pressable interface element. Content binds its onClick to game
// operations; a press (the player's, or a script's `click PATH`) is Click().
//
//   onClick                                   AddListener, RemoveListener, RemoveAllListeners
//   Click()                                   calls the listeners; false when refused
//   interactable(), setInteractable()         true by default
//   targetGraphic(), setTargetGraphic()       the graphic that shows the button's state
//   image()                                   the target graphic as an Image, else the object's Image
//   rectTransform()                           the object's RectTransform, added when missing
//
// Click() refuses, calling nothing, unless the button's object is active in
// the hierarchy, the button is enabled, and it is interactable; that is all a
// press can reach.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/Event.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace hunt {

class Button : public Behaviour {
 public:
  Button() = default;
  Button(const Button&) = default;

  Event<> onClick;

  bool Click();

  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void setTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
  Image* image() const;

  RectTransform& rectTransform() { return RectTransform::Of(gameObject()); }

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
};

}  // namespace hunt
