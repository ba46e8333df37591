/*
 * Decides how simulated ad loads end and plays one full-screen ad at a time. Show schedules Open,
 * which fills screen_ and schedules the natural Finish. Command may come from another thread: it
 * updates screen_ under mutex_, then has the main thread schedule ClickNow or Finish. These steps
 * carry the show's id, so one left over from an ad that has already ended finds another id, or no
 * ad, and does nothing. Hooks run with mutex_ released, since a hook that asked for OnScreen would
 * otherwise lock it twice.
 */
#include "platform/sim/SimAdProvider.hpp"

#include <utility>

#include "platform/engine/core/MainThreadQueue.hpp"
#include "platform/sim/SimTimeline.hpp"

namespace hunt {
namespace {

// How long after the close an after_close reward arrives.
constexpr double kRewardAfterClose = 0.3;

// Indexed by the value of Ending, so the names must keep that enum's order: Natural is 0 and gives
// "end", Fail is 4 and gives "fail".
const char* CommandName(int how) {
  static const char* const kNames[] = {"end", "watch", "close", "click", "fail"};
  return kNames[how];
}

}  // namespace

const char* LoadOutcomeName(LoadOutcome outcome) {
  switch (outcome) {
    case LoadOutcome::Filled:
      return "filled";
    case LoadOutcome::FailFirst:
      return "fail_first";
    case LoadOutcome::NoFill:
      return "no_fill";
    case LoadOutcome::Offline:
      return "offline";
    case LoadOutcome::NotInitialised:
      return "not_initialised";
  }
  return "?";
}

SimAdProvider::SimAdProvider(const SimContext& ctx, const Profile::Provider& profile, std::string name,
                             uint64_t stream)
    : ctx_(ctx),
      profile_(profile),
      name_(std::move(name)),
      random_(ctx.seed ^ stream),
      mainThread_(std::this_thread::get_id()) {}

SimAdProvider::~SimAdProvider() = default;

LoadOutcome SimAdProvider::Resolve(const std::string& format, int request, bool offlineAtRequest,
                                   bool ready) {
  if (!ready) return LoadOutcome::NotInitialised;
  // Being offline at either moment, request or answer, is enough to fail the load.
  if (offlineAtRequest || !ctx_.online()) return LoadOutcome::Offline;
  const Profile::AdFormat& f = profile_.format(format);
  // Goes by the request's number: with failFirst 2, requests 1 and 2 fail here and 3 is the first
  // to draw. A request that ended Offline has still used up its number.
  if (request <= f.failFirst) return LoadOutcome::FailFirst;
  // One draw per request that reaches the fill decision, whatever the chance,
  // so that the stream's use does not depend on the fill values.
  return random_.NextDouble() < f.fill ? LoadOutcome::Filled : LoadOutcome::NoFill;
}

std::function<void()> SimAdProvider::Guarded(std::function<void()> event) const {
  return [alive = std::weak_ptr<int>(alive_), event = std::move(event)] {
    if (!alive.expired() && event) event();
  };
}

void SimAdProvider::After(double seconds, std::function<void()> event) {
  if (ctx_.timeline) ctx_.timeline->After(seconds, Guarded(std::move(event)));
}

void SimAdProvider::RunOnMain(std::function<void()> call) {
  // Without a hand-over queue there is nowhere to send it; the caller's
  // thread is then the only one there is.
  if (onMainThread() || !ctx_.mainThread) {
    call();
    return;
  }
  ctx_.mainThread->Post(Guarded(std::move(call)));
}

void SimAdProvider::Deliver(std::function<void()> callback, bool viaMainThread) {
  if (!callback) return;
  if (!ctx_.dispatcher) {
    callback();
    return;
  }
  // The flag matters only when callbacks run on a worker and a queue exists; otherwise the
  // dispatcher's usual path is taken.
  if (viaMainThread && ctx_.mainThread && ctx_.dispatcher->otherThread()) {
    // As an SDK told to raise its events on the main thread does: its own
    // thread hands the event over rather than calling it.
    ctx_.dispatcher->Call([queue = ctx_.mainThread, callback = std::move(callback)]() mutable {
      queue->Post(std::move(callback));
    });
    return;
  }
  ctx_.dispatcher->Call(std::move(callback));
}

void SimAdProvider::Record(Json fields) const {
  if (!ctx_.record) return;
  Json record = Json::object();
  record["provider"] = name_;
  // A field called "provider" would replace the name set above.
  for (auto& [key, value] : fields.items()) record[key] = std::move(value);
  ctx_.record("ad", std::move(record));
}

// An empty format or unit leaves its key out of the record.
Json SimAdProvider::Fields(std::string_view call, std::string_view format, std::string_view unit) const {
  Json fields = Json::object();
  fields["call"] = std::string(call);
  if (!format.empty()) fields["format"] = std::string(format);
  if (!unit.empty()) fields["unit"] = ctx_.Masked(unit);
  return fields;
}

Json SimAdProvider::EventFields(std::string_view format, std::string_view unit,
                                std::string_view event) const {
  Json fields = Fields("event", format, unit);
  fields["event"] = std::string(event);
  return fields;
}

// ---- playback ----

void SimAdProvider::Show(const std::string& format, const std::string& unit, bool rewarded,
                         std::string failure, ShowHooks hooks) {
  // Taken even for a show that will fail, so the ids of opened ads can have gaps; they need only
  // be unique.
  const uint64_t id = nextShow_++;
  After(0,
        [this, id, format, unit, rewarded, failure = std::move(failure), hooks = std::move(hooks)]() mutable {
          if (!failure.empty()) {
            if (hooks.failed) hooks.failed(failure);
            return;
          }
          Open(id, format, unit, rewarded, std::move(hooks));
        });
}

void SimAdProvider::Open(uint64_t id, const std::string& format, const std::string& unit, bool rewarded,
                         ShowHooks hooks) {
  // Copied before hooks is moved into screen_, so that both can be called after the lock is
  // released.
  auto opened = hooks.opened;
  auto failed = hooks.failed;
  bool busy = false;
  {
    std::lock_guard lock(mutex_);
    busy = screen_.has_value();
    if (!busy)
      screen_ =
          Playing{id, format, unit, rewarded, std::move(hooks), ctx_.timeline ? ctx_.timeline->now() : 0};
  }
  if (busy) {
    // The ad already playing is left untouched; just the newcomer fails.
    if (failed) failed("Another full-screen ad is on screen.");
    return;
  }
  SetFocus(false);
  if (opened) opened();
  // This timer is not cancelled when a command ends the ad sooner. An ad opened at 10 s with
  // adSeconds 5 still gets its call at 15 s, and the id check in Finish discards it.
  After(profile_.adSeconds, [this, id] { Finish(id, Ending::Natural); });
}

void SimAdProvider::Finish(uint64_t id, Ending how) {
  std::optional<Playing> ad;
  {
    std::lock_guard lock(mutex_);
    if (!screen_ || screen_->id != id) return;
    // The command's own Finish is already on its way, so the ad stays up until then. An ad told to
    // close just before its time runs out therefore ends as Close, without a reward.
    if (how == Ending::Natural && screen_->ending) return;  // a command decides instead
    ad = std::move(screen_);
    screen_.reset();
  }
  // The ad is off screen before the program hears of it, so that a handler
  // may show the next one at once.
  ShowHooks& hooks = ad->hooks;
  // Clicks accepted before the end still reach the program, before it.
  for (; ad->clicksPending > 0; --ad->clicksPending) {
    // The ClickNow calls still scheduled for these clicks will no longer find this ad, so no click
    // is reported twice.
    if (hooks.clicked) hooks.clicked();
  }
  // Close and Fail do not count as played, so they earn no reward whatever the profile's timing.
  const bool played = how == Ending::Natural || how == Ending::Watch;
  const bool reward = played && ad->rewarded && hooks.rewarded;
  if (how == Ending::Fail) {
    if (hooks.failed) hooks.failed("The ad failed while on screen.");
    SetFocus(true);
    return;
  }
  if (reward && profile_.reward == RewardTiming::AtEnd) hooks.rewarded();
  if (hooks.closed) hooks.closed();
  SetFocus(true);
  // The hook is moved into the event because ad, which owns it, ends with this call. A close at 20
  // s gives the reward at 20.3 s.
  if (reward && profile_.reward == RewardTiming::AfterClose)
    After(kRewardAfterClose, std::move(hooks.rewarded));
}

// Reports one accepted click and takes it off the count, so that Finish reports just the rest: of
// two pending, one handled here leaves one for Finish.
void SimAdProvider::ClickNow(uint64_t id) {
  std::function<void()> clicked;
  {
    std::lock_guard lock(mutex_);
    if (!screen_ || screen_->id != id || screen_->clicksPending == 0) return;
    --screen_->clicksPending;
    clicked = screen_->hooks.clicked;
  }
  if (clicked) clicked();
}

void SimAdProvider::SetFocus(bool focused) const {
  if (ctx_.fullscreenTakesFocus && ctx_.setFocus) ctx_.setFocus(focused);
}

std::optional<FullScreenAdOnScreen> SimAdProvider::OnScreen() const {
  std::lock_guard lock(mutex_);
  if (!screen_) return std::nullopt;
  // Masked with MaskedId, not ctx_.Masked, so asking what is on screen does not note the unit in
  // the secrets.
  return FullScreenAdOnScreen{name_,
                              screen_->format,
                              MaskedId(screen_->unit),
                              screen_->openedAt,
                              profile_.adSeconds,
                              screen_->rewarded};
}

// True means the command was accepted, not that it has taken effect. Clicks add up and leave
// ending unset, so Click, Click, Close are all accepted; after that, further commands for this ad
// are refused.
bool SimAdProvider::Command(Ending how) {
  uint64_t id = 0;
  std::string format, unit;
  {
    std::lock_guard lock(mutex_);
    if (!screen_ || screen_->ending) return false;
    if (how == Ending::Click) {
      ++screen_->clicksPending;
    } else {
      screen_->ending = true;
    }
    id = screen_->id;
    format = screen_->format;
    unit = screen_->unit;
  }
  RunOnMain([this, id, how, format, unit] {
    Json fields = Fields("control", format, unit);
    fields["command"] = CommandName(static_cast<int>(how));
    Record(std::move(fields));
    // Scheduled instead of called, so the control record is written before the events it causes,
    // and a command given inside a hook does not end the ad within that hook.
    After(0, [this, id, how] {
      if (how == Ending::Click) {
        ClickNow(id);
      } else {
        Finish(id, how);
      }
    });
  });
  return true;
}

}  // namespace hunt
