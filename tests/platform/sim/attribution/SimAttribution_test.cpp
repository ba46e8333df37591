// The simulated attribution service: the records of its calls, requests and
// their answers per profile and network, the conversion data, and the
// request-response handler from the service's own thread.

#include <gtest/gtest.h>

#include "platform/sim/SimServiceFixture.hpp"
#include "platform/sim/attribution/SimAttribution.hpp"

namespace hunt {
namespace {

using test::SimWorld;

// Gathers what the conversion callbacks report into one ordered list, with a prefix that tells the
// four apart. The functions keep this object's address, so it has to stay in place for as long as
// the service may still call them.
struct Heard {
  std::vector<std::string> lines;
  ConversionListener Listener() {
    // ConversionListener is filled by position: data, data error, app-open data, app-open error.
    // Swapping two of these would still compile, since all four take a string, and would mislabel
    // the lines.
    return {[this](const std::string& d) { lines.push_back("success " + d); },
            [this](const std::string& e) { lines.push_back("fail " + e); },
            [this](const std::string& d) { lines.push_back("open " + d); },
            [this](const std::string& e) { lines.push_back("open fail " + e); }};
  }
};

// The records are compared as one whole list, so a missing, doubled or reordered record fails the
// test. The clock is not advanced, so the answers to Start() and the token update do not appear
// among them.
TEST(SimAttributionTest, RecordsTheStartUpCallsWithTheirArguments) {
  SimWorld world;
  SimAttribution sim(world.context(), {});
  sim.SetDebug(true);
  sim.Init("devkey-secret-123", "id1234567", {});
  sim.Start();
  sim.AdRevenueStart();
  sim.AdRevenueSetDebug(true);
  sim.PurchaseConnectorInit(PurchaseStore::PlatformStore);
  sim.PurchaseConnectorSetSandbox(true);
  sim.PurchaseConnectorSetAutoLog(
      {AutoLogPurchase::AutoRenewableSubscriptions, AutoLogPurchase::InAppPurchases});
  sim.PurchaseConnectorBuild();
  sim.UpdateUninstallToken("sim-token-abcdef");
  sim.Log("OnRequestResponse", " status code 200");

  std::vector<std::string> lines;
  // Taken by value, so dropping a field here leaves the world's records as they were. What remains
  // is compared as text, which makes the order of the keys count as well.
  for (Json r : world.Records("attribution")) {
    r.erase("k");
    lines.push_back(DumpJson(r));
  }
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          R"({"call":"debug","value":true})",
          R"({"call":"init","dev_key":")" + MaskedId("devkey-secret-123") + R"(","app_id":")" +
              MaskedId("id1234567") + R"("})",
          R"({"call":"start"})",
          R"({"call":"ad_revenue_start"})",
          R"({"call":"ad_revenue_debug","value":true})",
          R"({"call":"purchase_connector","op":"init","store":"platform_store"})",
          R"({"call":"purchase_connector","op":"sandbox","value":true})",
          R"({"call":"purchase_connector","op":"auto_log","options":["subscriptions","in_app_purchases"]})",
          R"({"call":"purchase_connector","op":"build"})",
          R"({"call":"uninstall_token","token":")" + MaskedId("sim-token-abcdef") + R"("})",
          R"({"call":"log","method":"OnRequestResponse","message":" status code 200"})",
      }));
  // The expected text above is itself built with MaskedId(), so it would still match if masking
  // returned its input unchanged. This line checks separately that part of the key is really gone.
  EXPECT_EQ(lines[1].find("secret"), std::string::npos);
}

// An answer depends on the network at two moments, when the request is made and when the answer
// falls due. Being offline at either one replaces the profile's status code with
// kNoConnectionCode.
TEST(SimAttributionTest, LaunchAnswerFollowsTheProfileAndTheNetwork) {
  struct Case {
    const char* name;
    int profileCode;
    bool onlineAtRequest;
    bool onlineAtAnswer;
    int code;
    // The text given to the response handler. It is empty for the 500 case too, although the
    // conversion listener then hears "status code 500", so the two expectations are built
    // differently below.
    const char* heard;
  };
  const std::string organic = SimAttribution::kConversionData;
  for (const Case& c :
       {Case{"ok", 200, true, true, 200, ""}, Case{"server error", 500, true, true, 500, ""},
        Case{"offline", 200, false, true, SimAttribution::kNoConnectionCode, "no network connection"},
        Case{"lost", 200, true, false, SimAttribution::kNoConnectionCode, "no network connection"}}) {
    SCOPED_TRACE(c.name);
    SimWorld world;
    SimAttribution sim(world.context(), Profile::Attribution{c.profileCode});
    Heard heard;
    std::vector<std::pair<int, std::string>> responses;
    sim.OnRequestResponse([&](int code, const std::string& d) { responses.push_back({code, d}); });
    sim.Init("key", "app", heard.Listener());
    // Set before Start(), which sends the launch request. In the "offline" case the network is
    // back by the time of the answer and the request still fails, so the state at the request must
    // be remembered.
    world.network = c.onlineAtRequest ? NetworkState::Wifi : NetworkState::None;
    sim.Start();
    // Stops halfway through the delay, so that the network can change while the request is under
    // way and the check for an early answer means something.
    world.Advance(SimAttribution::kResponseDelay / 2);
    world.network = c.onlineAtAnswer ? NetworkState::Wifi : NetworkState::None;
    EXPECT_TRUE(responses.empty());
    // The two halves make up the full delay, and the extra 0.02 s takes the clock just past it, so
    // the result does not hang on reaching the due time exactly.
    world.Advance(SimAttribution::kResponseDelay / 2 + 0.02);
    // ASSERT rather than EXPECT, because responses[0] must not be read when no answer came.
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0], (std::pair<int, std::string>{c.code, c.heard}));
    const Json response = world.Records("attribution", "call", "response").at(0);
    EXPECT_EQ(response["request"], "launch");
    EXPECT_EQ(response["status_code"], c.code);
    const bool success = c.code == 200;
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{
                  success ? "success " + organic
                          : "fail " + (c.code == 500 ? std::string("status code 500") : c.heard)}));
    EXPECT_EQ(world.Records("attribution", "call", "conversion").at(0)["result"],
              success ? "success" : "fail");
  }
}

