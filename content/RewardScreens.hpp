#pragma once
// The gameplay scene's reward screens, laid out from the reward content:
// the level-complete panel's multiplier needle and reward buttons (the
// decline button trades them for Next and Home), the congratulation, the
// weapon-progression screen, and the failed screen's countdown panel with
// its reward message.

#include "content/RewardContent.hpp"
#include "game/hunt/GamePlay.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt::content {

// Builds the rewards onto `complete` (the level-complete panel), with Next
// and Home hidden until the player declines the doubled reward.
void BuildLevelCompleteRewards(GamePlay& g, GameObject& complete, const RewardContent& rewards);
// The congratulation and the weapon-progression screen, over the panels.
void BuildRewardOverlays(GamePlay& g, GameObject& canvas, const RewardContent& rewards);
// The countdown panel and its reward message onto `failed` (the level-failed panel).
void BuildCountdownPanel(GamePlay& g, GameObject& failed, const RewardContent& rewards);

}  // namespace hunt::content
