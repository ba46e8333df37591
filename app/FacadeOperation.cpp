/*
 * Holds a fixed table through which a text script drives the Zentavo facade. Each entry pairs a
 * parameter list, which tells the caller what to parse, with a lambda that picks the parsed values
 * by index and calls one facade method. Only position ties the two halves together, so a parameter
 * added, dropped or moved in the list must be matched by the indexes in the lambda. The table is
 * built on first use and never changes, so lookup can hand out plain pointers; the name list and
 * the transcript form are derived from the same entries.
 */
#include "app/FacadeOperation.hpp"

#include "services/facade/Zentavo.hpp"

namespace hunt::app {
namespace {

using Args = std::vector<CallArg>;
using CallbackFor = FacadeOperation::CallbackFor;
using Kind = CallParam::Kind;

// These readers do no bounds check, and std::get throws std::bad_variant_access if the argument
// holds another type. The caller must therefore pass one value of the right kind for each
// parameter. The returned reference points into the argument vector.
const std::string& Text(const Args& a, size_t i) { return std::get<std::string>(a[i]); }
int Int(const Args& a, size_t i) { return std::get<int>(a[i]); }
bool Bool(const Args& a, size_t i) { return std::get<bool>(a[i]); }
template <class E>
E Choice(const Args& a, size_t i) {
  // The index is cast without a range check, so the order of the name list alone makes it the
  // right enumerator: "TopRight" in kNetworkPositions arrives as 3.
  return static_cast<E>(std::get<int>(a[i]));
}

// Overloads of the readers above: given a name they describe a parameter, given arguments and an
// index they read one. The name is kept as a view, so it must outlive the table, as a string
// literal does.
CallParam Text(std::string_view name) { return {name, Kind::Text, {}}; }
CallParam Int(std::string_view name) { return {name, Kind::Int, {}}; }
CallParam Bool(std::string_view name) { return {name, Kind::Bool, {}}; }
// The list is taken by value, so each parameter owns its copy of the vector, while the names in it
// stay views of the literals.
CallParam Choice(std::string_view name, std::vector<std::string_view> choices) {
  return {name, Kind::Choice, std::move(choices)};
}

// The facade's enumerations, by name in the order of their values.
const std::vector<std::string_view> kNetworkPositions = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                                         "BottomLeft", "BottomRight", "Center"};
// The same name can stand for another number here: "TopLeft" is 0 in this list but 2 in
// kNetworkPositions, so the two lists can't be swapped.
const std::vector<std::string_view> kMediationPositions = {"TopLeft",    "TopCenter",    "TopRight",
                                                           "Centered",   "CenterLeft",   "CenterRight",
                                                           "BottomLeft", "BottomCenter", "BottomRight"};
// BannerSize relies on "Banner" staying at index 0.
const std::vector<std::string_view> kBannerSizes = {"Banner", "MediumRectangle"};
const std::vector<std::string_view> kLevelStatuses = {"LevelStart", "LevelFailed", "LevelComplete",
                                                      "LevelSkip"};
const std::vector<std::string_view> kLevelTypes = {"Classic", "Boss",  "Multiplayer", "Challenge", "MetaGame",
                                                   "Puzzle",  "Mode1", "Mode2",       "Mode3"};
const std::vector<std::string_view> kFailReasons = {"NotApplicable", "OutOfTime", "OutOfMoves",  "Collided",
                                                    "OutOfHealth",   "Points",    "AnimalEscape"};
const std::vector<std::string_view> kPowerUps = {"PowerUp1", "PowerUp2", "PowerUp3", "PowerUp4", "PowerUp5",
                                                 "PowerUp6", "PowerUp7", "PowerUp8", "PowerUp9", "PowerUp10"};

// The size comes from factory functions, so the index is compared instead of cast: 0 gives Banner,
// any other value MediumRectangle. A third name in kBannerSizes would need its own branch here.
AdSize BannerSize(const Args& a, size_t i) {
  return Int(a, i) == 0 ? AdSize::Banner() : AdSize::MediumRectangle();
}

// An operation without an answer.
template <class F>
auto Void(F f) {
  // The wrapper holds its own copy of f, since it lives on in the table. The return type is
  // spelled out so that nullptr turns into a JSON null and the lambda fits invoke.
  return [f](Zentavo& z, const Args& a, const CallbackFor& cb) -> Json {
    f(z, a, cb);
    return nullptr;
  };
}

// The static local gives one table per process, so entry addresses stay put. Building it copies
// the choice lists above, which are set up at program start, so it must not be called from another
// file's static initializer.
const std::vector<FacadeOperation>& Operations() {
  static const std::vector<FacadeOperation> kOperations = {
      // ---- start-up ----
      {"initZentavo",
       {Choice("AdmobBannerPosition", kNetworkPositions), Choice("bannerPosition", kMediationPositions),
        Bool("isDefaultBannerAdaptive")},
       {},
       Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         // Script words "Bottom BottomCenter true" arrive as 1, 7 and true, and are read here in
         // that order.
         z.initZentavo(Choice<NetworkBannerPosition>(a, 0), Choice<MediationBannerPosition>(a, 1),
                       Bool(a, 2));
       })},
      // ---- interstitials ----
      {"ShowInterestitial",
       {Text("placeHolderName")},
       {"interAdClosed"},
       [](Zentavo& z, const Args& a, const CallbackFor& cb) -> Json {
         // The callable is asked for by the same string that the entry lists under callbacks; the
         // two must stay equal. What the facade returns becomes the script's answer.
         return z.ShowInterestitial(Text(a, 0), cb("interAdClosed"));
       }},
      {"ShowInterestitial_WO_GB",
       {Text("placeHolderName")},
       {"interAdClosed"},
       [](Zentavo& z, const Args& a, const CallbackFor& cb) -> Json {
         return z.ShowInterestitial_WO_GB(Text(a, 0), cb("interAdClosed"));
       }},
      {"canShowInterBecauseOfTimeCheck",
       {},
       {},
       [](Zentavo& z, const Args&, const CallbackFor&) -> Json {
         return z.canShowInterBecauseOfTimeCheck();
       }},
      // ---- rewarded ----
      {"showRewardedVideoAds",
       {Text("placeHolderName")},
       {"rewardedAdCompleted", "rewardedFailedCallback"},
       Void([](Zentavo& z, const Args& a, const CallbackFor& cb) {
         // Both cb calls are arguments of one call, and C++ does not fix which runs first, so
         // callbackFor has to go by the name it is given, not by the order of requests.
         z.showRewardedVideoAds(Text(a, 0), cb("rewardedAdCompleted"), cb("rewardedFailedCallback"));
       })},
      {"showRVInter",
       {Text("placeHolderName")},
       {"rewardedAdCompleted", "rewardedFailedCallback"},
       Void([](Zentavo& z, const Args& a, const CallbackFor& cb) {
         z.showRVInter(Text(a, 0), cb("rewardedAdCompleted"), cb("rewardedFailedCallback"));
       })},
      {"enabelRVInterAds", {}, {}, Void([](Zentavo& z, const Args&, const CallbackFor&) {
         z.enabelRVInterAds();
       })},
      // ---- banners ----
      {"ShowBanner",
       {Text("BannerAdPlaceholderName"), Choice("AdmobAdsize", kBannerSizes),
        Choice("AdmobAdPosition", kNetworkPositions), Choice("bannerPosition", kMediationPositions),
        Bool("collapsableBanner"), Bool("adaptiveBanner")},
       {},
       Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         z.ShowBanner(Text(a, 0), BannerSize(a, 1), Choice<NetworkBannerPosition>(a, 2),
                      Choice<MediationBannerPosition>(a, 3), Bool(a, 4), Bool(a, 5));
       })},
      {"showBigBanner",
       {Text("BannerAdPlaceholderName"), Choice("AdmobAdPosition", kNetworkPositions),
        Choice("bannerPosition", kMediationPositions)},
       {},
       Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         // With no size parameter, the two positions sit at 1 and 2 here, not at 2 and 3 as in
         // ShowBanner.
         z.showBigBanner(Text(a, 0), Choice<NetworkBannerPosition>(a, 1),
                         Choice<MediationBannerPosition>(a, 2));
       })},
      {"hideBanner", {}, {}, Void([](Zentavo& z, const Args&, const CallbackFor&) { z.hideBanner(); })},
      {"hideBigBanner", {}, {}, Void([](Zentavo& z, const Args&, const CallbackFor&) { z.hideBigBanner(); })},
      // ---- availability ----
      {"isInterestitialAvailable",
       {},
       {},
       [](Zentavo& z, const Args&, const CallbackFor&) -> Json { return z.isInterestitialAvailable(); }},
      {"isInterestitialAvailable_WO_GB",
       {},
       {},
       [](Zentavo& z, const Args&, const CallbackFor&) -> Json {
         return z.isInterestitialAvailable_WO_GB();
       }},
      {"isRewardedVideoAvailable",
       {},
       {},
       [](Zentavo& z, const Args&, const CallbackFor&) -> Json { return z.isRewardedVideoAvailable(); }},
      {"isRewardedInterestitialAvailble",
       {},
       {},
       [](Zentavo& z, const Args&, const CallbackFor&) -> Json {
         return z.isRewardedInterestitialAvailble();
       }},
      // ---- ad break ----
      {"setAdBreakCallBack",
       {Bool("runOnlyOnce")},
       {"YourAdBreakFuntion"},
       Void([](Zentavo& z, const Args& a, const CallbackFor& cb) {
         // The facade takes the callback first, but callbacks are not script arguments, so the
         // flag is still index 0.
         z.setAdBreakCallBack(cb("YourAdBreakFuntion"), Bool(a, 0));
       })},
      {"stopAdBreakLogic", {}, {}, Void([](Zentavo& z, const Args&, const CallbackFor&) {
         z.stopAdBreakLogic();
       })},
      // ---- analytics ----
      {"logEvent", {Text("eventName")}, {}, Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         z.logEvent(Text(a, 0));
       })},
      {"logEventWithStringValueParameter",
       {Text("eventName"), Text("parameterName"), Text("parameterValue")},
       {},
       Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         z.logEventWithStringValueParameter(Text(a, 0), Text(a, 1), Text(a, 2));
       })},
      {"logEventWithIntValueParameter",
       {Text("eventName"), Text("parameterName"), Int("parameterValue")},
       {},
       Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         z.logEventWithIntValueParameter(Text(a, 0), Text(a, 1), Int(a, 2));
       })},
      {"logLevelProgression",
       {Choice("levelStatus", kLevelStatuses), Choice("levelType", kLevelTypes), Int("LevelNumber"),
        Choice("levelFailReason", kFailReasons)},
       {},
       Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         // "LevelFailed Boss 12 OutOfMoves" arrives as 1, 1, 12, 2. The reason is a parameter like
         // the others, so a completed level passes one too, for which the list offers
         // "NotApplicable".
         z.logLevelProgression(Choice<Zentavo::LevelStatus>(a, 0), Choice<Zentavo::LevelType>(a, 1),
                               Int(a, 2), Choice<Zentavo::LevelFailReason>(a, 3));
       })},
      {"logPowerUpUsage",
       {Choice("PowerUpNameStanderdized", kPowerUps), Text("powerUpNameAsPerGame")},
       {},
       Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         // The index is one less than the number in the name: "PowerUp1" is 0 and "PowerUp10" is
         // 9.
         z.logPowerUpUsage(Choice<Zentavo::PowerUpNames>(a, 0), Text(a, 1));
       })},
      {"log", {Text("msg")}, {}, Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         z.log(Text(a, 0));
       })},
      // ---- rating, dialogs, toasts ----
      {"ShowRateUsDialog",
       {Int("currentGameLevel")},
       {},
       [](Zentavo& z, const Args& a, const CallbackFor&) -> Json { return z.ShowRateUsDialog(Int(a, 0)); }},
      {"setUserReviewValue", {Int("value")}, {}, Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         z.setUserReviewValue(Int(a, 0));
       })},
      {"openReviewDialogByGoogle", {}, {}, Void([](Zentavo& z, const Args&, const CallbackFor&) {
         z.openReviewDialogByGoogle();
       })},
      {"disableNoInternetDialog", {}, {}, Void([](Zentavo& z, const Args&, const CallbackFor&) {
         z.disableNoInternetDialog();
       })},
      {"_ShowAndroidToastMessage",
       {Text("message")},
       {},
       Void([](Zentavo& z, const Args& a, const CallbackFor&) { z._ShowAndroidToastMessage(Text(a, 0)); })},
      // ---- app-open suspension, tracking authorization ----
      {"pauseOpenAdsTemporarily", {}, {}, Void([](Zentavo& z, const Args&, const CallbackFor&) {
         z.pauseOpenAdsTemporarily();
       })},
      {"enableOpenAdsWhichWereTemporarilyPaused",
       {},
       {},
       Void(
           [](Zentavo& z, const Args&, const CallbackFor&) { z.enableOpenAdsWhichWereTemporarilyPaused(); })},
      {"ATTStatusRecieved", {Int("status")}, {}, Void([](Zentavo& z, const Args& a, const CallbackFor&) {
         z.ATTStatusRecieved(Int(a, 0));
       })},
  };
  return kOperations;
}

}  // namespace

