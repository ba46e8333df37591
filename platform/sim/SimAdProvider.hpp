#pragma once
// SimAdProvider: what the two simulated ad providers (the network and the
// mediation service) share: the fill rule of each format, answers after a
// latency of real time, the full-screen ad on screen and its playback, calls
// made off the main thread handed over to it, delivery of callbacks into the
// program, and the `ad` transcript records. Each simulator owns one and adds
// its SDK's shape around it.
//
//   Requests
//     CountRequest(format)                  numbers a new load request of a format: 1, 2, ...
//     Resolve(format, n, offline, ready)    the outcome of request n when its answer is due
//     latency(format)                       the format's load latency, seconds
//     After(seconds, event)                 a timeline event, dropped once the provider is gone
//   Full-screen playback
//     Show(format, unit, rewarded, failure, hooks)   opens the ad in the next pass (or fails it)
//     control()                             this provider's FullScreenAdControl
//   Threads
//     onMainThread()                        true on the thread that built the provider
//     RunOnMain(call)                       now on the main thread; from others, through the hand-over queue
//     Deliver(callback, viaMainThread)      a callback into the program, through the dispatcher
//   Records
//     Record(fields)                        an `ad` record: "provider" first, then the fields
//     Fields(call, format, unit), EventFields(format, unit, event)   the usual leading fields
//
// Playback of a shown ad: it opens in the next timeline pass (focus lost just
// before, when full-screen ads take focus), plays `ad_seconds` of real time,
// then ends by the reward rule: at_end rewards just before the close,
// after_close 0.3 s after it, never not at all (nor do formats without a
// reward). Focus comes back after the close or failure. The control's
// commands cut this short (see FullScreenAd.hpp).
//
// Threading: all but OnScreen, the commands and the thread test run on the
// main thread, which is the only one that records, schedules or delivers. The
// ad on screen is guarded because OnScreen and the commands may come from the
// worker.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine/random/RandomSource.hpp"
#include "platform/engine/text/Json.hpp"
#include "platform/sim/FullScreenAd.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sim/SimContext.hpp"

namespace hunt {

// How a load request ends.
enum class LoadOutcome { Filled, FailFirst, NoFill, Offline, NotInitialised };
// "filled", "fail_first", "no_fill", "offline", "not_initialised": the reason field of load_failed records.
const char* LoadOutcomeName(LoadOutcome outcome);

// A provider's events for one shown ad, run on the main thread. Each records
// and delivers what its SDK reports at that moment.
struct ShowHooks {
  std::function<void()> opened;  // everything the SDK reports on opening, in its order
  std::function<void()> clicked;
  std::function<void()> rewarded;
  std::function<void()> closed;
  std::function<void(const std::string& message)> failed;
};

class SimAdProvider final : public FullScreenAdControl {
 public:
  // `name`: "network" or "mediation"; `stream` keeps the provider's fill draws
  // apart from other services seeded from the same ctx.seed.
  SimAdProvider(const SimContext& ctx, const Profile::Provider& profile, std::string name, uint64_t stream);
  ~SimAdProvider() override;
  SimAdProvider(const SimAdProvider&) = delete;
  SimAdProvider& operator=(const SimAdProvider&) = delete;

  const SimContext& ctx() const { return ctx_; }
  const Profile::Provider& profile() const { return profile_; }
  const std::string& name() const { return name_; }

  // -- Requests (main thread)
  int CountRequest(const std::string& format) { return ++requests_[format]; }
  LoadOutcome Resolve(const std::string& format, int request, bool offlineAtRequest, bool ready);
  double latency(const std::string& format) const { return profile_.format(format).loadLatency; }
  void After(double seconds, std::function<void()> event);

  // -- Full-screen playback (main thread). A non-empty `failure` fails the
  // show with that message in the next pass instead of opening it.
  void Show(const std::string& format, const std::string& unit, bool rewarded, std::string failure,
            ShowHooks hooks);
  FullScreenAdControl& control() { return *this; }

  // -- FullScreenAdControl (any thread)
  std::optional<FullScreenAdOnScreen> OnScreen() const override;
  bool Watch() override { return Command(Ending::Watch); }
  bool Close() override { return Command(Ending::Close); }
  bool Click() override { return Command(Ending::Click); }
  bool Fail() override { return Command(Ending::Fail); }

  // -- Threads
  bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }
  void RunOnMain(std::function<void()> call);
  void Deliver(std::function<void()> callback, bool viaMainThread = false);

  // -- Records (main thread)
  void Record(Json fields) const;
  // The unit is masked (and noted as an identifier).
  Json Fields(std::string_view call, std::string_view format = {}, std::string_view unit = {}) const;
  Json EventFields(std::string_view format, std::string_view unit, std::string_view event) const;

 private:
  enum class Ending { Natural, Watch, Close, Click, Fail };
  struct Playing {
    uint64_t id = 0;
    std::string format;
    std::string unit;
    bool rewarded = false;
    ShowHooks hooks;
    double openedAt = 0;    // real time
    bool ending = false;    // a command ending it is on its way
    int clicksPending = 0;  // accepted clicks on their way
  };

  bool Command(Ending how);
  void Open(uint64_t id, const std::string& format, const std::string& unit, bool rewarded, ShowHooks hooks);
  void Finish(uint64_t id, Ending how);
  void ClickNow(uint64_t id);
  void SetFocus(bool focused) const;
  // Wraps an event so that it does nothing once this provider is gone.
  std::function<void()> Guarded(std::function<void()> event) const;

  SimContext ctx_;
  Profile::Provider profile_;
  std::string name_;
  RandomSource random_;
  std::map<std::string, int> requests_;
  std::thread::id mainThread_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  uint64_t nextShow_ = 1;

  mutable std::mutex mutex_;
  std::optional<Playing> screen_;  // guarded by mutex_
};

}  // namespace hunt
