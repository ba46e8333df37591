#pragma once
// The life of a hunting ground around the hunt: a herd of six roaming
// animals that appear one by one while the hunter is at the stand, and the
// slowly turning sky in the ground's fog colour.
//
//   BuildRoamingHerd(ground)   the spawner "EnemySpawner" and its two templates
//   BuildSky(ground, sky)      the object "Sky": its RotateSkybox sets the ground's fog
//                              colour and sky and turns the sky
//
// The herd is scenery: no hit zones, no damage receivers, and controllers
// that rays, triggers and other walkers pass through, so a shot, the
// opponent's aim, the target animal's walk and the level's triggers never
// meet it. It draws from a stream of its own (seeded by the ground), so it
// never shifts the hunt's random draws.

#include "content/HuntContent.hpp"
#include "platform/engine/ui/Material.hpp"

namespace hunt::content {

inline constexpr int kRoamingHerdSize = 6;

void BuildRoamingHerd(const GroundSpec& ground);
void BuildSky(const GroundSpec& ground, const Material& sky);

}  // namespace hunt::content
