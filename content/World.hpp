#pragma once
// World: the layout every hunting ground shares, so the gameplay scene can
// lay routes and stands on a ground before it is loaded. The ground is a
// height field of 1400 x 1400 m; the hunting area inside it is open land
// with the stand on a low hill at the origin, looking along +z; the hills,
// trees and rocks lie around it.
//
//   GroundTerrain(index)        the ground's height field (seeded by the ground's data)
//   SurfaceHeight(terrain, x, z)  the world height of the ground at x, z
//   InArea(x, z, margin)        whether a point lies inside the hunting area by `margin`

#include <memory>

#include "content/HuntContent.hpp"
#include "platform/engine/physics/TerrainData.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt::content::world {

inline constexpr float kCornerX = -700;
inline constexpr float kCornerZ = -300;
inline constexpr float kSize = 1400;
inline constexpr float kMaxHeight = 120;
inline constexpr int kResolution = 129;

// The hunting area: the stand, the routes and the bounds lie inside it.
inline constexpr float kAreaMinX = -340;
inline constexpr float kAreaMaxX = 340;
inline constexpr float kAreaMinZ = -60;
inline constexpr float kAreaMaxZ = 1040;

// The stand's hill: the hunter looks down on the valley.
inline constexpr float kHillHeight = 5;
inline constexpr float kHillRadius = 28;

std::shared_ptr<const TerrainData> GroundTerrain(const GroundSpec& ground);
float SurfaceHeight(const TerrainData& terrain, float x, float z);
bool InArea(float x, float z, float margin = 0);

}  // namespace hunt::content::world
