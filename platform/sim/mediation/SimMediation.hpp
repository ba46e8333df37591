#pragma once
// SimMediation: the simulated mediation service, driven by the profile's
// `mediation` section.
//
//   SimMediation(ctx, profile)         built on the main thread
//   Mediation operations               see Mediation.hpp
//   control()                          the full-screen ad on screen: watch, close, click, fail
//   ClickBanner(format)                the player taps the "banner" or "mrec" on screen
//
// The simulated world:
//  - InitializeSdk raises the initialised event after `init_latency`. With
//    `initializes` false it never does, and every load fails at once as not
//    initialised. Otherwise loads (and banner views) asked before the
//    initialisation has completed, or before it was ever called, are held
//    and sent when it completes (their latency counts from then): a service
//    the program never starts answers none of them.
//  - A load is answered after its format's `load_latency`: the first
//    `fail_first` requests of a format fail with no fill, later ones fill with
//    chance `fill` (own seeded stream); a request sent, or answered, while the
//    network is none fails with no network. A load of a unit already loading
//    or loaded is ignored (recorded with "ignored").
//  - Showing a ready unit uses it up. It opens at once and reports displayed,
//    then revenue paid (`revenue` US dollars); after `ad_seconds` the reward
//    (rewarded ads, by the `reward` rule: at_end just before the hidden event,
//    after_close 0.3 s after it, never) and hidden. With `show_fails`, or when
//    the unit is not ready, it reports display failed instead. Focus is lost
//    on display and regained after hidden when full-screen ads take focus.
//  - A banner or medium rectangle starts loading when created (creating it
//    again replaces it) and, once both loaded and shown, reports revenue paid
//    once, in the pass after. ClickBanner reports clicked.
//  - Every ad event's information carries `network_name`, the unit, the ad's
//    identifier ("ad-N", one per filled load, views included), the format
//    string and the format's `revenue`; the reward is {"reward", 1}.
//    Error codes: 204 no fill, -1009 no network, -5 not initialised, -23
//    display failed.
//  - Readiness queries are answered at once from any thread, without copying
//    or recording anything: the program may ask every frame.
//
// Records (`ad`, provider "mediation"): calls sdk_key (masked), user_id
// (masked), consent, age_restricted, do_not_sell, init, load, show, create
// (position), set_extra (key, value), background (colour), destroy, debugger,
// creative_debugger, control (script commands); events initialized, loaded,
// load_failed (code, message, reason), opened (displayed), paid (revenue),
// clicked, reward (label, amount), closed (hidden), show_failed (code,
// message); ad events also carry network and, when given, placement.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/outside/mediation/Mediation.hpp"
#include "platform/sim/SimAdProvider.hpp"

namespace hunt {

class SimMediation final : public Mediation {
 public:
  SimMediation(const SimContext& ctx, const Profile::Provider& profile);
  ~SimMediation() override;

  // -- Mediation
  void SetSdkKey(const std::string& sdkKey) override;
  void SetUserId(const std::string& userId) override;
  void SetHasUserConsent(bool hasConsent) override;
  void SetIsAgeRestrictedUser(bool ageRestricted) override;
  void SetDoNotSell(bool doNotSell) override;
  void InitializeSdk() override;

  void LoadInterstitial(const std::string& adUnitId) override { Load("interstitial", adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const override {
    return IsReady("interstitial", adUnitId);
  }
  using Mediation::ShowInterstitial;
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
    Show("interstitial", adUnitId, placement);
  }
  void LoadRewardedAd(const std::string& adUnitId) override { Load("rewarded", adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady("rewarded", adUnitId); }
  using Mediation::ShowRewardedAd;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
    Show("rewarded", adUnitId, placement);
  }
  void LoadAppOpenAd(const std::string& adUnitId) override { Load("app_open", adUnitId); }
  bool IsAppOpenAdReady(const std::string& adUnitId) const override { return IsReady("app_open", adUnitId); }
  using Mediation::ShowAppOpenAd;
  void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement) override {
    Show("app_open", adUnitId, placement);
  }

