#include "game/menus/Loading.hpp"

#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {

void Loading::Reset() {
  fill_ = 0;
  if (fillbar) fillbar->setFillAmount(0);
  is_fill = false;
}

void Loading::Update() {
  if (is_fill) return;
  const float current = fillbar ? fillbar->fillAmount() : fill_;
  // Toward 1.1, so that the bar (held in [0, 1]) reaches 0.9 in a bounded
  // number of frames.
  fill_ = Mathf::Clamp01(Mathf::Lerp(current, 1.1f, Time::unscaledDeltaTime() * speed));
  if (fillbar) fillbar->setFillAmount(fill_);
  if (fill_ >= 0.9f) {
    is_fill = true;
    SceneManager::LoadScene(SceneIndex);
  }
}

}  // namespace hunt
