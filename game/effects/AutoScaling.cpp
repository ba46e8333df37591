/*
 * Eases the scale of listed children each frame, all judged by one shared distance but each
 * against its own range.
 */
#include "game/effects/AutoScaling.hpp"

#include "platform/engine/time/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Vector2.hpp"

namespace hunt {

void AutoScaling::Update() {
  if (!center || !LastTransform) return;
  const Vector3 a = center->position();
  const Vector3 b = LastTransform->position();
  distance = Vector2::Distance({a.x, a.y}, {b.x, b.y});
  // At speed 10 a frame of 0.02 s covers 0.2 of the remaining gap, so the change slows as it nears
  // its end.
  const float step = Mathf::Clamp01(Time::deltaTime() * scalingdownspeed);
  for (size_t i = 0; i < minimaxdistance.size() && i < contentchild.size(); ++i) {
    RectTransform* child = contentchild[i].get();
    if (!child) continue;
    const distanceCalculate& range = minimaxdistance[i];
    const bool inside = range.miniDistance <= distance && distance <= range.MaxDistance;
    child->setLocalScale(Vector3::Lerp(child->localScale(), inside ? MaxScale : MinScale, step));
  }
}

}  // namespace hunt
