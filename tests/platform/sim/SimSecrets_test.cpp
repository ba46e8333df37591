// The identifiers the program handed the simulated services are masked in
// every string of a record: inside texts when long enough to be unmistakable,
// as whole strings when short; nothing else in the record changes.

#include "platform/sim/SimSecrets.hpp"

#include <gtest/gtest.h>

#include "platform/sim/SimContext.hpp"

namespace hunt {
namespace {

TEST(SimSecretsTest, NotedIdentifiersAreMaskedWhereverARecordCarriesThem) {
  SimSecrets secrets;
  EXPECT_EQ(secrets.Mask("medopn-sim-unit-83bd"), MaskedId("medopn-sim-unit-83bd"));
  secrets.Mask("USER_ID");
  secrets.Mask("");  // nothing to note

  Json record = {{"event", "AdPaid"},
                 {"params", Json::array({Json::array({"AdUnitName", "medopn-sim-unit-83bd"}),
                                         Json::array({"LevelNo", 3}), Json::array({"note", "USER_ID"}),
                                         Json::array({"text", "not USER_ID inside"})})},
                 {"extras", {{"ad_unit", "unit medopn-sim-unit-83bd, again medopn-sim-unit-83bd"}}},
                 {"unnoted", "medint-sim-unit-57e1"}};
  secrets.Scrub(record);
  const std::string masked = MaskedId("medopn-sim-unit-83bd");
  EXPECT_EQ(record["params"][0][1], masked);
  EXPECT_EQ(record["params"][1][1], 3);
  EXPECT_EQ(record["params"][2][1], MaskedId("USER_ID"));
  EXPECT_EQ(record["params"][3][1], "not USER_ID inside");  // short: only a whole string
  EXPECT_EQ(record["extras"]["ad_unit"], "unit " + masked + ", again " + masked);
  EXPECT_EQ(record["unnoted"], "medint-sim-unit-57e1");
  EXPECT_EQ(record["event"], "AdPaid");
}

}  // namespace
}  // namespace hunt
