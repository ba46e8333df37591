#pragma once
// RewardedChaos: the chaos driver of the ad providers' tests. Many rewarded
// shows, one after the other, each ended by a random command on the ad on
// screen (watch, close, fail, click, or an ending at once followed by a
// watch) from the SDK's worker or from the main thread, or by itself. Then
// every show must have ended exactly once, and its reward must follow the
// rule for how it ended.
//
// The test wires its provider's events of show `index` to the hooks and
// begins the next show when one ends; the hooks may be called from any
// thread. Its frame loop calls AfterFrame, and Check after the late rewards.

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/random/RandomSource.hpp"
#include "platform/sim/FullScreenAd.hpp"

namespace hunt::test {

class RewardedChaos {
 public:
  static constexpr int kShows = 150;
  // The ending that one of the rolls follows at once with a watch, which
  // must then be refused.
  enum class ThenWatch { AfterClose, AfterFail };

  RewardedChaos(FullScreenAdControl& control, uint64_t diceSeed, ThenWatch thenWatch)
      : control_(control), dice_(diceSeed), thenWatch_(thenWatch) {}

  // Begins the next show: its index, or -1 once all have begun.
  int Begin() {
    std::lock_guard lock(mutex_);
    if (static_cast<int>(shows_.size()) == kShows) return -1;
    shows_.emplace_back();
    return static_cast<int>(shows_.size()) - 1;
  }
  bool Wanted() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(shows_.size()) < kShows;
  }

  // The provider's events of show `index`. Closed is the close of the ad
  // (the mediation service calls it hidden).
  void Opened(int index) { Act(index); }
  void Clicked(int index) {
    {
      std::lock_guard lock(mutex_);
      ++shows_[index].clicks;
    }
    Act(index);  // commands late in the ad, from the worker
  }
  void Closed(int index) {
    std::lock_guard lock(mutex_);
    ++shows_[index].closes;
    shows_[index].closedBeforeReward = shows_[index].rewards == 0;
  }
  void Failed(int index) {
    std::lock_guard lock(mutex_);
    ++shows_[index].fails;
  }
  void Rewarded(int index) {
    std::lock_guard lock(mutex_);
    ++shows_[index].rewards;
  }

  // After each frame of the world: false once the last show has ended; else,
  // now and then, a command from the main thread on the ad on screen.
  bool AfterFrame() {
    int current = -1;
    bool now = false;
    {
      std::lock_guard lock(mutex_);
      current = static_cast<int>(shows_.size()) - 1;
      if (current + 1 == kShows && shows_[current].closes + shows_[current].fails > 0) return false;
      now = dice_.Range(0, 4) == 0;
    }
    if (current >= 0 && now && control_.OnScreen()) Act(current);
    return true;
  }

  // `timing` is the profile's reward timing: "at_end", "after_close" or "never".
  void Check(const std::string& timing) const {
    std::lock_guard lock(mutex_);
    ASSERT_EQ(static_cast<int>(shows_.size()), kShows);
    std::set<std::string> endings;
    for (size_t i = 0; i < shows_.size(); ++i) {
      const Show& s = shows_[i];
      SCOPED_TRACE("show " + std::to_string(i) + " ended by " + s.ending);
      endings.insert(s.ending);
      EXPECT_EQ(s.closes + s.fails, 1);
      EXPECT_EQ(s.fails, s.ending == "fail" ? 1 : 0);
      EXPECT_EQ(s.clicks, s.clicksAccepted);
      const bool played = s.ending == "natural" || s.ending == "watch";
      EXPECT_EQ(s.rewards, played && timing != "never" ? 1 : 0);
      if (s.rewards) {
        EXPECT_EQ(s.closedBeforeReward, timing == "after_close");
      }
    }
    EXPECT_EQ(endings.size(), 4u);  // every ending happened
  }

 private:
  struct Show {
    int closes = 0, fails = 0, rewards = 0, clicks = 0, clicksAccepted = 0;
    bool closedBeforeReward = false;
    std::string ending = "natural";  // the command that was accepted to end it
  };

  // Issues a random command on the ad on screen, from whichever thread.
  void Act(int index) {
    int roll;
    {
      std::lock_guard lock(mutex_);
      roll = dice_.Range(0, 8);
    }
    auto accept = [&](const char* name, bool accepted) {
      std::lock_guard lock(mutex_);
      if (accepted && shows_[index].ending == "natural") shows_[index].ending = name;
    };
    switch (roll) {
      case 0:
        accept("watch", control_.Watch());
        break;
      case 1:
        accept("close", control_.Close());
        break;
      case 2:
        accept("fail", control_.Fail());
        break;
      case 3: {
        const bool clicked = control_.Click();
        std::lock_guard lock(mutex_);
        shows_[index].clicksAccepted += clicked;
        break;
      }
      case 4:
        if (thenWatch_ == ThenWatch::AfterClose) {
          accept("close", control_.Close());
        } else {
          accept("fail", control_.Fail());
        }
        accept("watch", control_.Watch());
        break;
      default:
        break;  // let it play
    }
  }

  FullScreenAdControl& control_;
  mutable std::mutex mutex_;
  RandomSource dice_;  // the worker's and the main thread's draws, under mutex_
  const ThenWatch thenWatch_;
  std::vector<Show> shows_;
};

}  // namespace hunt::test
