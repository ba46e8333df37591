/*
 * Plays the part of an advertising SDK, turning load, show and banner requests into records and
 * timed, profile-driven answers. Requests copy what they need into work for provider_.RunOnMain;
 * answers are timed with provider_.After and reach the program through Deliver. Load creates a
 * full-screen ad object, which tests alive_ before it calls back into ShowAd or DestroyAd. Banner
 * views are held weakly by views_ and by pending steps, so the program's own pointer decides how
 * long they live. Initialize has to come before a load if that load is to fill.
 */
#include "platform/sim/adnetwork/SimAdNetwork.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hunt {
namespace {

constexpr uint64_t kStream = 0x6e6574776f726b00;  // the network's own fill draws
// How long what a banner tap opened stays in front before the player is back.
constexpr double kBannerContentSeconds = 1.0;
const Reward kReward{"reward", 1};

// Callers test for Filled first: the default branch would turn any outcome without its own case,
// Filled included, into a no-fill error.
AdError ErrorFor(LoadOutcome outcome) {
  switch (outcome) {
    case LoadOutcome::Offline:
      return {AdError::NetworkError, "Network error: no connection."};
    case LoadOutcome::NotInitialised:
      return {AdError::InternalError, "Internal error: the SDK did not initialise."};
    default:
      return {AdError::NoFill, "No fill."};
  }
}

Json ExtrasJson(const AdRequest& request) {
  Json extras = Json::object();
  for (const auto& [key, value] : request.extras) extras[key] = value;
  return extras;
}

// Compares against the literals that LoadRewarded and LoadRewardedInterstitial pass to Load. A
// name changed in one place only would make ShowAd tell provider_.Show that the ad is not a
// rewarded kind.
bool IsRewardedFormat(const std::string& format) {
  return format == "rewarded" || format == "rewarded_interstitial";
}

}  // namespace

// ---- the ad objects handed to the program ----

template <class Base>
class SimNetworkAd : public Base, public std::enable_shared_from_this<SimNetworkAd<Base>> {
 public:
  SimNetworkAd(SimAdNetwork& network, std::weak_ptr<int> alive, SimAdNetwork::AdIdentity who,
               std::string response)
      : network_(network), alive_(std::move(alive)), who_(std::move(who)), response_(std::move(response)) {}

  // Turns false as soon as Show is called, not when the ad closes, because ShowWith sets used_
  // right away and nothing clears it.
  bool CanShowAd() const override { return !used_ && !destroyed_ && !alive_.expired(); }
  void Destroy() override {
    if (destroyed_.exchange(true)) return;
    if (auto alive = alive_.lock()) network_.DestroyAd(who_);
  }
  std::string GetResponseDescription() const override { return response_; }

 protected:
  // onReward is moved on below; the check misses a move inside a call that depends on the template.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  void ShowWith(std::function<void(const Reward&)> onReward) {
    // network_ is a plain reference, so the token is tested before it is used; once the network
    // has gone, Show does nothing and reports nothing.
    auto alive = alive_.lock();
    if (!alive) return;
    std::string failure;
    // The first Show finds used_ false, sets it and leaves failure empty; a second finds it true
    // and fails. A destroyed ad leaves used_ untouched. A failure still goes on to ShowAd, which
    // reports it as an event.
    if (destroyed_) {
      failure = "The ad has been destroyed.";
    } else if (used_.exchange(true)) {
      failure = "The ad has already been shown.";
    }
    network_.ShowAd(this->shared_from_this(), who_, std::move(failure), std::move(onReward));
  }

 private:
  SimAdNetwork& network_;  // valid while alive_ is
  std::weak_ptr<int> alive_;
  const SimAdNetwork::AdIdentity who_;
  const std::string response_;
  std::atomic<bool> used_ = false;
  std::atomic<bool> destroyed_ = false;
};

template <class Base>
class SimPlainAd final : public SimNetworkAd<Base> {
 public:
  using SimNetworkAd<Base>::SimNetworkAd;
  void Show() override { this->ShowWith({}); }
};

