/*
 * Runs an endless back-and-forth tween while enabled; a permanent stop flag keeps later
 * activations from restarting it.
 */
#include "game/hunt/NeedleSwing.hpp"

#include "platform/engine/ui/RectTransform.hpp"
#include "platform/tween/Tweens.hpp"

namespace hunt {

void NeedleSwing::OnEnable() {
  if (stopped_) return;
  RectTransform& rect = RectTransform::Of(gameObject());
  rect.setAnchoredPosition({startX, rect.anchoredPosition().y});
  // Each leg takes half of swingSeconds: 1.2 gives 0.6 s across and 0.6 s back.
  swing_ = Tweens::AnchorPosX(rect, endX, swingSeconds * 0.5f)
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Yoyo)
               .SetUpdate(true);
}

void NeedleSwing::OnDisable() {
  if (swing_) swing_.Kill();
}

void NeedleSwing::Stop() {
  stopped_ = true;
  if (swing_) swing_.Kill();
}

}  // namespace hunt
