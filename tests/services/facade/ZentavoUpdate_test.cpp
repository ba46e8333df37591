// The flexible in-app update as the store answers: its log lines in order
// for an update, none, a store error and no network, with the app-open
// suspension around the download.

#include <gtest/gtest.h>

#include "services/FacadeFixture.hpp"

namespace hunt::test {
namespace {

struct UpdateCase {
  const char* name;
  const char* profile;
  std::vector<std::string> lines;
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

// The successful check's line, with the staleness and priority as the store gave them.
std::string CheckedLine(const std::string& staleness, const std::string& priority) {
  return "Zentavo: App Update Check is Successful.Starting Update Logic with Staneless Days: " + staleness +
         " and Priroty: " + priority;
}

class ZentavoUpdateTest : public FacadeTest, public testing::WithParamInterface<UpdateCase> {
 protected:
  // The facade's update lines and the suspension's, in order.
  std::vector<std::string> UpdateLines() {
    std::vector<std::string> out;
    for (const std::string& l : LogLines()) {
      if (l == "Zentavo: Temporary OpenAds Paused Disabled") continue;  // the lift, 15 s later
      if (l.rfind("Zentavo: App Update ", 0) == 0 || l.rfind("Zentavo: Update Failed", 0) == 0 ||
          l.find("Temporary OpenAds") != std::string::npos)
        out.push_back(l);
    }
    return out;
  }
};

TEST_P(ZentavoUpdateTest, TheStoresAnswerHasItsLines) {
  Launch(GetParam().profile);
  Frames(1);
  facade().initZentavo(NetworkBannerPosition::Top, MediationBannerPosition::TopCenter, false);
  engine().RunSeconds(6);
  EXPECT_EQ(UpdateLines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ZentavoUpdateTest,
    testing::Values(UpdateCase{"Available",
                               R"({"store": {"update": "available"}})",
                               {CheckedLine("3", "2"), "Zentavo: App Update Started.",
                                "Zentavo: Temporary OpenAds Paused Enabled", "Zentavo: App Update Finished.",
                                "Zentavo: Call sent to Enable Temporary OpenAds Paused",
                                "Zentavo: Update Failed with Error: NoError"}},
                    // No update: the flow starts one regardless and logs what the store says.
                    UpdateCase{"None",
                               R"({"store": {"update": "none"}})",
                               {CheckedLine("", "0"), "Zentavo: App Update Started.",
                                "Zentavo: Temporary OpenAds Paused Enabled", "Zentavo: App Update Finished.",
                                "Zentavo: Call sent to Enable Temporary OpenAds Paused",
                                "Zentavo: Update Failed with Error: DownloadNotPresent"}},
                    UpdateCase{"StoreError",
                               R"({"store": {"update": "error"}})",
                               {"Zentavo: App Update Check Failed with Error: InternalError"}},
                    UpdateCase{"Offline",
                               R"({"device": {"network": "none"}})",
                               {"Zentavo: App Update Check Failed with Error: NetworkError"}}),
    [](const testing::TestParamInfo<UpdateCase>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace hunt::test
