// The build's own data: the settings file and the named profiles load and
// are validated, with errors that name the file, the key and the reason.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/BuildSettings.hpp"
#include "platform/engine/text/JsonStrict.hpp"
#include "platform/sim/Profile.hpp"

namespace hunt::content {
namespace {

// Falls back to the working directory when the variable is unset, so without it the tests must be
// started from the top of the source tree.
std::filesystem::path SourceDir() {
  const char* dir = std::getenv("HUNT_SOURCE_DIR");
  return dir ? dir : ".";
}

TEST(BuildSettingsTest, TheBuildsFileLoadsWithEveryIdentifierSet) {
  const BuildSettings s = BuildSettings::Load();
  EXPECT_EQ(s.SplashSceneName, "Startup");
  EXPECT_EQ(s.MainMenuSceneName, "MainMenu");
  EXPECT_FALSE(s.ApplovinSDKKey.empty());
  // Eleven entries because index 0 comes before level 1. It has to stop the test on failure, as
  // the next line reads index 10.
  ASSERT_EQ(s.Default_LevelData.Levels.size(), 11u);  // index N serves level N, 1..10
  EXPECT_EQ(s.Default_LevelData.Levels[10].level_No, 10);
}

TEST(BuildSettingsTest, BadFilesAreRefusedWithTheKeyAndReason) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"EnableLog": true})", "b.json: EnableLog: is not a known setting"},
      {R"({"EnableLogs": "yes"})", "b.json: EnableLogs: must be true or false"},
      {R"({"Default_LevelData": {"Levels": [{"level_No": 1, "bullets_No": "five"}]}})",
       "b.json: Default_LevelData.Levels[0].bullets_No: must be a whole number"},
      {R"({"Default_LevelData": {"Levels": [{"level_No": 1, "bullet": 5}]}})",
       "b.json: Default_LevelData.Levels[0].bullet: is not a known setting"},
      {R"({"SplashSceneName": "Startup"})", "b.json: AdmobOpenAdID: must be set for the build"},
      {"{\n  \"EnableLogs\": tru\n}", "b.json: 2:20: syntax error"},
  };
  for (const Case& c : cases) {
    try {
      BuildSettings::Parse(c.text, "b.json");
      // Reported without leaving the loop, so the remaining rows are still tried.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ContentError& e) {
      // Only the beginning is compared, as long as the expected message, so any detail after
      // "syntax error" is free to vary.
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message) << e.what();
    }
  }
}

TEST(BuildSettingsTest, TheEnvironmentReplacesAnIdentifier) {
  ::setenv("HUNT_ApplovinSDKKey", "key-from-the-environment", 1);
  // Loaded while the variable is set. Its removal comes before the comparisons so that the later
  // load sees the file alone.
  const BuildSettings s = BuildSettings::Load();
  ::unsetenv("HUNT_ApplovinSDKKey");
  EXPECT_EQ(s.ApplovinSDKKey, "key-from-the-environment");
  // The override isn't remembered: each load reads the environment again and falls back to the
  // file's value.
  EXPECT_NE(BuildSettings::Load().ApplovinSDKKey, "key-from-the-environment");
}

TEST(BuildSettingsTest, AnOverrideThatIsNotOneWordOfTextIsRefusedNamingTheVariable) {
  struct Case {
    std::string value;
    const char* reason;  // empty: taken
  };
  // An empty value is refused and not treated as unset. The position matters for blanks: a leading
  // tab is reported as white space, a trailing newline as a control character. The last row mixes
  // sequences of two, three and four bytes.
  const Case cases[] = {
      {"", "is empty"},
      {" ", "holds white space"},
      {"key with spaces", "holds white space"},
      {"\tkey", "holds white space"},
      {"key\n", "holds a control character"},
      {"key\x01", "holds a control character"},
      {"key\x7f", "holds a control character"},
      {"key\xff", "is not valid UTF-8"},
      {"\xc0\x80", "is not valid UTF-8"},          // an overlong NUL
      {"\xed\xa0\x80", "is not valid UTF-8"},      // a surrogate
      {"\xf4\x90\x80\x80", "is not valid UTF-8"},  // past U+10FFFF
      {"\xe2\x82", "is not valid UTF-8"},          // cut short
      {"ca-app-pub-3940256099942544/6300978111", ""},
      {"cl\xc3\xa9-\xe2\x82\xac-\xf0\x9f\x94\x91", ""},  // any character that is text
  };
  for (const Case& c : cases) {
    ::setenv("HUNT_ApplovinOpenAdID", c.value.c_str(), 1);
    try {
      const BuildSettings s = BuildSettings::Load();
      // Reached only when the value was taken, so a row that names a reason fails here.
      EXPECT_STREQ(c.reason, "") << "accepted: " << c.value;
      EXPECT_EQ(s.ApplovinOpenAdID, c.value);
    } catch (const ContentError& e) {
      // The whole message must match. For a row that should be taken the reason is empty, so a
      // refusal fails here as well.
      EXPECT_EQ(std::string(e.what()), std::string("the environment: HUNT_ApplovinOpenAdID: ") + c.reason);
    }
  }
  ::unsetenv("HUNT_ApplovinOpenAdID");
}

TEST(NamedProfilesTest, EveryShippedProfileLoads) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "content" / "profiles")) {
    if (entry.path().extension() != ".json") continue;
    EXPECT_NO_THROW(Profile::Load(entry.path())) << entry.path();
    ++count;
  }
  // Without a minimum, a directory holding no profiles would let the loop pass without loading
  // anything.
  EXPECT_GE(count, 5);
  // One value is read back, so loading has to fill the profile in and not merely avoid throwing.
  EXPECT_EQ(Profile::Load(SourceDir() / "content/profiles/offline.json").device.network, NetworkState::None);
}

}  // namespace
}  // namespace hunt::content
