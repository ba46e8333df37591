#pragma once
// RewardContent: the reward screens' content facts, read from
// content/data/rewards.json and validated on load: the multiplier needle's
// zones (left to right) and its swing, the weapon-progression steps, and the
// failed screen's countdown panel with its reward. Any fault is a
// ContentError naming the file, the key and the reason.
//
//   RewardContent::Load()                the build's own file
//   RewardContent::Parse(text, source)   the same from any text

#include <string_view>
#include <vector>

namespace hunt::content {

struct NeedleSpec {
  std::vector<int> zones;      // multipliers, left to right
  float swing_seconds = 1.2f;  // across the zones and back, real time
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("zones", s.zones);
    v("swing_seconds", s.swing_seconds);
  }
};

struct WeaponProgressionSpec {
  int MaxLevel = 4;                    // wins per weapon step
  float bar_animation_seconds = 1.0f;  // real time
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("MaxLevel", s.MaxLevel);
    v("bar_animation_seconds", s.bar_animation_seconds);
  }
};

struct CountdownSpec {
  int from_level = 3;  // the career level from which a fail opens it
  int reward_coins = 100;
  float reward_message_seconds = 2;  // real time
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("from_level", s.from_level);
    v("reward_coins", s.reward_coins);
    v("reward_message_seconds", s.reward_message_seconds);
  }
};

struct RewardContent {
  NeedleSpec needle;
  WeaponProgressionSpec weapon_progression;
  CountdownSpec countdown;
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("needle", s.needle);
    v("weapon_progression", s.weapon_progression);
    v("countdown", s.countdown);
  }

  static const RewardContent& Load();
  static RewardContent Parse(std::string_view text, std::string_view source);
};

}  // namespace hunt::content
