// The game-state registry: text converted to each field's kind, refusals
// that name the field, and fields written in place.

#include <gtest/gtest.h>

#include "app/GameState.hpp"
#include "game/state/constant.hpp"

namespace hunt::app {
namespace {

// The cases run in order on one state, each refused value after an accepted one for the same
// field. The checks after the loop therefore also show that a refusal leaves the field alone:
// currentLevel is still 7 after '7.5'.
TEST(GameStateTest, WritesTextAsTheFieldsKindAndRefusesTheRest) {
  int level = 1;
  float zoom = 20;
  bool started = false;
  std::string ground = "snow";
  GameState state;
  state.Bind("constant.currentLevel", level);
  state.Bind("constant.zoomValue", zoom);
  state.Bind("constant.isGameStart", started);
  state.Bind("constant.ground", ground);

  struct Case {
    const char* field;
    const char* text;
    const char* refusal;  // null: accepted
  };
  for (const Case& c :
       {Case{"constant.currentLevel", "7", nullptr},
        Case{"constant.currentLevel", "7.5", "constant.currentLevel takes a whole number, not '7.5'"},
        Case{"constant.zoomValue", "12.5", nullptr},
        Case{"constant.zoomValue", "wide", "constant.zoomValue takes a number, not 'wide'"},
        Case{"constant.isGameStart", "TRUE", nullptr},
        Case{"constant.isGameStart", "1", "constant.isGameStart takes true or false, not '1'"},
        Case{"constant.ground", "desert sands", nullptr},
        Case{"constant.missing", "1", "no game-state field 'constant.missing'"}}) {
    const Status s = state.Write(c.field, c.text);
    if (c.refusal) {
      EXPECT_EQ(s.error(), c.refusal);
    } else {
      EXPECT_TRUE(s.ok()) << c.field << " " << c.text << ": " << s.error();
    }
  }
  EXPECT_EQ(level, 7);
  EXPECT_EQ(zoom, 12.5f);
  EXPECT_TRUE(started);
  EXPECT_EQ(ground, "desert sands");
  // A whole-number field is read back as a double, so the variant is asked for double although
  // level is an int.
  EXPECT_EQ(std::get<double>(state.Read("constant.currentLevel").value()), 7);
  EXPECT_EQ(state.Read("constant.missing").error(), "no game-state field 'constant.missing'");
  // Names come in the order of binding, not sorted: ground stays last.
  EXPECT_EQ(state.names(), (std::vector<std::string>{"constant.currentLevel", "constant.zoomValue",
                                                     "constant.isGameStart", "constant.ground"}));
}

TEST(BuildGameStateTest, EveryFieldOfTheGameStateIsReachableAndSetsInPlace) {
  // These fields belong to the process, so they are reset before the test and again at its end, to
  // keep its writes from other tests.
  constant::ResetToLaunchValues();
  GameState state = BuildGameState();
  int fields = 0;
  // The fields differ in type, hence the generic auto& parameter; the name is what matters here.
  constant::Fields([&](const char* name, auto&) {
    ++fields;
    EXPECT_TRUE(state.Has(std::string("constant.") + name)) << name;
  });
  // Pins the size of the list: adding or removing a field must change this number too.
  EXPECT_EQ(fields, 39);
  // Being listed is not being writable: both of these names exist, yet their writes are refused
  // below.
  EXPECT_TRUE(state.Has("constant.Multiplayer_Level_No"));
  EXPECT_TRUE(state.Has("GameManager.isZoomPressed"));
  // No engine runs yet: the game state is the process's, set in place.
  EXPECT_TRUE(state.Write("constant.ModeNo", "2").ok());
  EXPECT_EQ(constant::ModeNo, 2);
  EXPECT_TRUE(state.Write("constant.zoomValue", "12.5").ok());
  EXPECT_EQ(constant::zoomValue, 12.5f);
  // Well-formed as a whole number but beyond 2147483647, the most a 32-bit int holds. The refusal
  // must leave the launch value 1 in place, not a truncated one.
  EXPECT_EQ(state.Write("constant.GunIndex", "99999999999").error(),
            "constant.GunIndex does not hold a number that large");
  EXPECT_EQ(constant::GunIndex, 1);
  EXPECT_EQ(state.Write("GameManager.isZoomPressed", "true").error(),
            "GameManager.isZoomPressed needs the gameplay scene, and none is loaded");
  EXPECT_EQ(state.Write("constant.Multiplayer_Level_No", "2").error(),
            "constant.Multiplayer_Level_No is a stored setting: set it after start, or use pref");
  constant::ResetToLaunchValues();
}

}  // namespace
}  // namespace hunt::app
