/*
 * Turns the rewards JSON text into a RewardContent whose numbers are within fixed limits. Parse
 * fills a fresh object and hands it to Validate, which throws a ContentError at the first value
 * out of range. Load keeps one parsed object and returns it on each call.
 */
#include "content/RewardContent.hpp"

#include <cmath>
#include <string>

#include "platform/engine/text/JsonStrict.hpp"

extern const char kRewardContentJson[];

namespace hunt::content {
namespace {

void Validate(const RewardContent& c, std::string_view source) {
  auto fail = [source](const std::string& path, const std::string& reason) {
    throw ContentError(std::string(source), path, reason);
  };
  auto seconds = [&](float value, const std::string& path, float most) {
    // Written as a negated range so that NaN, for which every comparison is false, is refused as
    // well.
    if (!(value > 0 && value <= most) || !std::isfinite(value))
      fail(path, "must be above 0 and at most " + std::to_string(static_cast<int>(most)) + " s");
  };
  const std::vector<int>& zones = c.needle.zones;
  if (zones.empty() || zones.size() > 5) fail("needle.zones", "must hold 1 to 5 multipliers");
  for (size_t i = 0; i < zones.size(); ++i) {
    const std::string at = "needle.zones[" + std::to_string(i) + "]";
    if (zones[i] < 1 || zones[i] > 10) fail(at, "a multiplier must be 1 to 10");
    // Strictly rising: 2, 3, 5 passes, while 2, 2 fails at zones[1]. The test on i keeps the first
    // entry from reading before the start.
    if (i > 0 && zones[i] <= zones[i - 1]) fail(at, "multipliers must grow from left to right");
  }
  seconds(c.needle.swing_seconds, "needle.swing_seconds", 10);
  if (c.weapon_progression.MaxLevel < 1 || c.weapon_progression.MaxLevel > 10)
    fail("weapon_progression.MaxLevel", "must be 1 to 10 wins per step");
  seconds(c.weapon_progression.bar_animation_seconds, "weapon_progression.bar_animation_seconds", 10);
  if (c.countdown.from_level < 1 || c.countdown.from_level > 10)
    fail("countdown.from_level", "must be a career level, 1 to 10");
  if (c.countdown.reward_coins < 1 || c.countdown.reward_coins > 100000)
    fail("countdown.reward_coins", "must be 1 to 100000 coins");
  seconds(c.countdown.reward_message_seconds, "countdown.reward_message_seconds", 30);
}

}  // namespace

RewardContent RewardContent::Parse(std::string_view text, std::string_view source) {
  RewardContent c;
  ReadStrict(text, c, source);
  Validate(c, source);
  return c;
}

const RewardContent& RewardContent::Load() {
  // If Parse throws, the static stays unset and the next call tries again.
  static const RewardContent content = Parse(kRewardContentJson, "content/data/rewards.json");
  return content;
}

}  // namespace hunt::content
