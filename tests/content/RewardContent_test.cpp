// The reward screens' content: the facts as data, refused with the file, the
// key and the reason when wrong, and the gameplay scene's needle sweeping
// its zones left to right and back in the swing's time on real time.

#include <gtest/gtest.h>

#include <string>

#include "content/HuntWorld.hpp"
#include "content/RewardContent.hpp"
#include "game/hunt/NeedleSwing.hpp"
#include "platform/engine/text/JsonStrict.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace hunt::content {
namespace {

using test::HuntWorld;

TEST(RewardContentTest, TheBuildsRewardFacts) {
  const RewardContent& c = RewardContent::Load();
  EXPECT_EQ(c.needle.zones, (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(c.needle.swing_seconds, 1.2f);
  EXPECT_EQ(c.weapon_progression.MaxLevel, 4);
  EXPECT_EQ(c.countdown.from_level, 3);
  EXPECT_EQ(c.countdown.reward_coins, 100);
  EXPECT_EQ(c.countdown.reward_message_seconds, 2.0f);
}

// File, key and reason are compared separately, so a failure tells which of the three is wrong.
TEST(RewardContentTest, BadDataIsRefusedWithTheFileTheKeyAndTheReason) {
  struct Case {
    const char* text;
    const char* path;
    const char* reason;
  };
  // Each text holds only what its fault needs, which works because the sections after the needle
  // may be left out. For zones 3, 2, 5 the key is zones[1], the first multiplier not above the one
  // before it.
  const Case cases[] = {
      {R"({"needle": {"zones": []}})", "needle.zones", "must hold 1 to 5 multipliers"},
      {R"({"needle": {"zones": [2, 3, 0]}})", "needle.zones[2]", "a multiplier must be 1 to 10"},
      {R"({"needle": {"zones": [3, 2, 5]}})", "needle.zones[1]", "multipliers must grow from left to right"},
      {R"({"needle": {"zones": [2, 3, 5], "swing_seconds": 0}})", "needle.swing_seconds",
       "must be above 0 and at most 10 s"},
      {R"({"needle": {"zones": [2, 3, 5]}, "weapon_progression": {"MaxLevel": 0}})",
       "weapon_progression.MaxLevel", "must be 1 to 10 wins per step"},
      {R"({"needle": {"zones": [2]}, "countdown": {"from_level": 11}})", "countdown.from_level",
       "must be a career level, 1 to 10"},
      {R"({"needle": {"zones": [2]}, "countdown": {"reward_coins": -100}})", "countdown.reward_coins",
       "must be 1 to 100000 coins"},
      {R"({"needle": {"zones": [2]}, "countdown": {"reward_message_seconds": -2}})",
       "countdown.reward_message_seconds", "must be above 0 and at most 30 s"},
      {R"({"needle": {"zones": [2]}, "countdown": {"reward": 100}})", "countdown.reward", ""},
  };
  for (const Case& c : cases) {
    try {
      RewardContent::Parse(c.text, "r.json");
      ADD_FAILURE() << c.text;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.source(), "r.json") << c.text;
      EXPECT_EQ(e.path(), c.path) << c.text;
      // An empty reason, as in the unknown key's case, means that only the file and the key are
      // checked.
      if (*c.reason) {
        EXPECT_EQ(e.reason(), c.reason) << c.text;
      }
    }
  }
  // The smallest accepted file: zones alone, with the swing time, weapon progression and countdown
  // all left out.
  EXPECT_NO_THROW(RewardContent::Parse(R"({"needle": {"zones": [2, 3, 5]}})", "r.json"));
}

TEST(RewardSceneTest, TheNeedleSweepsTheZonesLeftToRightAndBackInTheSwingsTimeOnRealTime) {
  HuntWorld world({.level = 1});
  GamePlay& g = world.screen();
  ASSERT_TRUE(g.Needle);
  // The result screens' time scale.
  g.winGame();
  RectTransform& needle = RectTransform::Of(g.Needle->gameObject());
  // Read after winGame, when the needle has to be standing exactly at its left end.
  const float start = g.Needle->startX, end = g.Needle->endX;
  EXPECT_LT(start, end);
  EXPECT_EQ(needle.anchoredPosition().x, start);
  // Holds a label only when it differs from the previous one, so the sweep's 72 frames shrink to
  // the order in which the zones were crossed.
  std::vector<std::string> seen;
  float rightmost = start;
  // 1.2 s at 60 frames a second is 72 frames: 36 to the right and 36 back.
  const int frames = static_cast<int>(RewardContent::Load().needle.swing_seconds * 60.0f);
  for (int f = 0; f < frames; ++f) {
    // One frame at a time, so that no label change and no rightmost position slips by between two
    // readings.
    world.Frames(1);
    rightmost = std::max(rightmost, needle.anchoredPosition().x);
    const std::string& shown = g.NeedleValueText->text();
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
  }
  // X5 appears once because the needle turns around inside the last zone; the other two are
  // crossed in both directions.
  EXPECT_EQ(seen, (std::vector<std::string>{"X2", "X3", "X5", "X3", "X2"}));
  EXPECT_FLOAT_EQ(rightmost, end);
  EXPECT_NEAR(needle.anchoredPosition().x, start, 0.01f);
  // The time scale was nearly zero throughout, so the full sweep must have run on real time. On
  // scaled time the 72 frames would amount to 0.000012 s and the needle would hardly have left its
  // start.
  EXPECT_EQ(Time::timeScale(), 0.00001f);
}

}  // namespace
}  // namespace hunt::content
