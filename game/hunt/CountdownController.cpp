/*
 * Recomputes the number from total elapsed time each frame, so uneven frames cause no drift, and
 * stops updating at 0.
 */
#include "game/hunt/CountdownController.hpp"

#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {

void CountdownController::OnEnable() {
  countdownValue = initialCountdownValue;
  elapsed_ = 0;
  Show();
}

void CountdownController::Update() {
  if (countdownValue <= 0) return;
  elapsed_ += Time::unscaledDeltaTime();
  // One step every duration / initial value seconds.
  const float left = countdownDuration > 0 ? 1.0f - elapsed_ / countdownDuration : 0.0f;
  // Rounding up keeps a number up for its whole step; the small subtraction stops float error from
  // holding it longer. With 3 over 3 s, after 1 s the result is 2.
  const int value = Mathf::CeilToInt(static_cast<float>(initialCountdownValue) * left - 1e-4f);
  countdownValue = Mathf::Clamp(value, 0, countdownValue);
  Show();
}

void CountdownController::Show() {
  if (countdownText) countdownText->setText(ToString(countdownValue));
}

}  // namespace hunt
