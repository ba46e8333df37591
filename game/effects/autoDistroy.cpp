/*
 * Schedules the removal on activation, so no per-frame countdown is needed.
 */
#include "game/effects/autoDistroy.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace hunt {

void autoDistroy::OnEnable() { Destroy(&gameObject(), destroyTime); }

}  // namespace hunt
