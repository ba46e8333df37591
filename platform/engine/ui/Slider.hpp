#pragma once
// Slider: a value in a range that the player drags (the music volume) or the
// game animates (the weapon-progression bar).
//
//   value(), setValue(v)            clamped to [minValue, maxValue], rounded when whole
//   SetValueWithoutNotify(v)        the same, telling no listener
//   normalizedValue(), setNormalizedValue(t)   the value as a fraction of the range
//   minValue(), maxValue(), wholeNumbers() and setters   re-clamp the value
//   onValueChanged                  listeners get the new value
//
// Invariants:
//  - The value is clamped first, then rounded (halves to even) when whole
//    numbers are on; a NaN is ignored.
//  - Listeners hear only a real change: setting the value it already has is
//    silent. A range or whole-numbers change that moves the value notifies.
//  - Defaults: range [0, 1], value 0, fractional.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Event.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace hunt {

class Slider : public Behaviour {
 public:
  Slider() = default;
  Slider(const Slider&) = default;

  Event<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void setNormalizedValue(float fraction);

  float minValue() const { return minValue_; }
  void setMinValue(float value);
  float maxValue() const { return maxValue_; }
  void setMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool value);

  RectTransform& rectTransform() { return RectTransform::Of(gameObject()); }

 private:
  float Clamp(float value) const;
  void Set(float value, bool notify);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace hunt
