// The simulated consent service: the information update and the form per
// profile, latency and network, whether ads may be requested, and the
// facade's chain of calls made from the service's own thread.

#include <gtest/gtest.h>

#include "platform/sim/SimServiceFixture.hpp"
#include "platform/sim/consent/SimConsent.hpp"

namespace hunt {
namespace {

using test::SimWorld;
using Form = Profile::Consent::Form;

// The latency of 0.3 s is the base of the waits in the tests below: 0.25 s is still too early and
// 0.35 s is past the answer. Change them together.
Profile::Consent Make(Profile::Consent::Update update, Form form, bool canRequestAds = true) {
  Profile::Consent p;
  p.update = update;
  p.form = form;
  p.canRequestAds = canRequestAds;
  p.latency = 0.3;
  return p;
}

// What a callback heard: "none" for no error, else the error code's name.
struct ConsentHeard {
  // Stays empty until the callback runs, so "not called yet" can be told from "called without an
  // error", which is "none".
  std::optional<std::string> what;
  ConsentCallback Callback() {
    return [this](const std::optional<ConsentError>& e) { what = e ? ConsentErrorName(e->code) : "none"; };
  }
};

// As the table shows, a network missing at the request or at the answer gives NetworkError, even
// if it was there at the other moment.
TEST(SimConsentTest, UpdateAnswersAfterTheLatencyPerProfileAndNetwork) {
  using U = Profile::Consent::Update;
  struct Case {
    const char* name;
    U update;
    bool onlineAtRequest;
    bool onlineAtAnswer;
    const char* heard;
  };
  for (const Case& c :
       {Case{"ok", U::Ok, true, true, "none"}, Case{"error", U::Error, true, true, "InternalError"},
        Case{"offline", U::Ok, false, true, "NetworkError"},
        Case{"lost", U::Ok, true, false, "NetworkError"}}) {
    SCOPED_TRACE(c.name);
    SimWorld world;
    SimConsent sim(world.context(), Make(c.update, Form::NotRequired));
    ConsentHeard heard;
    world.network = c.onlineAtRequest ? NetworkState::Wifi : NetworkState::None;
    sim.RequestConsentInfoUpdate({.tagForUnderAgeOfConsent = true}, heard.Callback());
    EXPECT_EQ(world.Records("consent", "call", "update").at(0)["under_age"], true);
    // Still 0.05 s short of the latency, so the network change on the next line happens before the
    // answer. The later 0.1 s brings the total to 0.35 s.
    world.Advance(0.25);
    world.network = c.onlineAtAnswer ? NetworkState::Wifi : NetworkState::None;
    EXPECT_FALSE(heard.what);
    world.Advance(0.1);
    // An empty optional equals no text, so this also fails when the callback was not called at
    // all.
    EXPECT_EQ(heard.what, c.heard);
    const Json answer = world.Answer("consent", "call", "update");
    // The std::string makes this a comparison of the characters; two plain char pointers would be
    // compared by address.
    EXPECT_EQ(answer["result"], std::string(c.heard) == "none" ? "ok" : "error");
    if (std::string(c.heard) != "none") {
      EXPECT_EQ(answer["error"], c.heard);
      EXPECT_FALSE(answer["message"].get<std::string>().empty());
    }
    // Make() allows ads by default, so a false here comes from the failed update and not from the
    // profile.
    EXPECT_EQ(sim.CanRequestAds(), std::string(c.heard) == "none");
  }
}

TEST(SimConsentTest, FormIsDismissedPerProfileAfterItsTime) {
  struct Case {
    Form form;
    bool online;
    // Seconds from the call to the callback, with 0 standing for the next frame. A form that is
    // shown takes the latency of 0.3 s plus its time on screen, while one that fails takes the
    // latency alone.
    double dismissedAfter;
    const char* heard;
    const char* result;
  };
  // A form that is not required succeeds offline too. The network matters once a form has to be
  // loaded.
  for (const Case& c : {Case{Form::NotRequired, true, 0, "none", "not_required"},
                        Case{Form::NotRequired, false, 0, "none", "not_required"},
                        Case{Form::Shown, true, 0.3 + SimConsent::kFormShownSeconds, "none", "shown"},
                        Case{Form::Shown, false, 0.3, "NetworkError", "error"},
                        Case{Form::Error, true, 0.3, "InternalError", "error"}}) {
    SCOPED_TRACE(c.result + std::string(c.online ? " online" : " offline"));
    SimWorld world;
    SimConsent sim(world.context(), Make(Profile::Consent::Update::Ok, c.form));
    sim.RequestConsentInfoUpdate({}, nullptr);
    // Lets the update succeed before the network is switched. If it were still pending or had
    // failed, the form call would be refused and the cases below would test something else.
    world.Advance(0.3);
    world.network = c.online ? NetworkState::Wifi : NetworkState::None;
    ConsentHeard heard;
    sim.LoadAndShowConsentFormIfRequired(heard.Callback());
    EXPECT_FALSE(heard.what);  // never inside the call
    if (c.dismissedAfter > 0) {
      // Checks both sides of the due time: for 0.3 s, nothing is heard at 0.25 s and the callback
      // has run by 0.35 s.
      world.Advance(c.dismissedAfter - 0.05);
      EXPECT_FALSE(heard.what);
      world.Advance(0.1);
    } else {
      world.Frame();
    }
    EXPECT_EQ(heard.what, c.heard);
    EXPECT_EQ(world.Answer("consent", "call", "form")["result"], c.result);
  }
}

// A failed update counts as none. The profile has a form to show, yet the callback gets
// InvalidOperation by the next frame, without waiting for a form.
TEST(SimConsentTest, FormBeforeASuccessfulUpdateIsRefused) {
  SimWorld world;
  SimConsent sim(world.context(), Make(Profile::Consent::Update::Error, Form::Shown));
  sim.RequestConsentInfoUpdate({}, nullptr);
  world.Advance(0.3);
  ConsentHeard heard;
  sim.LoadAndShowConsentFormIfRequired(heard.Callback());
  world.Frame();
  EXPECT_EQ(heard.what, "InvalidOperation");
}

TEST(SimConsentTest, AdsMayBeRequestedOnlyAfterAnUpdateAndWhenTheProfileAllows) {
  for (bool allowed : {true, false}) {
    SimWorld world;
    SimConsent sim(world.context(), Make(Profile::Consent::Update::Ok, Form::NotRequired, allowed));
    EXPECT_FALSE(sim.CanRequestAds());
    sim.RequestConsentInfoUpdate({}, nullptr);
    world.Advance(0.3);
    EXPECT_EQ(sim.CanRequestAds(), allowed);
    // The query on the line before leaves a record of its own, so nothing that records may be put
    // between the two.
    EXPECT_EQ(world.records.back()["call"], "can_request_ads");
    EXPECT_EQ(world.records.back()["result"], allowed);
  }
}

// Both follow-up calls are made inside callbacks on the service's thread, so the service has to
// accept calls from there while it is delivering an answer.
TEST(SimConsentTest, OtherThreadCallbacksChainTheFacadeFlow) {
  SimWorld world(/*otherThread=*/true);
  SimConsent sim(world.context(), Make(Profile::Consent::Update::Ok, Form::Shown, true));
  std::atomic<int> offMain = 0;
  std::atomic<bool> canRequestAds = false;
  sim.RequestConsentInfoUpdate({}, [&](const std::optional<ConsentError>&) {
    offMain += !world.onMain();
    sim.LoadAndShowConsentFormIfRequired([&](const std::optional<ConsentError>& e) {
      offMain += !world.onMain();
      // An error leaves the flag false, so the check after the run fails if either the form or the
      // query goes wrong.
      if (!e) canRequestAds = sim.CanRequestAds();
    });
  });
  // The update's latency, the form's latency, its time on screen, and 0.1 s to spare for the steps
  // in between.
  world.Advance(0.3 + 0.3 + SimConsent::kFormShownSeconds + 0.1);
  EXPECT_TRUE(canRequestAds);
  EXPECT_EQ(offMain, 2);
  world.Frame();  // the record of the worker's query is handed over
  EXPECT_EQ(world.records.back()["call"], "can_request_ads");
  EXPECT_EQ(world.recordsOffMain, 0);
}

}  // namespace
}  // namespace hunt
