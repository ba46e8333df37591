/*
 * Gates presses before the listeners run, and resolves the button's image.
 */
#include "platform/engine/ui/Button.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace hunt {

bool Button::Click() {
  if (!gameObject().activeInHierarchy() || !enabled() || !interactable_) return false;
  onClick.Invoke();
  return true;
}

Image* Button::image() const {
  // A target graphic of another type gives null, without trying GetComponent.
  if (targetGraphic_) return dynamic_cast<Image*>(targetGraphic_.get());
  return GetComponent<Image>();
}

}  // namespace hunt
