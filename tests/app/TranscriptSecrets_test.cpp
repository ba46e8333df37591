// Every scenario script, run against the build with every identifier and key
// of its settings replaced from the environment: none of them appears whole
// in any transcript or in the report, while their masked forms do, so the
// replacements were in force.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Cli.hpp"
#include "app/TempFolder.hpp"
#include "content/BuildSettings.hpp"
#include "platform/sim/SimContext.hpp"

namespace hunt::app::test {
namespace {

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every identifier field with a value of its own, set in the environment for
// the test's life. Each keeps the masked prefix of the build's own value
// ("medin2…"), because scripts tell units apart by it; what follows differs.
class ReplacedIdentifiers {
 public:
  ReplacedIdentifiers() {
    content::BuildSettings settings = content::BuildSettings::Load();
    content::BuildSettings::Identifiers(settings, *this);
  }
  ~ReplacedIdentifiers() {
    for (const auto& [name, value] : fields) ::unsetenv(("HUNT_" + name).c_str());
  }
  void operator()(std::string_view name, const std::string& original) {
    std::string prefix = MaskedId(original);
    const std::string ellipsis = "\u2026";
    if (prefix.ends_with(ellipsis)) prefix.resize(prefix.size() - ellipsis.size());
    char tail[16];
    std::snprintf(tail, sizeof tail, "~s%02zux-7c1e93", fields.size());
    const std::string value = prefix + std::string(name) + tail;
    ::setenv(("HUNT_" + std::string(name)).c_str(), value.c_str(), 1);
    fields.emplace_back(name, value);
  }
  const std::string& value(std::string_view name) const {
    for (const auto& field : fields)
      if (field.first == name) return field.second;
    throw std::out_of_range(std::string(name));
  }

  std::vector<std::pair<std::string, std::string>> fields;
};

TEST(TranscriptSecretsTest, NoScenarioTranscriptShowsAnIdentifierOfTheBuildInTheClear) {
  const char* source = std::getenv("HUNT_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::vector<std::string> scripts;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(source) / "tests/scenarios"))
    if (entry.path().extension() == ".hunt") scripts.push_back(entry.path().string());
  std::sort(scripts.begin(), scripts.end());
  ASSERT_GT(scripts.size(), 20u);

  const TempFolder folder = TempFolder::Make("hunt-secrets-test-");
  const std::string transcript = (folder.path() / "run.jsonl").string();
  const ReplacedIdentifiers ids;
  std::vector<std::string_view> args{"run"};
  args.insert(args.end(), scripts.begin(), scripts.end());
  args.push_back("--transcript");
  args.push_back(transcript);
  std::ostringstream out, err;
  EXPECT_EQ(RunCli(args, out, err), 0) << out.str() << err.str();

  std::string everything = out.str() + err.str();
  for (size_t i = 1; i <= scripts.size(); ++i) {
    const std::string text = ReadWholeFile(transcript + "." + std::to_string(i));
    EXPECT_FALSE(text.empty()) << scripts[i - 1];
    everything += text;
  }
  for (const auto& [name, value] : ids.fields)
    EXPECT_EQ(everything.find(value), std::string::npos) << name << " in the clear";
  // The replaced identifiers were the ones in force: the build reads them from
  // the environment every script's process inherits, and their masked forms
  // show the units loaded at every start, the mediation's key and the
  // attribution's key and id.
  struct Loaded {
    std::vector<std::pair<std::string, std::string>> fields;
    void operator()(std::string_view name, const std::string& value) { fields.emplace_back(name, value); }
  } loaded;
  content::BuildSettings settings = content::BuildSettings::Load();
  content::BuildSettings::Identifiers(settings, loaded);
  EXPECT_EQ(loaded.fields, ids.fields);
  for (const char* name :
       {"ApplovinOpenAdID", "ApplovoinInterestitialUnitID", "ApplovoinInterestitialUnitID_WO_GB",
        "ApplovinSDKKey", "AppsFlyerDevKey", "ItunesID", "AdmobOpenAdID"})
    EXPECT_NE(everything.find(MaskedId(ids.value(name))), std::string::npos) << name << " not in use";
}

}  // namespace
}  // namespace hunt::app::test