template <class Base>
class SimRewardAd final : public SimNetworkAd<Base> {
 public:
  using SimNetworkAd<Base>::SimNetworkAd;
  void Show(std::function<void(const Reward&)> onUserEarnedReward) override {
    this->ShowWith(std::move(onUserEarnedReward));
  }
};

// A banner view as the program holds it, with public fields that the network reads and updates
// directly. It must be owned by a shared_ptr, since LoadAd and Destroy pass shared_from_this on.
class SimNetworkBannerView final : public BannerView,
                                   public std::enable_shared_from_this<SimNetworkBannerView> {
 public:
  SimNetworkBannerView(SimAdNetwork& network, std::weak_ptr<int> alive, std::string unitId, AdSize size,
                       AdPosition position)
      : format(size == AdSize::MediumRectangle() ? "mrec" : "banner"),
        unit(std::move(unitId)),
        network_(network),
        alive_(std::move(alive)),
        size_(size),
        position_(position) {}

  void LoadAd(const AdRequest& request) override {
    if (auto alive = alive_.lock()) network_.LoadView(shared_from_this(), request);
  }
  void Destroy() override {
    if (destroyed.exchange(true)) return;
    if (auto alive = alive_.lock()) network_.DestroyView(shared_from_this());
  }
  AdSize size() const override { return size_; }
  AdPosition position() const override { return position_; }

  const std::string format;
  const std::string unit;
  std::atomic<bool> destroyed = false;
  // Stays set when a later load fails, so the view still counts as on screen; DestroyView clears
  // it.
  std::atomic<bool> showing = false;  // an ad has loaded into it
  uint64_t generation = 0;            // the latest load (main thread)

 private:
  SimAdNetwork& network_;  // valid while alive_ is
  std::weak_ptr<int> alive_;
  const AdSize size_;
  const AdPosition position_;
};

// ---- the network ----

SimAdNetwork::SimAdNetwork(const SimContext& ctx, const Profile::Provider& profile)
    : provider_(ctx, profile, "network", kStream) {}

SimAdNetwork::~SimAdNetwork() = default;

void SimAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  provider_.RunOnMain([this, onComplete = std::move(onComplete)] {
    initializeCalled_ = true;
    provider_.Record(provider_.Fields("init"));
    if (!provider_.profile().initializes) return;  // stuck starting up: no completion, ever
    provider_.After(provider_.profile().initLatency, [this, onComplete] {
      Json fields = provider_.Fields("event");
      fields["event"] = "initialized";
      provider_.Record(std::move(fields));
      if (onComplete) Deliver([onComplete] { onComplete(InitializationStatus{true, "Ready"}); });
    });
  });
}

void SimAdNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  // Stored at once on the calling thread, ahead of the record. Deliver reads the flag when an
  // event is delivered, so loads asked earlier but not yet answered follow the new setting too.
  eventsOnMain_ = onMainThread;
  provider_.RunOnMain([this, onMainThread] {
    Json fields = provider_.Fields("main_thread_events");
    fields["value"] = onMainThread;
    provider_.Record(std::move(fields));
  });
}

