/*
 * Routes time scale writes to the running engine.
 */
#include "platform/engine/time/Time.hpp"

#include "platform/engine/core/Engine.hpp"

namespace hunt {

void Time::setTimeScale(float scale) { Engine::current().SetTimeScale(scale); }

}  // namespace hunt
