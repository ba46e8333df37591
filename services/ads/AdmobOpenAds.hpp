#pragma once
// AdmobOpenAds: app-open ads of the ad network provider, once at start-up
// while the start-up scene holds the player back, and on return to the
// application when so configured. On the start-up path it starts the
// advertising providers, has the first ads of each format loaded, and
// decides when the start-up scene gives way to the main menu. Used when the
// remote key "SDKisOpenAdsAdmob" is true; MaxOpenAds does the same job
// otherwise.
//
// What both app-open components share is OpenAdsComponent's; this one
// holds the loaded ad itself and attaches its handlers to it.

#include <memory>
#include <string>

#include "platform/outside/adnetwork/AdNetwork.hpp"
#include "services/ads/OpenAdsComponent.hpp"

namespace hunt {

class AdmobOpenAds : public OpenAdsComponent {
 public:
  static inline Ref<AdmobOpenAds> _Instance;
  static AdmobOpenAds* Instance();

  std::shared_ptr<AppOpenAd> appOpenAd;
  AdRequest adRequest;

  void Awake() override;

  bool IsOpenAdAvailable() override;
  void LoadOpenAds() override;
  Sequence showOpenAdInternal() override;
  void InternalOpeanAdOnStartup() override;

 protected:
  void StartProvidersDirect() override;

 private:
  void OnLoaded(std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error);
  void AttachHandlers(AppOpenAd& ad);
  void OnClosed();
  void OnShowFailed(const std::string& message);
  void StartMediationForStartup();
  void StartMediationDirect();
  void OnStartupNetworkReady();
  void OnStartupMediationReady();
  void OnDirectMediationReady();
};

}  // namespace hunt
