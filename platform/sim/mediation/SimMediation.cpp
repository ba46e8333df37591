/*
 * Simulates an ad mediation service on top of provider_, which supplies the timers, the load
 * outcomes and the showing of full-screen ads. Calls that change state are moved to the main
 * thread, recorded, and later answered through events passed to Deliver. Full-screen ads go
 * through Load and Show, with their state in units_; banners and medium rectangles go through
 * CreateView and ShowView, with theirs in views_. Both kinds load through Request, which holds
 * requests back until initialisation is done. The mutex guards units_ and views_, which can also
 * be queried directly by the caller, and it is released before records are written or events
 * delivered.
 */
#include "platform/sim/mediation/SimMediation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hunt {
namespace {

constexpr uint64_t kMediationStream = 0x6d65646961746500;  // the mediation service's own fill draws
// Used for both the reward record and the reward event, so the two agree.
const MediationReward kMediationReward{"reward", 1};

// The format strings the service reports in its ad information.
const char* FormatLabel(const std::string& format) {
  // Any format not listed here is reported as a banner, so a new format needs its own line.
  if (format == "interstitial") return "INTER";
  if (format == "rewarded") return "REWARDED";
  if (format == "app_open") return "APPOPEN";
  if (format == "mrec") return "MREC";
  return "BANNER";
}

// Meant for outcomes other than Filled: whatever has no case of its own, Filled included, comes
// out as NoFill.
MediationErrorInfo MediationErrorFor(LoadOutcome outcome) {
  switch (outcome) {
    case LoadOutcome::Offline:
      return {MediationErrorInfo::NoNetwork, "No network connection."};
    case LoadOutcome::NotInitialised:
      return {MediationErrorInfo::NotInitialised, "The SDK is not initialised."};
    default:
      return {MediationErrorInfo::NoFill, "No Fill"};
  }
}

// Writes #RRGGBBAA. Clamping keeps each channel to two hex digits; 0.5 becomes 127.5, which rounds
// to 128 and prints as 80. The text takes 9 characters and a terminator, which fits the buffer.
std::string ColorText(Color c) {
  auto channel = [](float v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b),
                channel(c.a));
  return text;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new position lacks a name. The "?" is
// reached only by a value outside the enumeration.
const char* MediationAdPositionName(MediationAdPosition position) {
  switch (position) {
    case MediationAdPosition::TopLeft:
      return "TopLeft";
    case MediationAdPosition::TopCenter:
      return "TopCenter";
    case MediationAdPosition::TopRight:
      return "TopRight";
    case MediationAdPosition::Centered:
      return "Centered";
    case MediationAdPosition::CenterLeft:
      return "CenterLeft";
    case MediationAdPosition::CenterRight:
      return "CenterRight";
    case MediationAdPosition::BottomLeft:
      return "BottomLeft";
    case MediationAdPosition::BottomCenter:
      return "BottomCenter";
    case MediationAdPosition::BottomRight:
      return "BottomRight";
  }
  return "?";
}

SimMediation::SimMediation(const SimContext& ctx, const Profile::Provider& profile)
    : provider_(ctx, profile, "mediation", kMediationStream) {}

SimMediation::~SimMediation() = default;

// ---- settings and start ----

void SimMediation::RecordSetting(const char* call, Json value) {
  // Settings are only recorded and do not affect how ads load or show. `call` is held as a bare
  // pointer until this runs, so pass a literal.
  provider_.RunOnMain([this, call, value = std::move(value)] {
    Json fields = provider_.Fields(call);
    fields["value"] = value;
    provider_.Record(std::move(fields));
  });
}

void SimMediation::SetSdkKey(const std::string& sdkKey) {
  // Masked before it is handed on, so the queued work holds only the masked text.
  RecordSetting("sdk_key", provider_.ctx().Masked(sdkKey));
}
void SimMediation::SetUserId(const std::string& userId) {
  RecordSetting("user_id", provider_.ctx().Masked(userId));
}
void SimMediation::SetHasUserConsent(bool hasConsent) { RecordSetting("consent", hasConsent); }
void SimMediation::SetIsAgeRestrictedUser(bool ageRestricted) {
  RecordSetting("age_restricted", ageRestricted);
}
void SimMediation::SetDoNotSell(bool doNotSell) { RecordSetting("do_not_sell", doNotSell); }
void SimMediation::SetCreativeDebuggerEnabled(bool enabled) { RecordSetting("creative_debugger", enabled); }

void SimMediation::ShowMediationDebugger() {
  provider_.RunOnMain([this] { provider_.Record(provider_.Fields("debugger")); });
}

// The first call starts the wait and calls made during that wait are only recorded. A call after
// initialisation sends the initialised event again, with no latency.
void SimMediation::InitializeSdk() {
  provider_.RunOnMain([this] {
    provider_.Record(provider_.Fields("init"));
    if (!provider_.profile().initializes) return;  // the initialised event never comes
    const bool again = initialized_;
    if (initRequested_ && !again) return;  // one is on its way
    initRequested_ = true;
    provider_.After(again ? 0 : provider_.profile().initLatency, [this] {
      // Set before the held requests go out, because their answers pass initialized_ to Resolve.
      initialized_ = true;
      Json fields = provider_.Fields("event");
      fields["event"] = "initialized";
      provider_.Record(std::move(fields));
      if (auto initialised = OnSdkInitializedEvent) {
        Deliver([initialised] { initialised(MediationConfiguration{true}); });
      }
      std::vector<std::function<void()>> held;
      // Taking the list out leaves held_ empty, so a repeated initialisation does not send the
      // same requests again.
      held.swap(held_);
      for (auto& send : held) send();
    });
  });
}

// Numbers the request as it is made, then sends it or holds it. The number is fixed before any
// wait, so holding a request does not change what Resolve is given.
void SimMediation::Request(const std::string& format, std::function<void(LoadOutcome)> answer) {
  const int n = provider_.CountRequest(format);
  auto send = [this, format, n, answer = std::move(answer)] {
    // Read when the request is sent, not when it was made. For a held request the connection at
    // the end of initialisation counts, and its latency starts there too.
    const bool offline = !provider_.ctx().online();
    provider_.After(provider_.latency(format), [this, format, n, offline, answer] {
      answer(provider_.Resolve(format, n, offline, initialized_));
    });
  };
  // When the profile never initialises, requests are sent straight away and resolved with
  // initialized_ false; held ones would wait for ever.
  if (!initialized_ && provider_.profile().initializes) {
    held_.push_back(std::move(send));
  } else {
    send();
  }
}

// ---- ad information and records ----

MediationAdInfo SimMediation::Info(const std::string& format, const std::string& unit,
                                   const std::string& placement, uint64_t ad) const {
  MediationAdInfo info;
  info.adUnitIdentifier = unit;
  // Ad number 0 means there is no ad and gives an empty identifier; ad 7 gives "ad-7".
  info.adIdentifier = ad ? "ad-" + std::to_string(ad) : "";
  info.adFormat = FormatLabel(format);
  info.networkName = provider_.profile().networkName;
  info.placement = placement;
  info.revenue = provider_.profile().format(format).revenue;
  return info;
}

Json SimMediation::AdEventFields(const std::string& format, const std::string& unit, const char* event,
                                 const std::string& placement) const {
  Json fields = provider_.EventFields(format, unit, event);
  fields["network"] = provider_.profile().networkName;
  // The field is left out, not written as empty text, when no placement was given.
  if (!placement.empty()) fields["placement"] = placement;
  return fields;
}

void SimMediation::RecordLoadFailed(const std::string& format, const std::string& unit, LoadOutcome outcome,
                                    const MediationErrorInfo& error) {
  Json fields = provider_.EventFields(format, unit, "load_failed");
  fields["code"] = error.code;
  fields["message"] = error.message;
  // Keeps outcomes apart that MediationErrorFor merges into the single NoFill code.
  fields["reason"] = LoadOutcomeName(outcome);
  provider_.Record(std::move(fields));
}

// Returns a reference to the event set itself, so handlers are looked up at the moment an event is
// raised. Any other format gets the interstitial set.
Mediation::FullScreenAdEvents& SimMediation::EventsOf(const std::string& format) {
  if (format == "rewarded") return Rewarded;
  if (format == "app_open") return AppOpen;
  return Interstitial;
}

// ---- full-screen ads ----

bool SimMediation::IsReady(std::string_view format, std::string_view unit) const {
  // May run on a thread other than the main one, hence the lock. Using find means that asking
  // about an unknown unit does not add it.
  std::lock_guard lock(mutex_);
  const auto it = units_.find(KeyView(format, unit));
  return it != units_.end() && it->second == UnitState::Ready;
}

// Moves a unit to Loading and then, with the answer, to Ready or back to Idle. Show takes a Ready
// unit back to Idle, which allows the next Load.
void SimMediation::Load(const std::string& format, const std::string& unit) {
  provider_.RunOnMain([this, format, unit] {
    Json fields = provider_.Fields("load", format, unit);
    const char* ignored = nullptr;
    {
      // The state is checked and changed under one lock. A second Load before the answer finds
      // Loading and is recorded as ignored, without a request or an event.
      std::lock_guard lock(mutex_);
      UnitState& state = units_[{format, unit}];
      if (state == UnitState::Loading) ignored = "already loading";
      if (state == UnitState::Ready) ignored = "already loaded";
      if (!ignored) state = UnitState::Loading;
    }
    if (ignored) {
      fields["ignored"] = ignored;
      provider_.Record(std::move(fields));
      return;
    }
    provider_.Record(std::move(fields));
    Request(format, [this, format, unit](LoadOutcome outcome) {
      const bool filled = outcome == LoadOutcome::Filled;
      {
        std::lock_guard lock(mutex_);
        // A failed load returns to Idle, so the caller may simply call Load again; nothing here
        // retries by itself.
        units_[{format, unit}] = filled ? UnitState::Ready : UnitState::Idle;
      }
      FullScreenAdEvents& events = EventsOf(format);
      if (filled) {
        const uint64_t ad = nextAd_++;
        // Kept for Show, which puts the number in its ad information. Load and Show use this map
        // in main-thread work, so it is not under the mutex.
        loadedAds_[{format, unit}] = ad;
        provider_.Record(AdEventFields(format, unit, "loaded"));
        // The handler is copied, so replacing it before delivery does not affect an event already
        // raised.
        if (auto loaded = events.OnAdLoadedEvent) {
          Deliver([loaded, unit, info = Info(format, unit, {}, ad)] { loaded(unit, info); });
        }
        return;
      }
      const MediationErrorInfo error = MediationErrorFor(outcome);
      RecordLoadFailed(format, unit, outcome, error);
      if (auto failed = events.OnAdLoadFailedEvent) Deliver([failed, unit, error] { failed(unit, error); });
    });
  });
}

// Uses up the loaded ad, settles whether the show must fail, and gives the provider one hook for
// each thing that can happen on screen.
void SimMediation::Show(const std::string& format, const std::string& unit, const std::string& placement) {
  provider_.RunOnMain([this, format, unit, placement] {
    Json request = provider_.Fields("show", format, unit);
    if (!placement.empty()) request["placement"] = placement;
    provider_.Record(std::move(request));
    bool ready = false;
    {
      std::lock_guard lock(mutex_);
      auto it = units_.find({format, unit});
      // Two Shows after one Load: the first finds Ready and takes the ad, the second finds Idle
      // and fails as not ready.
      ready = it != units_.end() && it->second == UnitState::Ready;
      if (ready) it->second = UnitState::Idle;  // a shown ad is used up
    }
    std::string failure;
    uint64_t ad = 0;
    if (!ready) {
      failure = "The ad is not ready.";
    } else {
      ad = loadedAds_[{format, unit}];
      // The ad has already been used up by now, so after a failed display the unit needs a new
      // Load.
      if (provider_.profile().format(format).showFails) failure = "The ad failed to display.";
    }
    const MediationAdInfo info = Info(format, unit, placement, ad);
    // The hooks hold `info` by value. If the unit is loaded again while this ad is on screen, its
    // events still carry the old ad number.
    ShowHooks hooks;
    hooks.opened = [this, format, unit, info] {
      FullScreenAdEvents& events = EventsOf(format);
      provider_.Record(AdEventFields(format, unit, "opened", info.placement));
      if (auto displayed = events.OnAdDisplayedEvent)
        Deliver([displayed, unit, info] { displayed(unit, info); });
      // Revenue is paid as the ad opens, right after the displayed event, and does not depend on a
      // click or on the ad being watched to its end.
      Json paid = AdEventFields(format, unit, "paid", info.placement);
      paid["revenue"] = info.revenue;
      provider_.Record(std::move(paid));
      if (auto revenue = events.OnAdRevenuePaidEvent) Deliver([revenue, unit, info] { revenue(unit, info); });
    };
    hooks.clicked = [this, format, unit, info] {
      provider_.Record(AdEventFields(format, unit, "clicked", info.placement));
      if (auto clicked = EventsOf(format).OnAdClickedEvent)
        Deliver([clicked, unit, info] { clicked(unit, info); });
    };
    hooks.rewarded = [this, format, unit, info] {
      Json fields = AdEventFields(format, unit, "reward", info.placement);
      fields["label"] = kMediationReward.label;
      fields["amount"] = kMediationReward.amount;
      provider_.Record(std::move(fields));
      // The reward event is taken from Rewarded directly, not through EventsOf, whatever `format`
      // is.
      if (auto rewarded = Rewarded.OnAdReceivedRewardEvent) {
        Deliver([rewarded, unit, info] { rewarded(unit, kMediationReward, info); });
      }
    };
    hooks.closed = [this, format, unit, info] {
      provider_.Record(AdEventFields(format, unit, "closed", info.placement));
      // Closing does not load a replacement. The unit has been Idle since Show took the ad, so a
      // handler may call Load from here.
      if (auto hidden = EventsOf(format).OnAdHiddenEvent)
        Deliver([hidden, unit, info] { hidden(unit, info); });
    };
    hooks.failed = [this, format, unit, info](const std::string& message) {
      // The code is the same for an ad that was not ready and one that failed to display; the
      // message tells them apart.
      const MediationErrorInfo error{MediationErrorInfo::DisplayFailed, message};
      Json fields = AdEventFields(format, unit, "show_failed", info.placement);
      fields["code"] = error.code;
      fields["message"] = error.message;
      provider_.Record(std::move(fields));
      if (auto failed = EventsOf(format).OnAdDisplayFailedEvent) {
        Deliver([failed, unit, error, info] { failed(unit, error, info); });
      }
    };
    // `failure` is empty exactly when a ready ad may be displayed.
    provider_.Show(format, unit, format == "rewarded", std::move(failure), std::move(hooks));
  });
}

// ---- banners and medium rectangles ----

void SimMediation::CreateView(const std::string& format, const std::string& unit,
                              MediationAdPosition position) {
  provider_.RunOnMain([this, format, unit, position] {
    Json fields = provider_.Fields("create", format, unit);
    fields["position"] = MediationAdPositionName(position);
    provider_.Record(std::move(fields));
    // Marks this one creation of the view. If a view with generation 5 is destroyed and created
    // again as 6, the late answer for 5 no longer matches and is dropped.
    const uint64_t generation = nextView_++;
    {
      std::lock_guard lock(mutex_);
      View view{generation};
      view.position = position;
      // Creating a unit that already exists replaces its view, and the old shown, loaded and paid
      // flags go with it.
      views_[{format, unit}] = view;
    }
    Request(format, [this, format, unit, generation](LoadOutcome outcome) {
      const bool filled = outcome == LoadOutcome::Filled;
      bool shown = false;
      // Drawn before the generation check, so an answer that is then dropped still uses up an ad
      // number.
      const uint64_t ad = filled ? nextAd_++ : 0;
      {
        std::lock_guard lock(mutex_);
        auto it = views_.find({format, unit});
        if (it == views_.end() || it->second.generation != generation) return;  // destroyed or replaced
        // After a failed load the view stays in the map with loaded false: it can still be shown,
        // but it earns nothing and is not reported as on screen.
        it->second.loaded = filled;
        it->second.ad = ad;
        shown = it->second.shown;
      }
      BannerAdEvents& events = ViewEventsOf(format);
      if (!filled) {
        const MediationErrorInfo error = MediationErrorFor(outcome);
        RecordLoadFailed(format, unit, outcome, error);
        if (auto failed = events.OnAdLoadFailedEvent) Deliver([failed, unit, error] { failed(unit, error); });
        return;
      }
      provider_.Record(AdEventFields(format, unit, "loaded"));
      if (auto loaded = events.OnAdLoadedEvent) {
        Deliver([loaded, unit, info = Info(format, unit, {}, ad)] { loaded(unit, info); });
      }
      // Covers a view shown before its ad arrived. When the ad arrives first, ShowView starts the
      // payment instead.
      if (shown) PayView(format, unit, generation);
    });
  });
}

void SimMediation::ShowView(const std::string& format, const std::string& unit) {
  provider_.RunOnMain([this, format, unit] {
    Json fields = provider_.Fields("show", format, unit);
    bool exists = false, pay = false;
    uint64_t generation = 0;
    {
      std::lock_guard lock(mutex_);
      auto it = views_.find({format, unit});
      if (it != views_.end()) {
        exists = true;
        // Remembered even if the ad has not loaded yet, so that the load answer can pay the view.
        it->second.shown = true;
        pay = it->second.loaded && !it->second.paid;
        generation = it->second.generation;
      }
    }
    if (!exists) fields["ignored"] = "not created";
    provider_.Record(std::move(fields));
    if (pay) PayView(format, unit, generation);
  });
}

// Pays a view once, on a later tick. Two ShowView calls in a row can both queue a payment, as
// `paid` is still false for each; the first to run sets it and the second returns.
void SimMediation::PayView(const std::string& format, const std::string& unit, uint64_t generation) {
  provider_.After(0, [this, format, unit, generation] {
    uint64_t ad = 0;
    {
      std::lock_guard lock(mutex_);
      auto it = views_.find({format, unit});
      // Checked again because the view may have been destroyed, replaced or paid since the payment
      // was queued.
      if (it == views_.end() || it->second.generation != generation || it->second.paid) return;
      it->second.paid = true;
      ad = it->second.ad;
    }
    const MediationAdInfo info = Info(format, unit, {}, ad);
    Json fields = AdEventFields(format, unit, "paid");
    fields["revenue"] = info.revenue;
    provider_.Record(std::move(fields));
    if (auto revenue = ViewEventsOf(format).OnAdRevenuePaidEvent) {
      Deliver([revenue, unit, info] { revenue(unit, info); });
    }
  });
}

void SimMediation::DestroyView(const std::string& format, const std::string& unit) {
  provider_.RunOnMain([this, format, unit] {
    provider_.Record(provider_.Fields("destroy", format, unit));
    std::lock_guard lock(mutex_);
    // Pending loads, payments and clicks for this view find it missing and stop without an event.
    // Erasing a unit that was never created does nothing.
    views_.erase({format, unit});
  });
}

void SimMediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                           const std::string& value) {
  // Recorded whether or not the banner exists; views_ is not consulted or changed.
  provider_.RunOnMain([this, adUnitId, key, value] {
    Json fields = provider_.Fields("set_extra", "banner", adUnitId);
    fields["key"] = key;
    fields["value"] = value;
    provider_.Record(std::move(fields));
  });
}