  void CreateBanner(const std::string& adUnitId, MediationAdPosition position) override {
    CreateView("banner", adUnitId, position);
  }
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                               const std::string& value) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void ShowBanner(const std::string& adUnitId) override { ShowView("banner", adUnitId); }
  void DestroyBanner(const std::string& adUnitId) override { DestroyView("banner", adUnitId); }
  void CreateMRec(const std::string& adUnitId, MediationAdPosition position) override {
    CreateView("mrec", adUnitId, position);
  }
  void ShowMRec(const std::string& adUnitId) override { ShowView("mrec", adUnitId); }
  void DestroyMRec(const std::string& adUnitId) override { DestroyView("mrec", adUnitId); }

  void ShowMediationDebugger() override;
  void SetCreativeDebuggerEnabled(bool enabled) override;

  // -- Simulation
  FullScreenAdControl& control() { return provider_.control(); }
  // Taps a loaded, shown view of the format ("banner" or "mrec"); false when
  // there is none. Any thread.
  bool ClickBanner(const std::string& format);
  // The banners and medium rectangles loaded and shown now. Any thread.
  std::vector<BannerOnScreen> BannersOnScreen() const;

 private:
  using Key = std::pair<std::string, std::string>;  // format, unit
  using KeyView = std::pair<std::string_view, std::string_view>;
  // Looks keys up without copying the unit: readiness may be asked every frame.
  struct KeyLess {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.first, k.second}; }
    static KeyView View(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a) < View(b);
    }
  };
  enum class UnitState { Idle, Loading, Ready };
  struct View {
    uint64_t generation = 0;  // tells this view from an earlier one of the unit
    uint64_t ad = 0;          // the ad loaded into it
    bool loaded = false;
    bool shown = false;
    bool paid = false;
    MediationAdPosition position = MediationAdPosition::BottomCenter;
  };

  void Load(const std::string& format, const std::string& unit);
  bool IsReady(std::string_view format, std::string_view unit) const;
  void Show(const std::string& format, const std::string& unit, const std::string& placement);
  void CreateView(const std::string& format, const std::string& unit, MediationAdPosition position);
  void ShowView(const std::string& format, const std::string& unit);
  void DestroyView(const std::string& format, const std::string& unit);
  void PayView(const std::string& format, const std::string& unit, uint64_t generation);
  // Sends a load request of the format now, or once the initialisation has
  // completed; `answer` gets its outcome after the latency.
  void Request(const std::string& format, std::function<void(LoadOutcome)> answer);
  void RecordSetting(const char* call, Json value);
  MediationAdInfo Info(const std::string& format, const std::string& unit, const std::string& placement,
                       uint64_t ad) const;
  FullScreenAdEvents& EventsOf(const std::string& format);
  BannerAdEvents& ViewEventsOf(const std::string& format) { return format == "mrec" ? MRec : Banner; }
  Json AdEventFields(const std::string& format, const std::string& unit, const char* event,
                     const std::string& placement = {}) const;
  void RecordLoadFailed(const std::string& format, const std::string& unit, LoadOutcome outcome,
                        const MediationErrorInfo& error);
  void Deliver(std::function<void()> callback) { provider_.Deliver(std::move(callback)); }

  SimAdProvider provider_;
  bool initialized_ = false;                    // main thread
  bool initRequested_ = false;                  // main thread
  std::vector<std::function<void()>> held_;     // main thread: requests waiting for the initialisation
  uint64_t nextView_ = 1;                       // main thread
  uint64_t nextAd_ = 1;                         // main thread
  std::map<Key, uint64_t, KeyLess> loadedAds_;  // main thread: the ad a ready unit holds

  mutable std::mutex mutex_;  // the readiness queries and ClickBanner may come from any thread
  std::map<Key, UnitState, KeyLess> units_;
  std::map<Key, View, KeyLess> views_;
};

}  // namespace hunt
