#pragma once
// The animation layer in one include: clips and the clip player, the
// state-machine animator with its controller, and the engine's animation
// system.

#include "platform/engine/animation/Animation.hpp"
#include "platform/engine/animation/AnimationClip.hpp"
#include "platform/engine/animation/AnimationState.hpp"
#include "platform/engine/animation/AnimationSystem.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/animation/RuntimeAnimatorController.hpp"
