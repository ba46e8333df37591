#include "content/StartupScene.hpp"

#include "game/menus/Initializer.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "services/ads/AdmobBanners.hpp"
#include "services/ads/AdmobOpenAds.hpp"
#include "services/ads/AdmobRVInter.hpp"
#include "services/ads/InterestitialsManager.hpp"
#include "services/ads/MaxBanners.hpp"
#include "services/ads/MaxOpenAds.hpp"
#include "services/ads/RVManager.hpp"
#include "services/analytics/ByteBrewHelper.hpp"
#include "services/analytics/ByteBrewRemoteConfig.hpp"
#include "services/analytics/DataSetter.hpp"
#include "services/analytics/GooglePlayReviewManager.hpp"
#include "services/analytics/SetFirebaseDefaults.hpp"
#include "services/analytics/Zentavo_AppsFlyer.hpp"
#include "services/analytics/remoteValues.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt::content {
namespace {

// An object a component refers to through a field, named after the field.
GameObject* Inactive(const char* name, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->SetActive(false);
  return o;
}

void Configure(Zentavo& z, const BuildSettings& s) {
  z.SplashSceneName = s.SplashSceneName;
  z.MainMenuSceneName = s.MainMenuSceneName;
  z.EnableByteBrew = s.EnableByteBrew;
  z.EnableBannerOnInit = s.EnableBannerOnInit;
  z.isChildDirected = s.isChildDirected;
  z.EnableLogs = s.EnableLogs;
  z.areIntertitialsAdmob = s.areIntertitialsAdmob;
  z.areRewardedAdmob = s.areRewardedAdmob;
  z.isRVInterAdmob = s.isRVInterAdmob;
  z.isBannerCollapseable = s.isBannerCollapseable;
  z.EnableAdBreak = s.EnableAdBreak;
  z.byPassCutomRateUsDialog = s.byPassCutomRateUsDialog;
  z.AdmobOpenAdID = s.AdmobOpenAdID;
  z.AdmobBannerID = s.AdmobBannerID;
  z.AdmobBigBannerID = s.AdmobBigBannerID;
  z.AdmobInterID = s.AdmobInterID;
  z.AdmobRVideoID = s.AdmobRVideoID;
  z.AdmobRVInterID = s.AdmobRVInterID;
  z.ApplovinSDKKey = s.ApplovinSDKKey;
  z.ApplovinOpenAdID = s.ApplovinOpenAdID;
  z.ApplovinBannerUnitID = s.ApplovinBannerUnitID;
  z.ApplovinBigBannerUnitID = s.ApplovinBigBannerUnitID;
  z.ApplovoinInterestitialUnitID = s.ApplovoinInterestitialUnitID;
  z.ApplovoinInterestitialUnitID_WO_GB = s.ApplovoinInterestitialUnitID_WO_GB;
  z.ApplovoinRewardedVideoUnitID = s.ApplovoinRewardedVideoUnitID;
  z.TestAdmobBannerID = s.TestAdmobBannerID;
  z.TestAdmobBigBannerID = s.TestAdmobBigBannerID;
  z.TestAdmobOpenAdID = s.TestAdmobOpenAdID;
  z.TestAdmobInterID = s.TestAdmobInterID;
  z.TestAdmobRVideoID = s.TestAdmobRVideoID;
  z.TestAdmobRVInterID = s.TestAdmobRVInterID;
}

}  // namespace

void BuildStartupScene(const BuildSettings& settings) {
  // The facade first: its creation switches the event-tracking object on.
  GameObject* facadeObject = GameObject::Create("Zentavo");
  Zentavo* facade = facadeObject->AddComponent<Zentavo>();
  Configure(*facade, settings);

  GameObject* tracking = Inactive("ByteBrewHelperObj");
  tracking->AddComponent<ByteBrewHelper>();
  facade->ByteBrewHelperObj = tracking;
  facade->OpenAdBG = Inactive("OpenAdBG", &facadeObject->transform());
  facade->RateUsDialog = Inactive("RateUsDialog");
  facade->NoInternetDialog = Inactive("NoInternetDialog");
  facade->RVInterObj = Inactive("RVInterObj", &facadeObject->transform());
  facade->RVInterObj->AddComponent<AdmobRVInter>();
  // The placement and app-open components beside the facade.
  facadeObject->AddComponent<InterestitialsManager>();
  facadeObject->AddComponent<RVManager>();
  facadeObject->AddComponent<AdmobBanners>();
  facadeObject->AddComponent<MaxBanners>();
  facadeObject->AddComponent<AdmobOpenAds>();
  facadeObject->AddComponent<MaxOpenAds>();

  GameObject::Create("DataSetter")->AddComponent<DataSetter>();

  auto* attribution = GameObject::Create("Zentavo_AppsFlyer")->AddComponent<Zentavo_AppsFlyer>();
  attribution->AppsFlyerDevKey = settings.AppsFlyerDevKey;
  attribution->ItunesID = settings.ItunesID;

  GameObject::Create("GooglePlayReviewManager")->AddComponent<GooglePlayReviewManager>()->EnableInAppReview =
      settings.EnableInAppReview;

  // The remote-configuration hooks: the level data's starts last, so its
  // registration is the one that stays.
  GameObject* remote = GameObject::Create("RemoteConfig");
  remote->AddComponent<SetFirebaseDefaults>();
  remote->AddComponent<remoteValues>();
  remote->AddComponent<ByteBrewRemoteConfig>()->Default_LevelData = settings.Default_LevelData;

  GameObject::Create("StartupScreen")->AddComponent<Initializer>();
}

}  // namespace hunt::content
