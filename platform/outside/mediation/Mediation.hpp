#pragma once
// Mediation: the advertising mediation SDK as the program sees it: settings
// and start-up, full-screen ads (interstitial, rewarded, app-open) addressed
// by unit identifier, banners and medium rectangles, and its debugging
// screens. The services layer programs only against this header; a simulator
// (SimMediation) or a real binding stands behind it.
//
//   Settings and start
//     SetSdkKey(key)  SetUserId(id)  SetHasUserConsent(b)  SetIsAgeRestrictedUser(b)  SetDoNotSell(b)
//     InitializeSdk()                        OnSdkInitializedEvent once it is up
//   Full-screen ads, per format (Interstitial, RewardedAd, AppOpenAd)
//     LoadInterstitial(unit)                 loaded / load failed events
//     IsInterstitialReady(unit)              answered at once
//     ShowInterstitial(unit, placement)      displayed, revenue paid, [received reward], hidden;
//                                            or display failed
//   Banners and medium rectangles (load on creation, visible once shown)
//     CreateBanner(unit, position)  SetBannerExtraParameter(unit, key, value)
//     SetBannerBackgroundColor(unit, colour)  ShowBanner(unit)  DestroyBanner(unit)
//     CreateMRec(unit, position)  ShowMRec(unit)  DestroyMRec(unit)
//   Debugging
//     ShowMediationDebugger()  SetCreativeDebuggerEnabled(b)
//
// Events are plain members, grouped per format (`Interstitial.OnAdLoadedEvent
// = ...`); an empty one is skipped. Every ad event carries the unit and the ad
// information (network, unit, the ad's own identifier, format string, revenue,
// placement); failures carry error information (code, message).
//
// Threading: events may arrive on the SDK's own thread; every operation may
// be called from any thread. Set the handlers before the first load.

#include <functional>
#include <string>

#include "platform/math/Color.hpp"

namespace hunt {

// Where a banner or medium rectangle sits on the screen.
enum class MediationAdPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};
const char* MediationAdPositionName(MediationAdPosition position);  // "TopLeft", ...

struct MediationAdInfo {
  std::string adUnitIdentifier;
  // Which ad: each load that fills gives the ad it loaded an identifier of its
  // own, carried by every later event of that ad, its show's included; "" when
  // the SDK does not tell. Tells a late event of an earlier show from the
  // current show's, which the unit cannot.
  std::string adIdentifier;
  std::string adFormat;     // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
  std::string networkName;  // the network that served it
  std::string placement;    // as given to the show, else ""
  double revenue = 0;       // US dollars this impression pays (known from the load on)
};

struct MediationErrorInfo {
  enum Code { Unspecified = -1, NoFill = 204, NotInitialised = -5, NoNetwork = -1009, DisplayFailed = -23 };
  int code = Unspecified;
  std::string message;
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

struct MediationConfiguration {
  bool isSuccessfullyInitialized = true;
};

class Mediation {
 public:
  using AdEvent = std::function<void(const std::string& adUnitId, const MediationAdInfo& adInfo)>;
  using LoadFailedEvent = std::function<void(const std::string& adUnitId, const MediationErrorInfo& error)>;
  using DisplayFailedEvent = std::function<void(const std::string& adUnitId, const MediationErrorInfo& error,
                                                const MediationAdInfo& adInfo)>;
  using RewardEvent = std::function<void(const std::string& adUnitId, const MediationReward& reward,
                                         const MediationAdInfo& adInfo)>;

  struct FullScreenAdEvents {
    AdEvent OnAdLoadedEvent;
    LoadFailedEvent OnAdLoadFailedEvent;
    AdEvent OnAdDisplayedEvent;
    DisplayFailedEvent OnAdDisplayFailedEvent;
    AdEvent OnAdHiddenEvent;
    AdEvent OnAdClickedEvent;
    AdEvent OnAdRevenuePaidEvent;
  };
  struct RewardedAdEvents : FullScreenAdEvents {
    RewardEvent OnAdReceivedRewardEvent;
  };
  struct BannerAdEvents {
    AdEvent OnAdLoadedEvent;
    LoadFailedEvent OnAdLoadFailedEvent;
    AdEvent OnAdClickedEvent;
    AdEvent OnAdRevenuePaidEvent;
  };

  virtual ~Mediation() = default;

  // -- Settings and start
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetHasUserConsent(bool hasConsent) = 0;
  virtual void SetIsAgeRestrictedUser(bool ageRestricted) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void InitializeSdk() = 0;

  // -- Interstitials
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  void ShowInterstitial(const std::string& adUnitId) { ShowInterstitial(adUnitId, {}); }
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
  // -- Rewarded ads
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  void ShowRewardedAd(const std::string& adUnitId) { ShowRewardedAd(adUnitId, {}); }
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
  // -- App-open ads
  virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
  virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
  void ShowAppOpenAd(const std::string& adUnitId) { ShowAppOpenAd(adUnitId, {}); }
  virtual void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement) = 0;

  // -- Banners
  virtual void CreateBanner(const std::string& adUnitId, MediationAdPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;
  // -- Medium rectangles
  virtual void CreateMRec(const std::string& adUnitId, MediationAdPosition position) = 0;
  virtual void ShowMRec(const std::string& adUnitId) = 0;
  virtual void DestroyMRec(const std::string& adUnitId) = 0;

  // -- Debugging
  virtual void ShowMediationDebugger() = 0;
  virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;

  // -- Events
  std::function<void(const MediationConfiguration&)> OnSdkInitializedEvent;
  FullScreenAdEvents Interstitial;
  RewardedAdEvents Rewarded;
  FullScreenAdEvents AppOpen;
  BannerAdEvents Banner;
  BannerAdEvents MRec;
};

}  // namespace hunt
