#pragma once
// AnimationClip: a named stretch of animation the clip player can play. Only
// its timing matters here (nothing is skinned): the name it is found by, its
// length, and how its pose would wrap past the end.
//
//   AnimationClip{"Bolt", 1.2f, WrapMode::Once}

#include <string>

namespace hunt {

// How the pose would continue past the end of a clip. The clip's clock is
// the same in every mode: it keeps counting (see AnimationState).
enum class WrapMode {
  Once,          // back to the first pose after the end
  Loop,          // from the start again
  PingPong,      // back and forth
  ClampForever,  // holds the last pose
};

struct AnimationClip {
  std::string name;
  float length = 0;                    // seconds at speed 1
  WrapMode wrapMode = WrapMode::Once;  // the default of the clip's state
};

}  // namespace hunt
