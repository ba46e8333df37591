/*
 * Drives a headless engine frame by frame until the wanted career levels are won and no challenge
 * is due. Each round of Run steps the engine, then Observe counts shots, kills, points and ads,
 * then Act answers an ad, aims and shoots, or taps through a screen. Begin opens a result at the
 * start button and Finish stores it when a result screen shows; `open_` marks the time between and
 * gates both counting and shooting. Observe has to come before Act, so that the deciding frame is
 * counted before Finish stores the result.
 */
#include "app/Autoplayer.hpp"

#include <utility>

#include "app/EngineHost.hpp"
#include "content/HuntContent.hpp"
#include "game/hunt/AiController.hpp"
#include "game/hunt/GamePlay.hpp"
#include "game/hunt/PlayerController.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Camera.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/text/TextParse.hpp"
#include "platform/sim/FullScreenAd.hpp"
#include "platform/sim/OutsideWorld.hpp"

namespace hunt::app {
namespace {

// Build indices of the two scenes whose screens Act knows; in another scene it handles just ads
// and the dialog answers.
constexpr int kMenuScene = 1;
constexpr int kGameplayScene = 2;
// A person's pace: a moment between taps, the scope up before the finger
// goes down, a steady hold before letting go, and a look at where it hit.
constexpr double kTapPause = 0.4;
constexpr double kScopeToHold = 0.3;
constexpr double kHoldToRelease = 0.5;
constexpr double kAfterShot = 1.2;
// A full-screen ad is closed (or, when it rewards, watched) after this long.
constexpr double kAdLook = 1.0;
// The offer of the challenge comes after this career level.
constexpr int kChallengeOfferLevel = 3;
// A career level lost this often in a row ends the run: the aim cannot win it.
constexpr int kTriesPerLevel = 5;

// Panels that ask the player something on the way, in any scene, with the
// answer a player who wants to keep playing gives.
constexpr std::string_view kDialogAnswers[] = {
    "Zentavo/NoInternetDialog/landscape/retryBtn",
    "ATTDialog/landscape/OKBtn",
    "LandscapeDialog/NotNowBtn",
};

// Gives an empty string when the field is absent or of another type, so records of any kind can be
// compared without a check first.
std::string StringField(const Json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Outside mode 2 the turn is always the player's; in mode 2 the round flag decides.
bool PlayersTurn() { return constant::ModeNo != 2 || constant::isPlayerRound; }

// The animal the game hands the player's rig as its target.
AiController* TargetAnimal() {
  // Each link down to the target may be missing, and a null on the way leads to the second source
  // below. A dead target does too, so the result is a living animal or null.
  GameManager* gm = GameManager::instance.get();
  const PlayerController* player = gm ? gm->playerController.get() : nullptr;
  const ViewController* view = player ? player->FPSController.get() : nullptr;
  Transform* target = view ? view->target.get() : nullptr;
  AiController* animal = target ? target->gameObject().GetComponent<AiController>() : nullptr;
  if (animal && !animal->isDead) return animal;
  // Before the hand-over, the screen's current animal.
  animal = gm ? gm->currentAiControls.get() : nullptr;
  return animal && animal->gameObject().activeInHierarchy() && !animal->isDead ? animal : nullptr;
}

}  // namespace

Autoplayer::Autoplayer(AutoplayOptions options) : options_(std::move(options)) {}

// With 2 levels wanted it is never due. With 5 it is due from the first frame until a challenge
// has finished or a career level above 3 has begun.
bool Autoplayer::challengeDue() const {
  // The challenge is waited for until its offer has come and gone: fewer
  // career levels than the offer's leave it locked.
  return options_.levels >= kChallengeOfferLevel && challenges_ == 0 && !offerPassed_;
}

bool Autoplayer::done() const { return careerDone() && !challengeDue() && !open_; }

AutoplaySummary Autoplayer::Run(const std::function<void(const PlayResult&)>& onResult) {
  onResult_ = onResult;
  EngineHostOptions host;
  // Both hooks are optional: an empty one leaves the host's own default in place.
  if (options_.world.scenes) host.scenes = options_.world.scenes();
  if (options_.world.gameState) host.gameState = options_.world.gameState();
  host.seed = options_.seed;
  host.profile = options_.profile;
  // Settings in memory carry no progress over from an earlier run, which would change the course
  // of a run with the same seed.
  host.store = EngineHostOptions::Store::Memory;
  EngineHost engine(std::move(host));
  if (const Status started = engine.Start(); !started.ok()) {
    summary_.error = "the application cannot start: " + started.error();
    return summary_;
  }
  while (!done() && summary_.error.empty()) {
    if (engine.HasQuit()) {
      summary_.error = "the application quit";
      break;
    }
    engine.Step();
    Observe(engine);
    const double now = engine.Times().unscaledTime;
    // Only Finish moves `lastResultAt_`, so menus, ads and the hunt share one limit: with the
    // default of 900, a result at 300 s needs the next one by 1200 s.
    if (now - lastResultAt_ > options_.stuckSeconds) {
      summary_.error = "no result for " + ToString(options_.stuckSeconds) + " s in scene " +
                       engine.ActiveScene().name + (open_ ? " during a hunt" : "");
      break;
    }
    Act(engine, now);
  }
  // Finish can set the error as well, after too many losses, so success is judged only once the
  // loop has ended.
  summary_.finished = summary_.error.empty();
  summary_.gameSeconds = engine.Times().unscaledTime;
  return summary_;
}

void Autoplayer::Observe(EngineHost& host) {
  const std::vector<Json>& records = host.Records();
  // The index is kept between frames, so each record is looked at once however long the list
  // grows.
  for (; recordsSeen_ < records.size(); ++recordsSeen_) {
    const Json& r = records[recordsSeen_];
    const std::string kind = StringField(r, "k");
    if (kind == "audio" && StringField(r, "clip") == "rifle_fire") {
      // The same clip in the opponent's round, or with no hunt open, is not the player's shot.
      if (open_ && PlayersTurn()) ++current_.shots;
    } else if (kind == "ad" && StringField(r, "event") == "paid") {
      ++summary_.adsShown[StringField(r, "format")];
    }
  }
  // Ads were counted above even between hunts; what follows belongs to an open result.
  if (!open_ || host.ActiveScene().buildIndex != kGameplayScene) return;
  // The player's points counter gains on each of the player's hits, in the
  // career too; it is cleared between hunts, so only its rises count.
  if (constant::playerPointCounter > pointCounter_)
    current_.points += constant::playerPointCounter - pointCounter_;
  // Taken over on a fall too: a drop from 40 to 0 adds nothing, and a later rise to 25 adds 25.
  // This stands before the turn check so that the counter is followed through the opponent's round
  // as well.
  pointCounter_ = constant::playerPointCounter;
  if (!PlayersTurn()) return;
  GameManager* gm = GameManager::instance.get();
  const AiController* animal = gm ? gm->currentAiControls.get() : nullptr;
  // A dead animal can stay the current one for many frames; comparing it with the last one counted
  // makes it a single kill. The stored pointer is only compared, never followed.
  if (animal && animal->isDead && animal != killedAnimal_) {
    killedAnimal_ = animal;
    ++current_.kills;
  }
}

// An object that is not in the loaded scenes counts as inactive, so a screen can be asked for in
// whichever scene is loaded.
bool Autoplayer::Active(EngineHost& host, std::string_view path) {
  const Result<bool> active = host.IsActiveInHierarchy(path);
  return active.ok() && active.value();
}

// A refused click gives false just like a hidden button, so the caller can go on to its next
// candidate or try again in a later frame.
bool Autoplayer::ClickIfActive(EngineHost& host, std::string_view path) {
  if (!Active(host, path)) return false;
  return host.Click(path).ok();
}

void Autoplayer::Act(EngineHost& host, double now) {
  // An ad over the game first: nothing under it can be pressed.
  if (FullScreenAdControl* ad = host.engine().System<OutsideWorld>().fullScreenAdOnScreen()) {
    // The look is measured on the real-time clock: an ad opened at 20.0 s is answered in the first
    // frame from 21.0 s on. Until then the return below still holds back aiming and taps.
    if (const auto on = ad->OnScreen(); on && host.Times().realTime - on->openedAt >= kAdLook) {
      if (on->rewarded) {
        (void)ad->Watch();
      } else {
        (void)ad->Close();
      }
    }
    return;
  }
  const int scene = host.ActiveScene().buildIndex;
  // Comes before the tap pause because the hunt keeps its own timer: the aim must follow the
  // animal in each frame of the player's turn.
  if (scene == kGameplayScene && open_ && constant::isGameStart && PlayersTurn()) Hunt(host, now);
  if (now < nextActionAt_) return;
  // One tap at most is made here, dialogs before the scene's own screens. Only a tap that worked
  // starts the pause; otherwise the next frame tries again.
  bool acted = false;
  for (const std::string_view answer : kDialogAnswers)
    if (!acted) acted = ClickIfActive(host, answer);
  if (!acted && scene == kMenuScene) acted = Menu(host);
  if (!acted && scene == kGameplayScene) acted = Gameplay(host, now);
  if (acted) nextActionAt_ = now + kTapPause;
}

// The first panel found active settles the choice. If its button refuses, false comes back and the
// panels behind it are left alone.
bool Autoplayer::Menu(EngineHost& host) {
  if (Active(host, "LoadingPanel") || Active(host, "VsScreen")) return false;
  if (Active(host, "MultiplayerSelectionScreen"))
    return ClickIfActive(host, challenges_ == 0 ? "MultiplayerSelectionScreen/ClaimButton"
                                                : "MultiplayerSelectionScreen/LoseIt");
  if (Active(host, "EnvironmentSelectionScreen"))
    return ClickIfActive(host, "EnvironmentSelectionScreen/LoseIt");
  // With the career won, what can still be due is the challenge, so the second mode is pressed in
  // place of the first.
  if (Active(host, "ModePanel"))
    return ClickIfActive(host, careerDone() ? "modeBtnPressed(2)" : "modeBtnPressed(1)");
  if (Active(host, "MainMenuPanel")) return ClickIfActive(host, "TapToPlay");
  return false;
}

bool Autoplayer::Gameplay(EngineHost& host, double now) {
  if (Active(host, "levelCompletePanel")) {
    // Finish comes before the choice of button because it raises `careerWon_`, which careerDone()
    // reads below. The panel may stay for several frames, and `open_` lets only the first of them
    // store a result.
    if (open_) Finish(host, true);
    if (ClickIfActive(host, "NoThanksButton")) return true;
    if (ClickIfActive(host, "LoseItWeaponProgression")) return true;
    if (ClickIfActive(host, "Nothanks")) return true;
    return ClickIfActive(host, careerDone() && !challengeDue() ? "levelCompletePanel/homebtnpressed"
                                                               : "levelCompletePanel/nextbtnpressed");
  }
  if (Active(host, "levelFailedPanel")) {
    if (open_) Finish(host, false);
    // The loss is stored by now; the countdown is waited out without a tap.
    if (Active(host, "CountdownPanel")) return false;
    if (ClickIfActive(host, "Nothanks")) return true;
    return ClickIfActive(host, "levelFailedPanel/Restartbtn");
  }
  for (const char* screen : {"MultiplayerCompleteScreen", "MultiplayerFailScreen"}) {
    if (!Active(host, screen)) continue;
    // The view makes this a comparison of text; two plain `const char*` would compare addresses.
    if (open_) Finish(host, std::string_view(screen) == "MultiplayerCompleteScreen");
    return ClickIfActive(host, std::string(screen) + "/homebtnpressed");
  }
  if (Active(host, "startPanel") && Active(host, "startBtn")) {
    // A start panel met while a hunt is open belongs to the same result, so its counts go on.
    if (!open_) Begin(host, constant::ModeNo == 2);
    shot_ = Shot::Idle;
    nextActionAt_ = now;
    return host.Click("startBtn").ok();
  }
  return false;
}

void Autoplayer::Hunt(EngineHost& host, double now) {
  AiController* animal = TargetAnimal();
  if (!animal) return;
  // The opponent's choice of body zone, with the lead a hunter gives a
  // moving animal: where it will be when the bullet arrives.
  const Transform* zone = animal->getRandomTarget();
  // An animal that offers no zone is aimed at by its own position.
  const Vector3 point = zone ? zone->position() : animal->transform().position();
  const Vector3 body = animal->transform().position();
  const double dt = now - lastAimAt_;
  Vector3 lead = Vector3::zero();
  // Speed is the body's movement since the last call, and the lead is that speed times the
  // bullet's flight time. A move of 0.05 in 1/60 s is 3 per second; over a distance of 120, a
  // projectile speed of 400 would give 0.3 s and a lead of 0.9. A new animal gets no lead on its
  // first call, since the stored position is another's.
  if (animal == leadAnimal_ && dt > 0) {
    const Vector3 velocity = (body - lastBody_) * static_cast<float>(1.0 / dt);
    const Camera* camera = Camera::main();
    const float distance = camera ? Vector3::Distance(camera->transform().position(), point) : 0.0f;
    lead = velocity * (distance / content::HuntContent::Load().projectile_speed);
  }
  leadAnimal_ = animal;
  lastBody_ = body;
  lastAimAt_ = now;
  (void)host.AimAt(point + lead);
  // A full cycle takes at least 2 s: scope at 0, hold at 0.3, release at 0.8, next scope at 2.0.
  // The state moves on only after an accepted click or hold, so a refused one is tried again in
  // the next frame.
  switch (shot_) {
    case Shot::Idle:
      if (now < shotAt_) return;
      if (Active(host, "Zoom_Button") && host.Click("Zoom_Button").ok()) {
        shot_ = Shot::Scoped;
        shotAt_ = now + kScopeToHold;
      }
      return;
    case Shot::Scoped:
      if (now < shotAt_) return;
      if (host.Hold({false, "PressedForShoot"}).ok()) {
        shot_ = Shot::Held;
        shotAt_ = now + kHoldToRelease;
      }
      return;
    case Shot::Held:
      if (now < shotAt_) return;
      (void)host.Release({false, "PressedForShoot"});
      shot_ = Shot::Idle;
      shotAt_ = now + kAfterShot;
      return;
  }
}

void Autoplayer::Begin(EngineHost& host, bool challenge) {
  open_ = true;
  current_ = PlayResult{};
  current_.challenge = challenge;
  GameManager* gm = GameManager::instance.get();
  current_.level = challenge ? challenges_ + 1 : (gm && gm->gameplay ? gm->gameplay->levelNo : 0);
  // A career level above 3 can only begin once the offer was passed by, so the run stops waiting
  // for the challenge.
  if (!challenge && current_.level > kChallengeOfferLevel) offerPassed_ = true;
  coinsAtStart_ = constant::getPrefs(constant::coins);
  startedAt_ = host.Times().unscaledTime;
  killedAnimal_ = nullptr;
  // Whatever the counter holds from an earlier hunt becomes the starting point and is not credited
  // to this one.
  pointCounter_ = constant::playerPointCounter;
}

void Autoplayer::Finish(EngineHost& host, bool won) {
  open_ = false;
  current_.won = won;
  if (current_.challenge) {
    ++challenges_;
    // Reads a score from the result screen; missing text or text that is no whole number counts as
    // 0. For a challenge these totals replace the points that Observe added up.
    const auto number = [&host](std::string_view path) {
      const Result<std::string> text = host.TextOf(path);
      int64_t value = 0;
      return text.ok() && TryParseInt64(text.value(), value) ? static_cast<int>(value) : 0;
    };
    current_.points = number(won ? "MultiplayerTotalScore_Player_CMP" : "MultiplayerTotalScore_Player_Fail");
    current_.opponentPoints =
        number(won ? "MultiplayerTotalScore_Opponent_CMP" : "MultiplayerTotalScore_Opponent_Fail");
  } else if (won) {
    // Only career results touch the losing streak, so a challenge in between neither ends nor
    // lengthens it.
    ++careerWon_;
    lostInRow_ = 0;
  } else {
    ++lostInRow_;
  }
  current_.coins = constant::getPrefs(constant::coins) - coinsAtStart_;
  current_.seconds = host.Times().unscaledTime - startedAt_;
  lastResultAt_ = host.Times().unscaledTime;
  summary_.results.push_back(current_);
  if (onResult_) onResult_(current_);
  // Run's loop ends on a non-empty error, so the fifth loss in a row stops the run after its
  // result has been stored and reported.
  if (lostInRow_ >= kTriesPerLevel)
    summary_.error =
        "level " + ToString(current_.level) + " lost " + ToString(lostInRow_) + " times in a row";
}

}  // namespace hunt::app
