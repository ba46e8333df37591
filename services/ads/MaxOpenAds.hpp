#pragma once
// MaxOpenAds: the mediation provider's twin of AdmobOpenAds: app-open ads at
// start-up and on return, the providers' start on the start-up path, and the
// release of the main menu. Whether an ad is loaded is asked of the provider
// for the facade's ApplovinOpenAdID. Used when "SDKisOpenAdsAdmob" is false
// (its default).
// What both app-open components share is OpenAdsComponent's.
//
//   GetAdType(format string)   the event-tracking ad type of a format

#include <string>

#include "platform/outside/mediation/Mediation.hpp"
#include "platform/outside/tracking/EventTracking.hpp"
#include "services/ads/OpenAdsComponent.hpp"

namespace hunt {

class MaxOpenAds : public OpenAdsComponent {
 public:
  static inline Ref<MaxOpenAds> _Instance;
  static MaxOpenAds* Instance();

  bool flg_loadOpenAdonStartUpForInterLoading = false;

  void Awake() override;
  void Start() override;

  bool IsOpenAdAvailable() override;
  void LoadOpenAds() override;
  Sequence showOpenAdInternal() override;
  void InternalOpeanAdOnStartup() override;
  static TrackingAdType GetAdType(const std::string& AdFormat);

 protected:
  void StartProvidersDirect() override;

 private:
  void StartMediation(bool startup);
  void OnStartupMediationReady();
  void OnDirectMediationReady();
  void OnStartupNetworkReady();
  // The provider's app-open events.
  void OnLoaded();
  void OnLoadFailed(const MediationErrorInfo& error);
  void OnDisplayed();
  void OnHidden();
  void OnDisplayFailed(const MediationErrorInfo& error);
  void OnClicked(const MediationAdInfo& info);
  void OnRevenuePaid(const MediationAdInfo& info);
};

}  // namespace hunt
