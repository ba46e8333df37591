/*
 * Forwards each static call to the random source of the current engine, looked up anew every time.
 * Callers share that one stream, so an extra draw in one place shifts later results elsewhere, and
 * InitState restarts it for all.
 */
#include "platform/engine/random/Random.hpp"

#include "platform/engine/core/Engine.hpp"

namespace hunt {
namespace {

RandomSource& Source() { return Engine::current().random(); }

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) {
  return Source().Range(minInclusive, maxInclusive);
}
float Random::value() { return Source().value(); }
Quaternion Random::rotation() { return Source().rotation(); }
Vector3 Random::insideUnitSphere() { return Source().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Source().onUnitSphere(); }
Vector2 Random::insideUnitCircle() { return Source().insideUnitCircle(); }
void Random::InitState(uint64_t seed) { Source().Seed(seed); }

}  // namespace hunt
