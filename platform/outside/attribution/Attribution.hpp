#pragma once
// Attribution: the attribution service as the program sees it, with its
// ad-revenue and purchase connectors. The services layer programs against
// this interface only; SimAttribution plays it in headless runs.
//
//   -- Service
//   SetDebug(on)                              verbose service logging
//   Init(devKey, appId, listener)             configures the service; the listener
//                                             hears about conversion data
//   Start()                                   starts it (sends the launch request)
//   OnRequestResponse(handler)                handler(statusCode, description) after
//                                             each request the service sends
//   UpdateUninstallToken(token)               the messaging token, for uninstall measurement
//   Log(method, message)                      a line in the service's own log
//   -- Ad-revenue connector
//   AdRevenueStart()                          no extra revenue types
//   AdRevenueSetDebug(on)
//   LogAdRevenue(revenue)                     one paid ad: network, source, amount, currency, extras
//   -- Purchase connector
//   PurchaseConnectorInit(store)
//   PurchaseConnectorSetSandbox(on)
//   PurchaseConnectorSetAutoLog(options)      purchase kinds logged without a call
//   PurchaseConnectorBuild()
//
// Threading: callbacks may arrive on the service's own thread; every
// operation may be called from any thread.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hunt {

// The four operations of a conversion-data listener; empty ones are skipped.
// Each receives the service's data or error as text (data: a JSON object).
struct ConversionListener {
  std::function<void(const std::string& conversionData)> onConversionDataSuccess;
  std::function<void(const std::string& error)> onConversionDataFail;
  std::function<void(const std::string& attributionData)> onAppOpenAttribution;
  std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

// Who mediated a paid ad.
enum class AdRevenueSource { NetworkProvider, MediationProvider };
const char* AdRevenueSourceName(AdRevenueSource source);  // "network_provider", "mediation_provider"

struct AdRevenue {
  std::string network;  // the ad network's name
  AdRevenueSource source = AdRevenueSource::NetworkProvider;
  double amount = 0;
  std::string currency = "USD";
  std::vector<std::pair<std::string, std::string>> extras;  // in the order given
};

enum class PurchaseStore { PlatformStore };  // the device platform's own store
enum class AutoLogPurchase { AutoRenewableSubscriptions, InAppPurchases };
const char* PurchaseStoreName(PurchaseStore store);       // "platform_store"
const char* AutoLogPurchaseName(AutoLogPurchase option);  // "subscriptions", "in_app_purchases"

class Attribution {
 public:
  virtual ~Attribution() = default;

  // -- Service
  virtual void SetDebug(bool on) = 0;
  virtual void Init(const std::string& devKey, const std::string& appId, ConversionListener listener) = 0;
  virtual void Start() = 0;
  virtual void OnRequestResponse(
      std::function<void(int statusCode, const std::string& description)> handler) = 0;
  virtual void UpdateUninstallToken(const std::string& token) = 0;
  virtual void Log(const std::string& method, const std::string& message) = 0;

  // -- Ad-revenue connector
  virtual void AdRevenueStart() = 0;
  virtual void AdRevenueSetDebug(bool on) = 0;
  virtual void LogAdRevenue(const AdRevenue& revenue) = 0;

  // -- Purchase connector
  virtual void PurchaseConnectorInit(PurchaseStore store) = 0;
  virtual void PurchaseConnectorSetSandbox(bool on) = 0;
  virtual void PurchaseConnectorSetAutoLog(const std::vector<AutoLogPurchase>& options) = 0;
  virtual void PurchaseConnectorBuild() = 0;
};

}  // namespace hunt