TEST(SimAttributionTest, OnlyAStartedServiceSendsRequests) {
  SimWorld world;
  SimAttribution sim(world.context(), {});
  std::vector<int> codes;
  sim.OnRequestResponse([&](int code, const std::string&) { codes.push_back(code); });
  const AdRevenue paid{
      "SimNetwork", AdRevenueSource::MediationProvider, 0.01, "USD", {{"ad_unit", "unit-1234"}}};
  sim.Start();  // before Init: nothing to start
  sim.LogAdRevenue(paid);
  sim.UpdateUninstallToken("tok");
  // Time enough for an answer to arrive, so the empty list shows that nothing was sent rather than
  // that an answer is still on its way.
  world.Advance(2);
  EXPECT_TRUE(codes.empty());

  sim.Init("key", "app", {});
  sim.Start();
  sim.Start();  // once only
  world.Advance(1);
  sim.LogAdRevenue(paid);
  sim.UpdateUninstallToken("tok");
  world.Advance(1);
  // One answer each for the launch, the ad revenue and the token. A second launch from the
  // repeated Start(), or a replay of the calls made before Init(), would make the list longer.
  EXPECT_EQ(codes, (std::vector{200, 200, 200}));
  std::vector<std::string> requests;
  for (const Json& r : world.Records("attribution", "call", "response")) requests.push_back(r["request"]);
  EXPECT_EQ(requests, (std::vector<std::string>{"launch", "ad_revenue", "uninstall_token"}));

  // Takes the last such record, which belongs to the call made after the start, whatever the
  // earlier refused call may have left behind.
  const Json revenue = world.Records("attribution", "call", "ad_revenue").back();
  EXPECT_EQ(revenue["network"], "SimNetwork");
  EXPECT_EQ(revenue["network_type"], "mediation_provider");
  EXPECT_DOUBLE_EQ(revenue["amount"].get<double>(), 0.01);
  EXPECT_EQ(revenue["currency"], "USD");
  // The parameters are stored as an array of pairs and not as an object.
  EXPECT_EQ(DumpJson(revenue["params"]), R"([["ad_unit","unit-1234"]])");
}

// The response handler calls Log() on the service that is calling it. A service that held a
// non-recursive lock during the callback would deadlock here.
TEST(SimAttributionTest, OtherThreadResponseHandlerLogsBackIntoTheService) {
  SimWorld world(/*otherThread=*/true);
  SimAttribution sim(world.context(), {});
  // Atomic because the handlers add to it on the service's thread while the test reads it on the
  // main one. Each call made off the main thread adds one.
  std::atomic<int> offMain = 0;
  sim.OnRequestResponse([&](int code, const std::string&) {
    offMain += !world.onMain();
    sim.Log("OnRequestResponse", " status code " + std::to_string(code));
  });
  sim.Init("key", "app",
           {[&](const std::string&) { offMain += !world.onMain(); }, nullptr, nullptr, nullptr});
  sim.Start();
  // Twenty requests sent right behind the launch, so 21 answers are due close together on the
  // other thread.
  for (int i = 0; i < 20; ++i)
    sim.LogAdRevenue(
        {"SimNetwork", AdRevenueSource::NetworkProvider, 0.001 * i, "EUR", {{"ad_type", "BannerPaid"}}});
  world.Advance(2);
  EXPECT_EQ(offMain, 22);  // 21 answers, 1 conversion
  EXPECT_EQ(world.Records("attribution", "call", "log").size(), 21u);
  // Log() is called on the service's thread, but its record has to be written on the main thread.
  EXPECT_EQ(world.recordsOffMain, 0);
}

}  // namespace
}  // namespace hunt