// Shared by the four full-screen formats: Ad is the interface the callback receives, Impl the
// class created for it. The request is counted and recorded first, and answered in a second step
// after the format's latency.
template <class Ad, class Impl>
void SimAdNetwork::Load(const char* format, const std::string& unitId, const AdRequest& request,
                        LoadCallback<Ad> onLoaded) {
  provider_.RunOnMain([this, format = std::string(format), unitId, request, onLoaded = std::move(onLoaded)] {
    // The number, the connection and the start-up state are taken when the load is asked and
    // carried to Resolve. A load asked before Initialize therefore keeps started false even if
    // Initialize is called while the latency runs.
    const int n = provider_.CountRequest(format);
    const bool offline = !provider_.ctx().online();
    const bool started = StartedForLoads();
    Json fields = provider_.Fields("load", format, unitId);
    if (!request.extras.empty()) fields["extras"] = ExtrasJson(request);
    provider_.Record(std::move(fields));
    provider_.After(provider_.latency(format), [this, format, unitId, n, offline, started, onLoaded] {
      const LoadOutcome outcome = provider_.Resolve(format, n, offline, started);
      if (outcome == LoadOutcome::Filled) {
        // Only a fill takes an id: if the first load fails and the second fills, the second ad
        // gets id 1 and its response begins "response 1".
        AdIdentity who{nextAd_++, format, unitId};
        std::string response =
            "response " + std::to_string(who.id) + ": " + format + " from the simulated network";
        Json event = provider_.EventFields(format, unitId, "loaded");
        event["response"] = response;
        provider_.Record(std::move(event));
        std::shared_ptr<Ad> ad = std::make_shared<Impl>(*this, alive_, std::move(who), std::move(response));
        if (onLoaded) Deliver([onLoaded, ad] { onLoaded(ad, std::nullopt); });
        return;
      }
      const AdError error = ErrorFor(outcome);
      Json event = provider_.EventFields(format, unitId, "load_failed");
      event["code"] = error.code;
      event["message"] = error.message;
      event["reason"] = LoadOutcomeName(outcome);
      provider_.Record(std::move(event));
      if (onLoaded) Deliver([onLoaded, error] { onLoaded(nullptr, error); });
    });
  });
}

void SimAdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                    LoadCallback<InterstitialAd> onLoaded) {
  Load<InterstitialAd, SimPlainAd<InterstitialAd>>("interstitial", unitId, request, std::move(onLoaded));
}

void SimAdNetwork::LoadRewarded(const std::string& unitId, const AdRequest& request,
                                LoadCallback<RewardedAd> onLoaded) {
  Load<RewardedAd, SimRewardAd<RewardedAd>>("rewarded", unitId, request, std::move(onLoaded));
}

void SimAdNetwork::LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                            LoadCallback<RewardedInterstitialAd> onLoaded) {
  Load<RewardedInterstitialAd, SimRewardAd<RewardedInterstitialAd>>("rewarded_interstitial", unitId, request,
                                                                    std::move(onLoaded));
}

void SimAdNetwork::LoadAppOpen(const std::string& unitId, const AdRequest& request,
                               LoadCallback<AppOpenAd> onLoaded) {
  Load<AppOpenAd, SimPlainAd<AppOpenAd>>("app_open", unitId, request, std::move(onLoaded));
}

// Records the call, then gives provider_.Show a set of hooks. Each hook writes a record before it
// delivers the matching event, so the records keep the order of the events.
void SimAdNetwork::ShowAd(std::shared_ptr<FullScreenNetworkAd> ad, const AdIdentity& who, std::string failure,
                          std::function<void(const Reward&)> onReward) {
  provider_.RunOnMain([this, ad = std::move(ad), who, failure = std::move(failure),
                       onReward = std::move(onReward)]() mutable {
    provider_.Record(provider_.Fields("show", who.format, who.unit));
    // A failure found by the ad object keeps its own message; showFails supplies one only when
    // there is none.
    if (failure.empty() && provider_.profile().format(who.format).showFails)
      failure = "The ad failed to show.";
    const std::string& f = who.format;
    const std::string& u = who.unit;
    // The hooks hold the ad, so that it lives while it is on screen.
    ShowHooks hooks;
    // Capturing f and u by value copies the strings, so the hooks do not depend on who after this
    // work ends. The ad's handlers are read when a hook runs, not when Show is called.
    hooks.opened = [this, ad, f, u] {
      provider_.Record(provider_.EventFields(f, u, "opened"));
      Deliver(ad->OnAdFullScreenContentOpened);
      provider_.Record(provider_.EventFields(f, u, "impression"));
      Deliver(ad->OnAdImpressionRecorded);
      const Profile::AdFormat& profile = provider_.profile().format(f);
      const AdValue value{profile.revenueMicros, profile.currency};
      Json event = provider_.EventFields(f, u, "paid");
      event["value_micros"] = value.valueMicros;
      event["currency"] = value.currencyCode;
      provider_.Record(std::move(event));
      if (auto paid = ad->OnAdPaid) Deliver([paid, value] { paid(value); });
    };
    hooks.clicked = [this, ad, f, u] {
      provider_.Record(provider_.EventFields(f, u, "clicked"));
      Deliver(ad->OnAdClicked);
    };
    hooks.rewarded = [this, f, u, onReward] {
      Json event = provider_.EventFields(f, u, "reward");
      event["reward_type"] = kReward.type;
      event["amount"] = kReward.amount;
      provider_.Record(std::move(event));
      if (onReward) Deliver([onReward] { onReward(kReward); });
    };
    hooks.closed = [this, ad, f, u] {
      provider_.Record(provider_.EventFields(f, u, "closed"));
      Deliver(ad->OnAdFullScreenContentClosed);
    };
    // Whatever the cause, the code is InternalError; the message alone tells a destroyed ad from
    // one already shown or from showFails.
    hooks.failed = [this, ad, f, u](const std::string& message) {
      const AdError error{AdError::InternalError, message};
      Json event = provider_.EventFields(f, u, "show_failed");
      event["code"] = error.code;
      event["message"] = error.message;
      provider_.Record(std::move(event));
      if (auto failed = ad->OnAdFullScreenContentFailed) Deliver([failed, error] { failed(error); });
    };
    provider_.Show(who.format, who.unit, IsRewardedFormat(who.format), std::move(failure), std::move(hooks));
  });
}

