// The no-network dialog: retry without a network keeps it open with its
// toast and the slowed game; with a network it closes and the game runs at
// full speed again; quitting sends its event and quits.

#include <gtest/gtest.h>

#include "game/menus/DialogsFixture.hpp"
#include "platform/device/Device.hpp"

namespace hunt::test {
namespace {

class NoInternetDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    LaunchWithDialogs();
    facade().EnableNoInternetCheck = true;
    Device::SetReachability(NetworkReachability::NotReachable);
    ASSERT_FALSE(facade().isInternetAvailable());  // opens the dialog
  }
  int Toasts(std::string_view msg) {
    int n = 0;
    for (const Json& r : Records("toast")) n += r["msg"] == msg;
    return n;
  }
};

TEST_F(NoInternetDialogTest, RetryWithoutANetworkKeepsTheDialogAndTellsThePlayer) {
  ASSERT_TRUE(noInternetDialog().activeSelf());
  ASSERT_TRUE(noInternet->landscape->activeInHierarchy());
  for (int attempt = 1; attempt <= 2; ++attempt) {  // no retry limit
    noInternet->retry();
    Frames(1);
    EXPECT_TRUE(noInternetDialog().activeSelf());
    EXPECT_TRUE(noInternet->landscape->activeInHierarchy());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_EQ(Toasts("Please Check Your Internet Connection Before Retrying."), attempt);
    EXPECT_EQ(Events("RetryInternetCheck").size(), static_cast<size_t>(attempt));
  }
  EXPECT_EQ(Records("toast").back()["duration"], "short");
}

TEST_F(NoInternetDialogTest, RetryWithANetworkClosesTheDialogAndRestoresTheTimeScale) {
  for (NetworkReachability link : {NetworkReachability::ReachableViaCarrierDataNetwork,
                                   NetworkReachability::ReachableViaLocalAreaNetwork}) {
    Device::SetReachability(NetworkReachability::NotReachable);
    ASSERT_FALSE(facade().isInternetAvailable());
    Device::SetReachability(link);
    noInternet->retry();
    EXPECT_FALSE(noInternetDialog().activeSelf());
    EXPECT_FALSE(noInternet->landscape->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  }
  EXPECT_TRUE(Records("toast").empty());
  EXPECT_TRUE(Events("RetryInternetCheck").empty());
}

TEST_F(NoInternetDialogTest, QuittingSendsItsEventThenQuits) {
  noInternet->quite();
  EXPECT_EQ(Events("AppQuitNoInternet").size(), 1u);
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace hunt::test
