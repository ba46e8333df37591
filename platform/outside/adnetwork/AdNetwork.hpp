#pragma once
// AdNetwork: the advertising network SDK as the program sees it: start-up,
// full-screen ads (interstitial, rewarded, rewarded interstitial, app-open)
// loaded by unit identifier, and banner views. The services layer programs
// only against this header; a simulator (SimAdNetwork) or a real binding
// stands behind it.
//
//   Start
//     Initialize(onComplete)                       starts the SDK; the completion comes once it is up
//     SetRaiseAdEventsOnMainThread(on)             later callbacks reach the program on its main thread
//   Full-screen ads (completion: the ad, or an error)
//     LoadInterstitial(unit, request, onLoaded)    also LoadRewarded, LoadRewardedInterstitial, LoadAppOpen
//     ad->CanShowAd()                              loaded, not shown yet, not destroyed
//     ad->Show() / ad->Show(onReward)              rewarded kinds take a reward handler
//     ad->Destroy()  ad->GetResponseDescription()
//     ad events                                    paid, impression recorded, clicked, full screen
//                                                  opened / closed / failed to show
//   Banners
//     CreateBannerView(unit, size, position)       a view; view->LoadAd(request), view->Destroy()
//     view events                                  loaded, load failed, opened (the player tapped it),
//                                                  closed (back from what the tap opened), paid
//     AnchoredAdaptiveBannerSize(orientation, width)  the banner size that fits a width
//
// Threading: completions and events may arrive on the SDK's own thread unless
// SetRaiseAdEventsOnMainThread(true) was called; every operation may be
// called from any thread. Set an ad's or view's event handlers before showing
// or loading it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace hunt {

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition position);  // "Top", "Bottom", ...

enum class AdOrientation { Portrait, Landscape };

// A banner view's size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  static constexpr AdSize Banner() { return {320, 50}; }
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

// What a load asks for: network-specific extras, e.g. "collapsible" = "top".
struct AdRequest {
  std::map<std::string, std::string> extras;
};

struct AdError {
  enum Code { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };
  int code = InternalError;
  std::string message;
};

// A paid event's value: the impression's revenue.
struct AdValue {
  int64_t valueMicros = 0;   // currency units x 1,000,000
  std::string currencyCode;  // ISO 4217, "USD"
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct InitializationStatus {
  bool ready = true;
  std::string description;
};

// What every full-screen ad offers. Handlers are plain members: set them
// before Show; an empty one is skipped.
class FullScreenNetworkAd {
 public:
  virtual ~FullScreenNetworkAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;
  virtual std::string GetResponseDescription() const = 0;

  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenNetworkAd {
 public:
  virtual void Show() = 0;
};

class AppOpenAd : public FullScreenNetworkAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenNetworkAd {
 public:
  virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

class RewardedInterstitialAd : public FullScreenNetworkAd {
 public:
  virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

// A banner or medium rectangle: shown where it was placed as soon as it loads.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Destroy() = 0;  // gone from the screen; later results and events are dropped
  virtual AdSize size() const = 0;
  virtual AdPosition position() const = 0;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;
  std::function<void()> OnAdFullScreenContentOpened;  // the player tapped it
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdValue&)> OnAdPaid;
};

class AdNetwork {
 public:
  // Exactly one of the two is set.
  template <class Ad>
  using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

  virtual ~AdNetwork() = default;

  // -- Start
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;

  // -- Full-screen ads
  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                LoadCallback<InterstitialAd> onLoaded) = 0;
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                            LoadCallback<RewardedAd> onLoaded) = 0;
  virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                        LoadCallback<RewardedInterstitialAd> onLoaded) = 0;
  virtual void LoadAppOpen(const std::string& unitId, const AdRequest& request,
                           LoadCallback<AppOpenAd> onLoaded) = 0;

  // -- Banners
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual AdSize AnchoredAdaptiveBannerSize(AdOrientation orientation, int width) const = 0;
};

}  // namespace hunt