// Case counts: "showBigBanner" is found, "showBanner" is not. The pointer stays valid for as long
// as the table does, so callers may keep it.
const FacadeOperation* FindFacadeOperation(std::string_view name) {
  for (const FacadeOperation& o : Operations()) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

const std::string& FacadeOperationNames() {
  // The lambda runs once, on the first call; later calls return the same string.
  static const std::string kNames = [] {
    std::string names;
    // The separator is empty only while names is, so the text starts "initZentavo,
    // ShowInterestitial" with no leading comma.
    for (const FacadeOperation& o : Operations()) names += (names.empty() ? "" : ", ") + std::string(o.name);
    return names;
  }();
  return kNames;
}

Json ArgsJson(const FacadeOperation& operation, const std::vector<CallArg>& args) {
  Json out = Json::array();
  // Stops at the shorter of the two lists, so surplus arguments are left out and missing ones just
  // shorten the array.
  for (size_t i = 0; i < args.size() && i < operation.params.size(); ++i) {
    const CallParam& p = operation.params[i];
    // The kind has to decide, because a choice and a whole number are both held as int. For
    // showBigBanner, "home", 1, 7 becomes ["home","Bottom","BottomCenter"]. The index must lie
    // within the choices.
    if (p.kind == Kind::Choice) {
      out.push_back(std::string(p.choices[static_cast<size_t>(std::get<int>(args[i]))]));
    } else {
      // Pushes the value with the type it holds, so numbers and booleans are not turned into text.
      std::visit([&](const auto& v) { out.push_back(v); }, args[i]);
    }
  }
  return out;
}

}  // namespace hunt::app
