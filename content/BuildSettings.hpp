#pragma once
// BuildSettings: the values a build sets on its scene objects: scene names,
// feature switches before the first remote fetch, advertising unit
// identifiers and service keys, and the built-in level data.
//
//   BuildSettings::Load()                 the build's own file, validated
//   BuildSettings::Parse(text, source)    the same from any text
//
// Every key of the file must be one of the fields below, of the field's
// kind; an error names the file, the key and the reason. Each identifier and
// key can be replaced for a build by an environment variable HUNT_<field>
// (HUNT_ApplovinSDKKey=...). Identifiers and keys are never written to logs
// or the transcript in the clear.

#include <string>
#include <string_view>

#include "services/analytics/LevelData.hpp"

namespace hunt::content {

struct BuildSettings {
  std::string SplashSceneName = "Startup";
  std::string MainMenuSceneName = "MainMenu";

  bool EnableByteBrew = true;
  bool EnableBannerOnInit = false;
  bool isChildDirected = false;
  bool EnableLogs = true;
  bool EnableInAppReview = true;
  bool areIntertitialsAdmob = false;
  bool areRewardedAdmob = false;
  bool isRVInterAdmob = false;
  bool isBannerCollapseable = false;
  bool EnableAdBreak = false;
  bool byPassCutomRateUsDialog = false;

  // Network provider units, mediation units and key, attribution key and app id.
  std::string AdmobOpenAdID, AdmobBannerID, AdmobBigBannerID, AdmobInterID, AdmobRVideoID, AdmobRVInterID;
  std::string ApplovinSDKKey, ApplovinOpenAdID, ApplovinBannerUnitID, ApplovinBigBannerUnitID;
  std::string ApplovoinInterestitialUnitID, ApplovoinInterestitialUnitID_WO_GB, ApplovoinRewardedVideoUnitID;
  std::string AppsFlyerDevKey, ItunesID;
  // The network provider's public test units, used in test mode.
  std::string TestAdmobBannerID, TestAdmobBigBannerID, TestAdmobOpenAdID, TestAdmobInterID, TestAdmobRVideoID,
      TestAdmobRVInterID;

  LevelData Default_LevelData;

  static BuildSettings Load();
  static BuildSettings Parse(std::string_view text, std::string_view source);

  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("SplashSceneName", s.SplashSceneName);
    v("MainMenuSceneName", s.MainMenuSceneName);
    v("EnableByteBrew", s.EnableByteBrew);
    v("EnableBannerOnInit", s.EnableBannerOnInit);
    v("isChildDirected", s.isChildDirected);
    v("EnableLogs", s.EnableLogs);
    v("EnableInAppReview", s.EnableInAppReview);
    v("areIntertitialsAdmob", s.areIntertitialsAdmob);
    v("areRewardedAdmob", s.areRewardedAdmob);
    v("isRVInterAdmob", s.isRVInterAdmob);
    v("isBannerCollapseable", s.isBannerCollapseable);
    v("EnableAdBreak", s.EnableAdBreak);
    v("byPassCutomRateUsDialog", s.byPassCutomRateUsDialog);
    Identifiers(s, v);
    v("Default_LevelData", s.Default_LevelData);
  }
  // The identifiers and keys alone (the environment may replace each).
  template <class Self, class Visit>
  static void Identifiers(Self& s, Visit& v) {
    v("AdmobOpenAdID", s.AdmobOpenAdID);
    v("AdmobBannerID", s.AdmobBannerID);
    v("AdmobBigBannerID", s.AdmobBigBannerID);
    v("AdmobInterID", s.AdmobInterID);
    v("AdmobRVideoID", s.AdmobRVideoID);
    v("AdmobRVInterID", s.AdmobRVInterID);
    v("ApplovinSDKKey", s.ApplovinSDKKey);
    v("ApplovinOpenAdID", s.ApplovinOpenAdID);
    v("ApplovinBannerUnitID", s.ApplovinBannerUnitID);
    v("ApplovinBigBannerUnitID", s.ApplovinBigBannerUnitID);
    v("ApplovoinInterestitialUnitID", s.ApplovoinInterestitialUnitID);
    v("ApplovoinInterestitialUnitID_WO_GB", s.ApplovoinInterestitialUnitID_WO_GB);
    v("ApplovoinRewardedVideoUnitID", s.ApplovoinRewardedVideoUnitID);
    v("AppsFlyerDevKey", s.AppsFlyerDevKey);
    v("ItunesID", s.ItunesID);
    v("TestAdmobBannerID", s.TestAdmobBannerID);
    v("TestAdmobBigBannerID", s.TestAdmobBigBannerID);
    v("TestAdmobOpenAdID", s.TestAdmobOpenAdID);
    v("TestAdmobInterID", s.TestAdmobInterID);
    v("TestAdmobRVideoID", s.TestAdmobRVideoID);
    v("TestAdmobRVInterID", s.TestAdmobRVInterID);
  }
};

}  // namespace hunt::content
