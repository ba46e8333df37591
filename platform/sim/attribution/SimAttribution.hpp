#pragma once
// SimAttribution: the attribution service of a headless run, played from the
// profile's `attribution` section.
//
//   SimAttribution(ctx, profile.attribution)
//
// Behaviour (real time, on the world's timeline):
//  - Requests: Start() sends the launch request (the first Start after Init
//    only); each LogAdRevenue and UpdateUninstallToken after that sends one
//    more. Calls before the service started send nothing.
//  - Each request answers kResponseDelay later through every request-response
//    handler: the profile's `response_code` with an empty description, or,
//    when the device is offline as the request is sent or as it answers,
//    kNoConnectionCode with "no network connection".
//  - The launch answer is followed by the conversion data: a 2xx code gives
//    onConversionDataSuccess(kConversionData), any other code
//    onConversionDataFail with the answer's description (or "status code N").
//    App-open attribution (deep links) is not simulated: its two listener
//    operations are never called.
//  - Everything else (debug switches, connectors, the service's log) is
//    recorded only.
// Calls made off the main thread take effect on the main thread in the next
// frame.
//
// Records, kind `attribution`, by `call`: debug {value}, init {dev_key,
// app_id} (both masked), start, response_listener, response {request,
// status_code, description}, conversion {result: success | fail},
// uninstall_token {token} (masked), log {method, message}, ad_revenue_start,
// ad_revenue_debug {value}, ad_revenue {network, network_type, amount,
// currency, params}, purchase_connector {op: init | sandbox | auto_log |
// build, and its store / value / options}.

#include <functional>
#include <string>
#include <vector>

#include "platform/outside/attribution/Attribution.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sim/ServiceSim.hpp"

namespace hunt {

class SimAttribution final : public Attribution {
 public:
  static constexpr double kResponseDelay = 0.4;  // s from a request to its answer
  static constexpr int kNoConnectionCode = -1;   // no server answered: never an HTTP code
  static constexpr const char* kConversionData = R"({"status":"Organic","is_first_launch":"true"})";

  SimAttribution(const SimContext& ctx, const Profile::Attribution& profile);

  void SetDebug(bool on) override;
  void Init(const std::string& devKey, const std::string& appId, ConversionListener listener) override;
  void Start() override;
  void OnRequestResponse(
      std::function<void(int statusCode, const std::string& description)> handler) override;
  void UpdateUninstallToken(const std::string& token) override;
  void Log(const std::string& method, const std::string& message) override;
  void AdRevenueStart() override;
  void AdRevenueSetDebug(bool on) override;
  void LogAdRevenue(const AdRevenue& revenue) override;
  void PurchaseConnectorInit(PurchaseStore store) override;
  void PurchaseConnectorSetSandbox(bool on) override;
  void PurchaseConnectorSetAutoLog(const std::vector<AutoLogPurchase>& options) override;
  void PurchaseConnectorBuild() override;

 private:
  using ResponseHandler = std::function<void(int, const std::string&)>;
  void Call(Json record);  // records a call made by the program
  void SendRequest(const char* request);
  void Answer(const char* request, bool onlineAtRequest);

  ServiceSim sim_;
  Profile::Attribution profile_;
  // Main thread only.
  bool initialized_ = false;
  bool started_ = false;
  ConversionListener listener_;
  std::vector<ResponseHandler> handlers_;
};

}  // namespace hunt
