/*
 * Stores an image's fill, clamping out-of-range writes and dropping NaN ones.
 */
#include "platform/engine/ui/Image.hpp"

#include <cmath>

#include "platform/math/Mathf.hpp"

namespace hunt {

void Image::setFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace hunt
