#pragma once
// Autoplayer: plays the game by itself, headless and faster than real time,
// as a player would: from the cold start through the menus into the career
// and the challenge, pressing only what a person can press (the buttons on
// screen by name, the scope, hold and release to fire) and closing or
// watching the ads it meets. Its rig aims the way the computer opponent's
// does: at the body zone the target animal offers the opponent, drawn anew
// as the opponent's aim is.
//
//   Autoplayer(options)   nothing runs yet
//   Run(onResult)         the whole run; onResult is told each level's or
//                         challenge's result as it is decided
//
// The career is played until `levels` levels are won, a lost level played
// again; the challenge is taken when the game offers it (after the third
// level) and played once. Same seed and profile, same run.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/RunCommand.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/sim/Profile.hpp"

namespace hunt {
class AiController;
}

namespace hunt::app {

class EngineHost;

struct AutoplayOptions {
  int levels = 10;  // career levels to win
  uint64_t seed = 1;
  Profile profile;  // the simulated world (the built-in online one by default)
  RunWorld world;
  // The run gives up when this much virtual time passes without a result.
  double stuckSeconds = 900;
};

struct PlayResult {
  bool challenge = false;
  int level = 0;  // the career level, or the challenge's number
  bool won = false;
  int shots = 0;   // the player's own
  int kills = 0;   // animals the player killed
  int points = 0;  // the hunt's score, or the challenge's player total
  int opponentPoints = 0;
  int coins = 0;       // coins gained (or spent) over it
  double seconds = 0;  // virtual time from its start to its result
};

struct AutoplaySummary {
  std::vector<PlayResult> results;
  std::map<std::string, int> adsShown;  // paid impressions by format
  double gameSeconds = 0;               // virtual time of the whole run
  bool finished = false;
  std::string error;  // why the run stopped early
};

class Autoplayer {
 public:
  explicit Autoplayer(AutoplayOptions options);

  AutoplaySummary Run(const std::function<void(const PlayResult&)>& onResult = {});

 private:
  enum class Shot { Idle, Scoped, Held };

  void Observe(EngineHost& host);
  void Act(EngineHost& host, double now);
  bool Menu(EngineHost& host);
  bool Gameplay(EngineHost& host, double now);
  void Hunt(EngineHost& host, double now);
  void Begin(EngineHost& host, bool challenge);
  void Finish(EngineHost& host, bool won);
  bool Active(EngineHost& host, std::string_view path);
  bool ClickIfActive(EngineHost& host, std::string_view path);
  bool careerDone() const { return careerWon_ >= options_.levels; }
  bool challengeDue() const;
  bool done() const;

  AutoplayOptions options_;
  AutoplaySummary summary_;
  std::function<void(const PlayResult&)> onResult_;
  size_t recordsSeen_ = 0;
  double nextActionAt_ = 0;
  double lastResultAt_ = 0;
  int careerWon_ = 0;
  int challenges_ = 0;
  bool open_ = false;  // a level or challenge is being played
  PlayResult current_;
  int coinsAtStart_ = 0;
  double startedAt_ = 0;
  const void* killedAnimal_ = nullptr;
  int pointCounter_ = 0;
  int lostInRow_ = 0;
  bool offerPassed_ = false;  // a career level after the challenge's offer began
  const AiController* leadAnimal_ = nullptr;
  Vector3 lastBody_ = Vector3::zero();
  double lastAimAt_ = 0;
  Shot shot_ = Shot::Idle;
  double shotAt_ = 0;
};

}  // namespace hunt::app