void SimAdNetwork::DestroyAd(const AdIdentity& who) {
  provider_.RunOnMain([this, who] { provider_.Record(provider_.Fields("destroy", who.format, who.unit)); });
}

// ---- banner views ----

std::shared_ptr<BannerView> SimAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
  auto view = std::make_shared<SimNetworkBannerView>(*this, alive_, unitId, size, position);
  {
    std::lock_guard lock(viewsMutex_);
    // Views the program has let go are swept out on each creation. erase_if and push_back keep the
    // order of creation, which ClickBanner and BannersOnScreen rely on.
    std::erase_if(views_, [](const std::weak_ptr<SimNetworkBannerView>& v) { return v.expired(); });
    views_.push_back(view);
  }
  provider_.RunOnMain([this, format = view->format, unitId, size, position] {
    Json fields = provider_.Fields("create", format, unitId);
    fields["size"] = Json::array({size.width, size.height});
    fields["position"] = AdPositionName(position);
    provider_.Record(std::move(fields));
  });
  return view;
}

// Each step takes the view weakly and locks it again, so a pending load does not keep alive a view
// the program has dropped.
void SimAdNetwork::LoadView(const std::shared_ptr<SimNetworkBannerView>& view, const AdRequest& request) {
  provider_.RunOnMain([this, weak = std::weak_ptr<SimNetworkBannerView>(view), request] {
    auto requested = weak.lock();
    if (!requested || requested->destroyed) return;
    const std::string& format = requested->format;
    const int n = provider_.CountRequest(format);
    const bool offline = !provider_.ctx().online();
    const bool started = StartedForLoads();
    // With two loads of a new view in flight, the first carries 1 and the second 2. When the first
    // is answered the view's number is 2, so that answer is dropped without a record or an event,
    // though its request was counted and recorded.
    const uint64_t generation = ++requested->generation;
    Json fields = provider_.Fields("load", format, requested->unit);
    if (!request.extras.empty()) fields["extras"] = ExtrasJson(request);
    provider_.Record(std::move(fields));
    provider_.After(provider_.latency(format), [this, weak, generation, n, offline, started] {
      auto answered = weak.lock();
      // A destroyed view, or one loaded again meanwhile, drops this answer.
      if (!answered || answered->destroyed || answered->generation != generation) return;
      const LoadOutcome outcome = provider_.Resolve(answered->format, n, offline, started);
      if (outcome != LoadOutcome::Filled) {
        const AdError error = ErrorFor(outcome);
        Json event = provider_.EventFields(answered->format, answered->unit, "load_failed");
        event["code"] = error.code;
        event["message"] = error.message;
        event["reason"] = LoadOutcomeName(outcome);
        provider_.Record(std::move(event));
        if (auto failed = answered->OnBannerAdLoadFailed) Deliver([failed, error] { failed(error); });
        return;
      }
      answered->showing = true;
      provider_.Record(provider_.EventFields(answered->format, answered->unit, "loaded"));
      Deliver(answered->OnBannerAdLoaded);
      // Payment is a separate step and repeats the checks: a view destroyed or loaded again in
      // between reports loaded but not paid.
      provider_.After(0, [this, weak, generation] {
        auto paying = weak.lock();
        if (!paying || paying->destroyed || paying->generation != generation) return;
        const Profile::AdFormat& profile = provider_.profile().format(paying->format);
        const AdValue value{profile.revenueMicros, profile.currency};
        Json event = provider_.EventFields(paying->format, paying->unit, "paid");
        event["value_micros"] = value.valueMicros;
        event["currency"] = value.currencyCode;
        provider_.Record(std::move(event));
        if (auto paid = paying->OnAdPaid) Deliver([paid, value] { paid(value); });
      });
    });
  });
}

