/*
 * Plays an attribution service whose calls are mostly just recorded, while a few also send a
 * simulated request. Each public call goes through sim_.Run, so the flags, the listener and the
 * handler list are used on the main thread only. A request goes from SendRequest, which notes the
 * connection state, through a timer to Answer, which records the response and hands it to the
 * handlers. Init has to come before Start, and Start before tokens or ad revenue, for those calls
 * to send anything.
 */
#include "platform/sim/attribution/SimAttribution.hpp"

#include <utility>

#include "platform/engine/text/TextFormat.hpp"

namespace hunt {

SimAttribution::SimAttribution(const SimContext& ctx, const Profile::Attribution& profile)
    : sim_(ctx), profile_(profile) {}

// The lambda is mutable so that the record it owns can be moved on into Record rather than copied.
void SimAttribution::Call(Json record) {
  sim_.Run([this, record = std::move(record)]() mutable { sim_.Record("attribution", std::move(record)); });
}

// -- Service

void SimAttribution::SetDebug(bool on) { Call(Json{{"call", "debug"}, {"value", on}}); }

// The strings are captured by value because the work may run in a later frame, when the caller's
// references are gone.
void SimAttribution::Init(const std::string& devKey, const std::string& appId, ConversionListener listener) {
  sim_.Run([this, devKey, appId, listener = std::move(listener)]() mutable {
    sim_.Record("attribution",
                Json{{"call", "init"}, {"dev_key", sim_.Masked(devKey)}, {"app_id", sim_.Masked(appId)}});
    // A second Init replaces the listener. A launch answer still on its way then goes to the new
    // one, since Answer reads listener_ when it runs.
    listener_ = std::move(listener);
    initialized_ = true;
  });
}

void SimAttribution::Start() {
  sim_.Run([this] {
    sim_.Record("attribution", Json{{"call", "start"}});
    // A Start before Init leaves started_ false, so a Start after Init can still send the launch
    // request.
    if (!initialized_ || started_) return;
    // Set when the launch is sent, not when it is answered: ad revenue logged right after Start
    // sends its own request at once.
    started_ = true;
    SendRequest("launch");
  });
}

void SimAttribution::OnRequestResponse(std::function<void(int, const std::string&)> handler) {
  sim_.Run([this, handler = std::move(handler)]() mutable {
    sim_.Record("attribution", Json{{"call", "response_listener"}});
    // Handlers add up and none is removed. An empty one is accepted here and skipped in Answer.
    handlers_.push_back(std::move(handler));
  });
}

void SimAttribution::UpdateUninstallToken(const std::string& token) {
  sim_.Run([this, token] {
    sim_.Record("attribution", Json{{"call", "uninstall_token"}, {"token", sim_.Masked(token)}});
    // The token is not kept, so one given before Start is recorded but not sent later.
    if (started_) SendRequest("uninstall_token");
  });
}

void SimAttribution::Log(const std::string& method, const std::string& message) {
  Call(Json{{"call", "log"}, {"method", method}, {"message", message}});
}

// `request` is held as a bare pointer until the answer is due, so pass a string literal.
void SimAttribution::SendRequest(const char* request) {
  const bool onlineAtRequest = sim_.online();
  sim_.After(kResponseDelay, [this, request, onlineAtRequest] { Answer(request, onlineAtRequest); });
}

void SimAttribution::Answer(const char* request, bool onlineAtRequest) {
  const bool reached = onlineAtRequest && sim_.online();
  const int code = reached ? profile_.responseCode : kNoConnectionCode;
  const std::string description = reached ? "" : "no network connection";
  sim_.Record(
      "attribution",
      Json{{"call", "response"}, {"request", request}, {"status_code", code}, {"description", description}});
  // The list is copied, so a handler that registers another one while being called does not
  // disturb this loop.
  sim_.Deliver([handlers = handlers_, code, description] {
    for (const auto& handler : handlers)
      if (handler) handler(code, description);
  });
  // Compared as text, since comparing the two pointers would not be reliable.
  if (std::string_view(request) != "launch") return;

  // For example, 204 succeeds, 404 fails with "status code 404", and kNoConnectionCode (-1) fails
  // with the description.
  const bool success = code >= 200 && code < 300;
  sim_.Record("attribution", Json{{"call", "conversion"}, {"result", success ? "success" : "fail"}});
  if (success) {
    sim_.Deliver([on = listener_.onConversionDataSuccess] {
      if (on) on(kConversionData);
    });
  } else {
    sim_.Deliver([on = listener_.onConversionDataFail,
                  error = reached ? "status code " + ToString(code) : description] {
      if (on) on(error);
    });
  }
}

// -- Ad-revenue connector

void SimAttribution::AdRevenueStart() { Call(Json{{"call", "ad_revenue_start"}}); }

void SimAttribution::AdRevenueSetDebug(bool on) { Call(Json{{"call", "ad_revenue_debug"}, {"value", on}}); }

void SimAttribution::LogAdRevenue(const AdRevenue& revenue) {
  Json params = Json::array();
  for (const auto& [key, value] : revenue.extras) params.push_back(Json::array({key, value}));
  // The whole record is built here, before Run, so nothing refers to the caller's `revenue` when
  // the work runs later.
  sim_.Run([this, record = Json{{"call", "ad_revenue"},
                                {"network", revenue.network},
                                {"network_type", AdRevenueSourceName(revenue.source)},
                                {"amount", revenue.amount},
                                {"currency", revenue.currency},
                                {"params", std::move(params)}}]() mutable {
    sim_.Record("attribution", std::move(record));
    if (started_) SendRequest("ad_revenue");
  });
}

// -- Purchase connector

void SimAttribution::PurchaseConnectorInit(PurchaseStore store) {
  Call(Json{{"call", "purchase_connector"}, {"op", "init"}, {"store", PurchaseStoreName(store)}});
}

void SimAttribution::PurchaseConnectorSetSandbox(bool on) {
  Call(Json{{"call", "purchase_connector"}, {"op", "sandbox"}, {"value", on}});
}

void SimAttribution::PurchaseConnectorSetAutoLog(const std::vector<AutoLogPurchase>& options) {
  // Starts as an array so that an empty option list is recorded as [] and not as null.
  Json names = Json::array();
  for (AutoLogPurchase option : options) names.push_back(AutoLogPurchaseName(option));
  Call(Json{{"call", "purchase_connector"}, {"op", "auto_log"}, {"options", std::move(names)}});
}

void SimAttribution::PurchaseConnectorBuild() { Call(Json{{"call", "purchase_connector"}, {"op", "build"}}); }

}  // namespace hunt
