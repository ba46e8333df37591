/*
 * While the needle overlaps this object's reward zone, each frame stores the zone's factor for
 * RewardToBeGiven2x and previews the multiplied reward.
 */
#include "game/hunt/GetNeedleValue.hpp"

#include "game/hunt/GamePlay.hpp"
#include "game/hunt/ScreenObjects.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt {

void GetNeedleValue::Update() {
  if (!Needle || !ValueOfReward) return;
  if (!Needle->bounds().Intersects(ValueOfReward->bounds())) return;
  // Stored before the screen is looked up, and kept after the needle leaves until another zone
  // overwrites it.
  constant::NeedleValue = NeedleValue;
  GameManager* gm = GameManager::instance.get();
  GamePlay* g = gm ? gm->gameplay.get() : nullptr;
  if (!g) return;
  screen::Write(g->TwoXRewardText, ToString(g->LevelRewardValue * NeedleValue));
  screen::Write(g->NeedleValueText, "X" + ToString(NeedleValue));
}

}  // namespace hunt