void SimAdNetwork::DestroyView(const std::shared_ptr<SimNetworkBannerView>& view) {
  // Cleared on the calling thread, so BannersOnScreen stops listing the view without waiting for
  // the main-thread record. The record needs just the two strings, so the work does not hold the
  // view.
  view->showing = false;
  provider_.RunOnMain([this, format = view->format, unit = view->unit] {
    provider_.Record(provider_.Fields("destroy", format, unit));
  });
}

std::vector<BannerOnScreen> SimAdNetwork::BannersOnScreen() {
  std::vector<BannerOnScreen> out;
  std::lock_guard lock(viewsMutex_);
  for (const auto& weak : views_)
    if (auto view = weak.lock(); view && view->showing && !view->destroyed)
      out.push_back({"network", view->format, AdPositionName(view->position()), view->size().width,
                     view->size().height});
  return out;
}

bool SimAdNetwork::ClickBanner(const std::string& format) {
  std::shared_ptr<SimNetworkBannerView> target;
  {
    std::lock_guard lock(viewsMutex_);
    // Walks from the newest view and stops at the first match: with banner views A and then B both
    // showing, B takes the tap, and A takes it once B is destroyed.
    for (auto it = views_.rbegin(); it != views_.rend() && !target; ++it) {
      auto view = it->lock();
      if (view && view->format == format && view->showing && !view->destroyed) target = std::move(view);
    }
  }
  if (!target) return false;
  provider_.RunOnMain([this, weak = std::weak_ptr<SimNetworkBannerView>(target)] {
    provider_.After(0, [this, weak] {
      auto tapped = weak.lock();
      if (!tapped || tapped->destroyed) return;
      // The network reports a tap as its content opening.
      provider_.Record(provider_.EventFields(tapped->format, tapped->unit, "clicked"));
      Deliver(tapped->OnAdFullScreenContentOpened);
      provider_.After(kBannerContentSeconds, [this, weak] {
        auto closing = weak.lock();
        if (!closing || closing->destroyed) return;
        provider_.Record(provider_.EventFields(closing->format, closing->unit, "closed"));
        Deliver(closing->OnAdFullScreenContentClosed);
      });
    });
  });
  // True means a view was found; the tap itself is still dropped if that view is destroyed or
  // released before the step runs.
  return true;
}

AdSize SimAdNetwork::AnchoredAdaptiveBannerSize(AdOrientation orientation, int width) const {
  // The simulated network's rule: a height in proportion to the width, lower
  // in landscape where the screen is short, within the usual 50..90.
  const double ratio = orientation == AdOrientation::Portrait ? 6.4 : 12.8;
  // Width 360 in portrait gives 360 / 6.4 = 56.25, rounded to 56; 728 in landscape gives 56.875,
  // rounded to 57. Width 800 in portrait gives 125 and is held at 90. A negative width counts as 0
  // and gets the lowest height, 50.
  const int height = std::clamp(static_cast<int>(std::lround(std::max(width, 0) / ratio)), 50, 90);
  return {std::max(width, 0), height};
}

}  // namespace hunt
