/*
 * Connects the game to the attribution service in both directions. initAppsFlyer configures and
 * starts the service, and only then do the two revenue methods pass paid ads on; until that point
 * Refuses turns them away with a log line. Answers from the service come back through callbacks
 * moved to the main thread, each holding a Ref to the component, and end up mostly as log entries.
 */
#include "services/analytics/Zentavo_AppsFlyer.hpp"

#include <map>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/text/Json.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/facade/FacadeLog.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

// Without a facade this is false, so the service would start with debug and sandbox off.
bool TestMode() {
  Zentavo* z = Zentavo::Instance();
  return z && z->isTestModeEnabled;
}

}  // namespace

// Returns a reference so callers need no null check. Awake never runs on the bare instance, so its
// ObjAddedToScene stays false, which is what makes initAppsFlyer and Refuses turn calls away.
Zentavo_AppsFlyer& Zentavo_AppsFlyer::Instance() {
  if (_Instance) return *_Instance;
  // A bare instance on no scene object: it refuses every report. It lives as
  // long as the process, like the recorded instance would.
  static Zentavo_AppsFlyer bare;
  return bare;
}

void Zentavo_AppsFlyer::Awake() {
  // Unlike a first-one-wins singleton, the last component to wake becomes the one that reports go
  // through.
  _Instance = this;
  ObjAddedToScene = true;
  // The object must survive scene changes, because AppsFlyerInit_Sent and the target of the
  // registered callbacks live on it.
  DontDestroyOnLoad(&gameObject());
}

void Zentavo_AppsFlyer::Update() {
  // A true callbackNotSet stops registration, so the response callback is set at most once by this
  // method, on the first Update that finds the flag false.
  if (callbackNotSet) return;
  callbackNotSet = true;
  outside::AttributionSdk().OnRequestResponse(OnMainThread<int, const std::string&>(
      [self = Ref<Zentavo_AppsFlyer>(this)](int code, const std::string&) {
        if (self) self->AppsFlyerOnRequestResponse(code);
      }));
}

void Zentavo_AppsFlyer::initAppsFlyer(bool firebaseAvailable) {
  if (!ObjAddedToScene) {
    FacadeLog("AppsFlyer Obj is Not Added to Scene.");
    return;
  }
  callbackNotSet = true;
  Attribution& service = outside::AttributionSdk();
  const bool test = TestMode();
  // Shared by all the callbacks below; each tests it on arrival, since the component may be
  // destroyed before the service answers.
  const Ref<Zentavo_AppsFlyer> self = this;
  ConversionListener listener;
  listener.onConversionDataSuccess = OnMainThread<const std::string&>([self](const std::string& d) {
    if (self) self->onConversionDataSuccess(d);
  });
  listener.onConversionDataFail = OnMainThread<const std::string&>([self](const std::string& e) {
    if (self) self->onConversionDataFail(e);
  });
  listener.onAppOpenAttribution = OnMainThread<const std::string&>([self](const std::string& d) {
    if (self) self->onAppOpenAttribution(d);
  });
  listener.onAppOpenAttributionFailure = OnMainThread<const std::string&>([self](const std::string& e) {
    if (self) self->onAppOpenAttributionFailure(e);
  });
  // Debug mode is set before Init and Start so that it covers the start-up itself.
  service.SetDebug(test);
  service.Init(AppsFlyerDevKey, ItunesID, std::move(listener));
  service.Start();
  service.AdRevenueStart();
  service.AdRevenueSetDebug(test);
  // The connector is assembled in steps: store, sandbox mode and the purchase kinds to log are all
  // given before Build completes it.
  service.PurchaseConnectorInit(PurchaseStore::PlatformStore);
  service.PurchaseConnectorSetSandbox(test);
  service.PurchaseConnectorSetAutoLog(
      {AutoLogPurchase::AutoRenewableSubscriptions, AutoLogPurchase::InAppPurchases});
  service.PurchaseConnectorBuild();
  if (firebaseAvailable) {
    outside::AnalyticsSdk().OnTokenReceived(
        OnMainThread<const std::string&>([self](const std::string& token) {
          if (self) self->OnTokenReceived(token);
        }));
  }
  // Set last, so Refuses lets revenue through only after the start calls were made. It does not
  // mean that the service has answered.
  AppsFlyerInit_Sent = true;
}