void SimMediation::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  provider_.RunOnMain([this, adUnitId, color] {
    Json fields = provider_.Fields("background", "banner", adUnitId);
    fields["color"] = ColorText(color);
    provider_.Record(std::move(fields));
  });
}

std::vector<BannerOnScreen> SimMediation::BannersOnScreen() const {
  std::vector<BannerOnScreen> out;
  std::lock_guard lock(mutex_);
  // Only views both loaded and shown count. An mrec is reported as 300 by 250, any other format as
  // 320 by 50.
  for (const auto& [key, view] : views_)
    if (view.loaded && view.shown)
      out.push_back({"mediation", key.first, MediationAdPositionName(view.position),
                     key.first == "mrec" ? 300 : 320, key.first == "mrec" ? 250 : 50});
  return out;
}

// Clicks the first view of the format, in map order, that is loaded and shown. True means that
// such a view was found; the click itself follows later.
bool SimMediation::ClickBanner(const std::string& format) {
  bool found = false;
  std::string unit;
  uint64_t generation = 0, ad = 0;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, view] : views_) {
      if (key.first == format && view.loaded && view.shown) {
        found = true;
        // Copied out because the view may not be touched once the lock is released.
        unit = key.second;
        generation = view.generation;
        ad = view.ad;
        break;
      }
    }
  }
  if (!found) return false;
  provider_.RunOnMain([this, format, unit, generation, ad] {
    provider_.After(0, [this, format, unit, generation, ad] {
      {
        std::lock_guard lock(mutex_);
        auto it = views_.find({format, unit});
        // The view may have gone or been replaced since the search, and then the click is dropped
        // although the caller was told true.
        if (it == views_.end() || it->second.generation != generation) return;
      }
      provider_.Record(AdEventFields(format, unit, "clicked"));
      if (auto clicked = ViewEventsOf(format).OnAdClickedEvent) {
        Deliver([clicked, unit, info = Info(format, unit, {}, ad)] { clicked(unit, info); });
      }
    });
  });
  return true;
}

}  // namespace hunt
