#include "content/StartupScene.hpp"

#include <string>
#include <utility>

#include "content/Sounds.hpp"
#include "content/Widgets.hpp"
#include "game/menus/ATTDialog.hpp"
#include "game/menus/CustomATT.hpp"
#include "game/menus/EmptyStarModel.hpp"
#include "game/menus/Initializer.hpp"
#include "game/menus/NoInternetDialog.hpp"
#include "game/menus/RateUSManager.hpp"
#include "game/menus/RateUsOrientationManager.hpp"
#include "platform/device/Device.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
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
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt::content {
namespace {

// ---- the no-network dialog: two layouts, each with retry and quit ----

GameObject* NoNetworkLayout(const char* name, GameObject& dialog, NoInternetDialog& component, Vector2 size) {
  GameObject* layout = Panel(name, dialog, {0, 0}, size, /*active=*/false);
  Backdrop(*layout);
  Caption(MakeButton("retryBtn", *layout, {-100, -size.y / 2 + 60}), "Retry")
      ->onClick.AddListener(&component, &NoInternetDialog::retry);
  Caption(MakeButton("quitBtn", *layout, {100, -size.y / 2 + 60}), "Quit")
      ->onClick.AddListener(&component, &NoInternetDialog::quite);
  return layout;
}

void BuildNoInternetDialog(GameObject& dialog) {
  auto* component = dialog.AddComponent<NoInternetDialog>();
  component->landscape = NoNetworkLayout("landscape", dialog, *component, {640, 360});
  component->portrait = NoNetworkLayout("portrait", dialog, *component, {360, 640});
}

// ---- the rating dialog: two layouts, each with five empty stars to press,
// five filled stars to show, the lower button with its caption, and close ----

GameObject* RatingLayout(const char* name, GameObject& dialog, Vector2 size) {
  GameObject* layout = Panel(name, dialog, {0, 0}, size, /*active=*/false);
  Backdrop(*layout);
  auto* rating = layout->AddComponent<RateUSManager>();
  rating->parentObj = &dialog;
  constexpr int kStars = 5;
  constexpr float kStarStep = 64;
  for (int i = 0; i < kStars; ++i) {
    const Vector2 at{static_cast<float>(i - 2) * kStarStep, 20};  // a small whole number: exact
    Button* empty = MakeButton("EmptyStar" + ToString(i + 1), *layout, at, {56, 56});
    Picture(empty->gameObject().GetComponent<Image>(), "ring", {1, 0.78f, 0.1f, 1});
    auto* model = empty->gameObject().AddComponent<EmptyStarModel>();
    model->manager = rating;
    model->currentIndex = i + 1;
    GameObject* filled = Panel("filledStars[" + ToString(i) + "]", *layout, at, {56, 56}, /*active=*/false);
    Picture(filled->AddComponent<Image>(), "disc", {1, 0.78f, 0.1f, 1});
    rating->filledStars.emplace_back(filled);
  }
  Button* lower = MakeButton("NotNowBtn", *layout, {0, -size.y / 2 + 60}, {200, 60});
  rating->NotNowBtn = lower;
  Text* caption = Panel("NotNowButtonTxt", lower->gameObject(), {0, 0}, {200, 60})->AddComponent<Text>();
  caption->setText("Not Now");
  caption->setAlignment(TextAnchor::MiddleCenter);
  rating->NotNowButtonTxt = caption;
  rating->CloseBtn =
      Caption(MakeButton("CloseBtn", *layout, {size.x / 2 - 40, size.y / 2 - 40}, {48, 48}), "X");
  return layout;
}

void BuildRateUsDialog(GameObject& dialog) {
  auto* orientation = dialog.AddComponent<RateUsOrientationManager>();
  orientation->LandscapeDialog = RatingLayout("LandscapeDialog", dialog, {640, 360});
  orientation->PortraitDialog = RatingLayout("PortraitDialog", dialog, {360, 640});
}

// ---- the tracking explanation: shown at start-up on an iPhone only, where
// its OK hands the player to the platform's tracking-authorization prompt
// and the prompt's answer to the dialog; an Android build never shows it ----

void BuildTrackingDialogs() {
  const bool iPhone = Device::platform() == "ios";
  GameObject* att = Inactive("ATTDialog");
  auto* dialog = att->AddComponent<ATTDialog>();
  GameObject* custom = Inactive("CustomATT");
  auto* styled = custom->AddComponent<CustomATT>();
  styled->portait = Panel("portait", *custom, {0, 0}, {360, 640}, /*active=*/false);
  styled->landscape = Panel("landscape", *custom, {0, 0}, {640, 360}, /*active=*/false);
  // The prompt is the platform's, asked once; the explanation goes when it is.
  auto askThePlatform = [dialog = Ref<ATTDialog>(dialog), att = Ref<GameObject>(att),
                         custom = Ref<GameObject>(custom)] {
    if (att) att->SetActive(false);
    if (custom) custom->SetActive(false);
    outside::TrackingAuthorizationSdk().RequestAuthorization(OnMainThread<int>([dialog](int status) {
      if (dialog) dialog->AuthorizationTrackingReceived(status);
    }));
  };
  for (auto [name, field] :
       {std::pair{"portrait", &ATTDialog::portrait}, std::pair{"landscape", &ATTDialog::landscape}}) {
    GameObject* layout = Panel(name, *att, {0, 0}, {480, 320}, /*active=*/false);
    Button* ok = Caption(MakeButton("OKBtn", *layout, {0, -100}), "OK");
    ok->onClick.AddListener(dialog, &ATTDialog::OKClicked);
    if (iPhone) ok->onClick.AddListener(askThePlatform);
    dialog->*field = layout;
  }
  if (iPhone) {
    custom->SetActive(true);
    att->SetActive(true);
  }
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
  // The dialogs sit under the facade so that they survive scene loads with
  // it: the facade opens them from the menu and the gameplay scenes.
  GameObject* rateUs = Inactive("RateUsDialog", &facadeObject->transform());
  BuildRateUsDialog(*rateUs);
  facade->RateUsDialog = rateUs;
  GameObject* noNetwork = Inactive("NoInternetDialog", &facadeObject->transform());
  BuildNoInternetDialog(*noNetwork);
  facade->NoInternetDialog = noNetwork;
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

  // Under the facade too: the rating dialog hands good ratings to the store's
  // review flow long after the start-up scene is gone.
  GameObject::Create("GooglePlayReviewManager", &facadeObject->transform())
      ->AddComponent<GooglePlayReviewManager>()
      ->EnableInAppReview = settings.EnableInAppReview;

  // The remote-configuration hooks: the level data's starts last, so its
  // registration is the one that stays.
  GameObject* remote = GameObject::Create("RemoteConfig");
  remote->AddComponent<SetFirebaseDefaults>();
  remote->AddComponent<remoteValues>();
  remote->AddComponent<ByteBrewRemoteConfig>()->Default_LevelData = settings.Default_LevelData;

  // What the player sees while the facade starts; the facade's dialogs stay
  // with it across scenes and are drawn over this.
  GameObject* screen = GameObject::Create("StartupScreen");
  RectTransform::Of(*screen).setSizeDelta({1280, 720});
  screen->AddComponent<Initializer>();
  Backdrop(*screen)->setColor(looks::kSplash);
  Text* title = MakeText("Title", *screen, {0, 60}, {900, 160}, "HUNT");
  title->setColor(looks::kPanel);
  title->setFontSize(72);
  MakeText("Loading", *screen, {0, -200}, {600, 60}, "Loading...")->setColor(looks::kPanel);
  BuildTrackingDialogs();
  BuildSoundManager();
}

}  // namespace hunt::content