// True tells the caller to drop its report. Nothing is queued, so revenue tracked before
// initAppsFlyer is not sent later.
bool Zentavo_AppsFlyer::Refuses() {
  if (AppsFlyerInit_Sent && ObjAddedToScene) return false;
  FacadeLog("Either AppsFlyer SDK is not Inited or AppsFlyer Zentavo Obj is Not Placed in Scene");
  return true;
}

void Zentavo_AppsFlyer::trackAdmobRevenue(const AdValue& adValue, const std::string& adType) {
  if (Refuses()) return;
  AdRevenue revenue;
  revenue.network = "Admob";
  revenue.source = AdRevenueSource::NetworkProvider;
  // The ad value counts millionths of a currency unit: 2500000 micros become 2.5. The division is
  // in float, so fractions are kept.
  revenue.amount = static_cast<float>(adValue.valueMicros) / 1000000.0f;
  revenue.currency = adValue.currencyCode;
  revenue.extras = {{"ad_type", adType}};
  outside::AttributionSdk().LogAdRevenue(revenue);
}

void Zentavo_AppsFlyer::trackMaxRevenue(const MediationAdInfo& info) {
  if (Refuses()) return;
  FacadeLog("START.......AF,Rev," + ToString(info.revenue));
  AdRevenue revenue;
  revenue.network = info.networkName;
  revenue.source = AdRevenueSource::MediationProvider;
  revenue.amount = info.revenue;
  // The amount goes out unconverted with a fixed currency, whereas trackAdmobRevenue takes the
  // currency from the ad value.
  revenue.currency = "USD";
  revenue.extras = {{"ad_unit", info.adUnitIdentifier}, {"ad_type", info.adFormat}};
  outside::AttributionSdk().LogAdRevenue(revenue);
}

// Has no Refuses check; initAppsFlyer registers this callback after it has started the service.
void Zentavo_AppsFlyer::OnTokenReceived(const std::string& token) {
  outside::AttributionSdk().UpdateUninstallToken(token);
}

void Zentavo_AppsFlyer::AppsFlyerOnRequestResponse(int statusCode) {
  outside::AttributionSdk().Log("AppsFlyerOnRequestResponse", " status code " + ToString(statusCode));
  FacadeLog("AppsFlyerOnRequestResponse status code " + ToString(statusCode));
}

void Zentavo_AppsFlyer::onConversionDataSuccess(const std::string& conversionData) {
  outside::AttributionSdk().Log("onConversionDataSuccess", conversionData);
  // Parsed as the service sends it; nothing reads the values further.
  std::map<std::string, std::string> values;
  // Strings are copied without quotes and other values as JSON text, so {"a":"x","b":true} gives a
  // = x and b = true. JSON that is not an object leaves the map empty, and malformed text is
  // swallowed here after the raw data was logged above.
  try {
    const Json json = ParseJson(conversionData, "conversion data");
    if (json.is_object())
      for (const auto& [k, v] : json.items()) values[k] = v.is_string() ? v.get<std::string>() : DumpJson(v);
  } catch (const JsonError&) {
  }
}

void Zentavo_AppsFlyer::onConversionDataFail(const std::string& error) {
  outside::AttributionSdk().Log("onConversionDataFail", error);
}

void Zentavo_AppsFlyer::onAppOpenAttribution(const std::string& attributionData) {
  outside::AttributionSdk().Log("onAppOpenAttribution: This method was replaced by UDL. This is a fake call.",
                                attributionData);
}

void Zentavo_AppsFlyer::onAppOpenAttributionFailure(const std::string& error) {
  outside::AttributionSdk().Log(
      "onAppOpenAttributionFailure: This method was replaced by UDL. This is a fake call.", error);
}

}  // namespace hunt
