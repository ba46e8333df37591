/*
 * Every change to the value, direct or through the range, runs through Set(), which clamps,
 * compares, stores and then notifies.
 */
#include "platform/engine/ui/Slider.hpp"

#include <cmath>

#include "platform/math/Mathf.hpp"

namespace hunt {

float Slider::Clamp(float value) const {
  float v = Mathf::Clamp(value, minValue_, maxValue_);
  if (wholeNumbers_) v = Mathf::Round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  const float next = Clamp(value);
  // Compares the clamped result, so writing 1.5 to a slider already at its maximum of 1 is silent.
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // A range of almost no width has no useful fraction, so it reads as 0.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

// In a range of 10 to 20, 0.25 gives 12.5, which becomes 12 with whole numbers on.
void Slider::setNormalizedValue(float fraction) { setValue(Mathf::Lerp(minValue_, maxValue_, fraction)); }

void Slider::setMinValue(float value) {
  if (value == minValue_) return;
  minValue_ = value;
  Set(value_, true);
}

void Slider::setMaxValue(float value) {
  if (value == maxValue_) return;
  maxValue_ = value;
  Set(value_, true);
}

void Slider::setWholeNumbers(bool value) {
  if (value == wholeNumbers_) return;
  wholeNumbers_ = value;
  Set(value_, true);
}

}  // namespace hunt
