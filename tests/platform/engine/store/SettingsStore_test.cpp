/*
 * Exercises a typed key-value store that works in memory and saves to a JSON file, from reads and
 * change tracking to file rights, damaged files and saves on a writer thread. Tests of values
 * alone use an in-memory store; the file tests share a fixture that gives each a fresh folder and
 * gathers the store's warnings. A typical file test saves with one store and reads back through a
 * second, so that only what reached the disk counts. The order of steps carries meaning: a store
 * writes only after a real change, so tests change a value before a flush that must write, and
 * remove or replace the file to show whether one happened.
 */
#include "platform/engine/store/SettingsStore.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

namespace hunt {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Kind = SettingsEvent::Kind;

// A store may change hands but must not be duplicated. MovedStoreKeepsItsFile checks what a move
// carries along.
static_assert(std::is_nothrow_move_constructible_v<SettingsStore>);
static_assert(!std::is_copy_constructible_v<SettingsStore> && !std::is_copy_assignable_v<SettingsStore>);

// Reads bytes as they are, so comparisons also see line endings. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so
  // the text is in the file before the caller goes on.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky, so a
// stray special bit fails a comparison as well. If stat fails, the expectation is reported and the
// zeroed struct yields 0.
mode_t Rights(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Floats are compared by their bits because == calls -0.0 and 0.0 equal and calls a NaN different
// from itself.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// Gives whole seconds in UTC in the form used by the names of files kept aside. strftime returns
// the length without the terminator, which is just what the string constructor needs.
std::string Stamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc));
}

// settings.json.corrupt-<yyyymmdd>T<hhmmss>Z, followed by -<counter> when asked for.
bool IsAsideName(std::string_view name, bool withCounter) {
  constexpr std::string_view prefix = "settings.json.corrupt-";
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  // Both helpers eat what they match from the front of the name, so their calls must stand in the
  // order of the format. The view is a copy, so the caller's name is untouched.
  const auto digits = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.front()))) return false;
      name.remove_prefix(1);
    }
    return true;
  };
  const auto literal = [&](char c) {
    if (name.empty() || name.front() != c) return false;
    name.remove_prefix(1);
    return true;
  };
  if (!(digits(8) && literal('T') && digits(6) && literal('Z'))) return false;
  if (!withCounter) return name.empty();
  // At least one digit must follow the dash and nothing but digits after it: "-1" and "-12" pass,
  // while "-" and "-1x" do not.
  return literal('-') && digits(1) && name.find_first_not_of("0123456789") == std::string_view::npos;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory is listed in no defined order, so the names are sorted to make results comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// Sets or unsets one environment variable for the scope of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before Apply() runs, because the pointer from getenv
    // may stop being valid once the variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  // A copy would restore the variable a second time, perhaps after someone else had set it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() { Apply(old_ ? old_->c_str() : nullptr); }

 private:
  // Null removes the variable, while "" leaves it set but empty. The folder tests need both, since
  // the two are different inputs.
  void Apply(const char* value) {
    if (value) {
      ::setenv(name_.c_str(), value, 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  std::string name_;
  // Holds nothing when the variable was unset before, so the destructor removes it again rather
  // than leaving an empty one.
  std::optional<std::string> old_;
};

// A fresh folder per test; the store's file is folder/settings.json.
class SettingsStoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "settings-store-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer, and the
    // folder is taken from the string only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // A test that stops while the folder is read-only would leave it so, and its contents could
    // then not be deleted. The owner's rights are given back first.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  // Every store opened here reports into the same vector, so a count covers all stores of the test
  // unless it is cleared in between. The callback holds the fixture's address, so such a store
  // must not outlive the test.
  SettingsStore Open() {
    return SettingsStore::Open(folder_, "settings.json",
                               [this](const std::string& w) { warnings_.push_back(w); });
  }
  fs::path file() const { return folder_ / "settings.json"; }
  // Where a save is expected to write first, before a rename puts the result in place of the real
  // file.
  fs::path temp() const { return folder_ / "settings.json.tmp"; }

  fs::path folder_;
  std::vector<std::string> warnings_;
};

// Without a fallback argument the getters give 0, 0.0f and "". A key that holds another type is
// treated like a missing one.
TEST(SettingsStore, MissingKeysAndOtherTypesReadTheFallback) {
  auto store = SettingsStore::InMemory();
  EXPECT_EQ(store.GetInt("Coins"), 0);
  EXPECT_EQ(store.GetFloat("Volume"), 0.0f);
  EXPECT_EQ(store.GetString("Name"), "");
  EXPECT_EQ(store.GetInt("Coins", 7), 7);
  EXPECT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("Name", "x"), "x");

  store.SetInt("Coins", 300);
  store.SetFloat("Volume", 0.25f);
  store.SetString("Name", "hunter");
  EXPECT_EQ(store.GetInt("Coins", 7), 300);
  EXPECT_EQ(store.GetFloat("Volume", 0.5f), 0.25f);
  EXPECT_EQ(store.GetString("Name", "x"), "hunter");
  // Reading a key through another type's getter never converts.
  EXPECT_EQ(store.GetFloat("Coins", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("Coins", "none"), "none");
  EXPECT_EQ(store.GetInt("Volume", -1), -1);
  EXPECT_EQ(store.GetString("Volume", "none"), "none");
  EXPECT_EQ(store.GetInt("Name", -1), -1);
  EXPECT_EQ(store.GetFloat("Name", -1.0f), -1.0f);
}

// A key has one value of one type, so a set under another type drops the old value instead of
// keeping one per type.
TEST(SettingsStore, SettingAnotherTypeReplacesTheValue) {
  auto store = SettingsStore::InMemory();
  store.SetInt("Key", 5);
  store.SetString("Key", "five");
  EXPECT_EQ(store.GetInt("Key", -1), -1);
  EXPECT_EQ(store.GetString("Key"), "five");
  store.SetFloat("Key", 5.5f);
  EXPECT_EQ(store.GetString("Key", "gone"), "gone");
  EXPECT_EQ(store.GetFloat("Key"), 5.5f);
  store.SetInt("Key", 6);
  EXPECT_EQ(store.GetFloat("Key", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("Key"), 6);
}

TEST(SettingsStore, HasKeyDeleteKeyAndDeleteAll) {
  auto store = SettingsStore::InMemory();
  store.SetInt("I", 1);
  store.SetFloat("F", 1.0f);
  store.SetString("S", "");  // an empty string is still a value
  EXPECT_TRUE(store.HasKey("I") && store.HasKey("F") && store.HasKey("S"));
  EXPECT_FALSE(store.HasKey("Missing"));

  store.DeleteKey("F");
  EXPECT_FALSE(store.HasKey("F"));
  EXPECT_EQ(store.GetFloat("F", 9.0f), 9.0f);
  EXPECT_TRUE(store.HasKey("I") && store.HasKey("S"));

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("I") || store.HasKey("S"));
  EXPECT_EQ(store.GetInt("I"), 0);
}

TEST(SettingsStore, DirtyOnlyWhenSomethingChanged) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The float rows require a comparison by bits: -0.0 over 0.0 is a change although == calls them
  // equal, and the same NaN is none although == calls it different. The type counts too, so 1.0f
  // over the integer 1 is a change.
  const std::vector<std::tuple<const char*, std::function<void(SettingsStore&)>, bool>> cases = {
      {"new key", [](SettingsStore& s) { s.SetInt("New", 1); }, true},
      {"other int", [](SettingsStore& s) { s.SetInt("I", 2); }, true},
      {"same number as another type", [](SettingsStore& s) { s.SetFloat("I", 1.0f); }, true},
      {"negative zero over zero", [](SettingsStore& s) { s.SetFloat("Z", -0.0f); }, true},
      {"other string", [](SettingsStore& s) { s.SetString("S", "u"); }, true},
      {"delete", [](SettingsStore& s) { s.DeleteKey("I"); }, true},
      {"delete all", [](SettingsStore& s) { s.DeleteAll(); }, true},
      {"same int", [](SettingsStore& s) { s.SetInt("I", 1); }, false},
      {"same float", [](SettingsStore& s) { s.SetFloat("Z", 0.0f); }, false},
      {"same NaN", [nan](SettingsStore& s) { s.SetFloat("N", nan); }, false},
      {"same string", [](SettingsStore& s) { s.SetString("S", "t"); }, false},
      {"delete missing", [](SettingsStore& s) { s.DeleteKey("Missing"); }, false},
  };
  for (const auto& [name, change, dirties] : cases) {
    SCOPED_TRACE(name);
    auto store = SettingsStore::InMemory();
    // Each row starts from the same four saved keys, so dirty() is known to be false just before
    // the change under test.
    store.SetInt("I", 1);
    store.SetFloat("Z", 0.0f);
    store.SetFloat("N", nan);
    store.SetString("S", "t");
    EXPECT_TRUE(store.dirty());
    store.Flush();
    EXPECT_FALSE(store.dirty());
    change(store);
    EXPECT_EQ(store.dirty(), dirties);
  }
  // Clearing a store that holds nothing changes nothing, unlike the "delete all" row above.
  auto empty = SettingsStore::InMemory();
  empty.DeleteAll();
  EXPECT_FALSE(empty.dirty());
}

TEST(SettingsStore, ObserverHearsEverySetDeleteAndCommittedFlushInOrder) {
  auto store = SettingsStore::InMemory();
  std::vector<SettingsEvent> events;
  store.SetObserver([&](const SettingsEvent& e) { events.push_back(e); });

  store.Flush();  // nothing to commit: no event
  store.SetInt("Coins", 300);
  store.SetInt("Coins", 300);  // unchanged, still what the program did
  store.SetFloat("Volume", 0.5f);
  store.SetString("Name", "x");
  store.Flush();
  store.Flush();
  store.DeleteKey("Volume");
  // Deleting a missing key is heard like any other delete, though it does not make the store
  // dirty. A flush is heard only when it commits something, so the four Flush() calls in this test
  // give two events.
  store.DeleteKey("Missing");
  store.DeleteAll();
  store.Flush();

  // The type of the value is compared along with the number, hence the explicit int32_t. Events
  // that are not sets carry an empty value, and Flush and DeleteAll have an empty key as well.
  EXPECT_THAT(
      events,
      ElementsAre(SettingsEvent{Kind::Set, "Coins", int32_t{300}},
                  SettingsEvent{Kind::Set, "Coins", int32_t{300}}, SettingsEvent{Kind::Set, "Volume", 0.5f},
                  SettingsEvent{Kind::Set, "Name", std::string("x")}, SettingsEvent{Kind::Flush, "", {}},
                  SettingsEvent{Kind::Delete, "Volume", {}}, SettingsEvent{Kind::Delete, "Missing", {}},
                  SettingsEvent{Kind::DeleteAll, "", {}}, SettingsEvent{Kind::Flush, "", {}}));
}

TEST_F(SettingsStoreFile, EveryTypeRoundTripsThroughTheFile) {
  // These are the values a decimal file is likely to spoil: the sign of zero, both ends of the
  // range, a rounding trap, and three that JSON numbers cannot express.
  const std::vector<std::pair<std::string, float>> floats = {
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"negative zero", -0.0f},
      {"largest", std::numeric_limits<float>::max()},
      {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
      {"twice rounded", 7.038531e-26f},  // its shortest decimal, read as a double, narrows one step off
      {"NaN", std::numeric_limits<float>::quiet_NaN()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"minus infinity", -std::numeric_limits<float>::infinity()},
  };
  const std::vector<std::pair<std::string, int32_t>> ints = {{"min", std::numeric_limits<int32_t>::min()},
                                                             {"max", std::numeric_limits<int32_t>::max()},
                                                             {"zero", 0}};
  // Quotes, backslashes, control characters and multi-byte text must survive in values, and the
  // last entry puts several of them into the key.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"quotes", R"(say "hi" \ back\slash)"},
      {"lines", "one\ntwo\r\n\ttab \x01 control"},
      {"non-ASCII",
       "J\xC3\xA4gerstra\xC3\x9F"
       "e \xF0\x9F\xA6\x8C \xE9\xB9\xBF"},
      {"empty", ""},
      {"K\xC3\xBC"
       "ey \"with\" quotes\n",
       "in the key too"},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : floats) store.SetFloat(key, value);
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    for (const auto& [key, value] : strings) store.SetString(key, value);
    store.Flush();
    EXPECT_FALSE(store.dirty());
  }
  auto reopened = Open();
  EXPECT_THAT(warnings_, IsEmpty());
  // The fallbacks 99 and "?" differ from every value written, so a key that was lost cannot pass
  // for one that was read. This matters most for the zero and the empty string.
  for (const auto& [key, value] : floats) EXPECT_EQ(Bits(reopened.GetFloat(key, 99.0f)), Bits(value)) << key;
  for (const auto& [key, value] : ints) EXPECT_EQ(reopened.GetInt(key, 99), value) << key;
  for (const auto& [key, value] : strings) EXPECT_EQ(reopened.GetString(key, "?"), value) << key;
  EXPECT_FALSE(reopened.dirty());

  // A person reading the file sees the float as written, not its binary expansion.
  const std::string text = ReadText(file());
  EXPECT_THAT(text, HasSubstr(R"("tenth": {)"
                              "\n"
                              R"(      "float": 0.1)"
                              "\n"));
  // Eight digits are enough to get the same 32-bit float back for a third; printing it as a double
  // would show more.
  EXPECT_THAT(text, HasSubstr(R"("float": 0.33333334)"));
  // JSON has no literal for NaN, so it is stored as text under the float tag.
  EXPECT_THAT(text, HasSubstr(R"("float": "NaN")"));
}

TEST_F(SettingsStoreFile, FileIsTheSameWhateverTheOrderOfSets) {
  {
    auto store = Open();
    store.SetString("b", "2");
    store.SetInt("c", 3);
    store.SetFloat("a", 0.5f);
    store.Flush();
  }
  const std::string first = ReadText(file());
  // With the file left in place the second store would load these same values, its sets would
  // change nothing, and the flush would write nothing. The comparison would then hold a file
  // against itself.
  fs::remove(file());
  {
    auto store = Open();
    store.SetFloat("a", 0.5f);
    store.SetInt("c", 3);
    store.SetString("b", "2");
    store.Flush();
  }
  EXPECT_EQ(ReadText(file()), first);
  // The exact text pins the layout too: keys come in sorted order although they were set as b, c,
  // a, and each value sits under a tag naming its type.
  EXPECT_EQ(first,
            "{\n"
            "  \"format\": \"hunt-settings\",\n"
            "  \"version\": 1,\n"
            "  \"values\": {\n"
            "    \"a\": {\n      \"float\": 0.5\n    },\n"
            "    \"b\": {\n      \"string\": \"2\"\n    },\n"
            "    \"c\": {\n      \"int\": 3\n    }\n"
            "  }\n"
            "}\n");
}

TEST_F(SettingsStoreFile, CrashBeforeTheRenameLoadsTheLastCommittedFile) {
  {
    auto store = Open();
    store.SetInt("Coins", 100);
    store.Flush();
  }
  const std::string committed = ReadText(file());
  // Only the rename commits a save, so a leftover temporary is dropped even when it is complete
  // and newer. Coins must stay 100, not become 200.
  const std::vector<std::pair<const char*, std::string>> leftovers = {
      {"complete newer state",
       R"({"format":"hunt-settings","version":1,"values":{"Coins":{"int":200},"Extra":{"int":1}}})"},
      {"torn write", R"({"format":"hunt-settings","version":1,"values":{"Coi)"},
  };
  for (const auto& [name, leftover] : leftovers) {
    SCOPED_TRACE(name);
    WriteText(temp(), leftover);
    auto store = Open();
    EXPECT_EQ(store.GetInt("Coins"), 100);
    EXPECT_FALSE(store.HasKey("Extra"));
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(warnings_.empty());
    EXPECT_FALSE(fs::exists(temp()));
    // Opening must not rewrite the real file either; cleaning up the temporary is the only change
    // on disk.
    EXPECT_EQ(ReadText(file()), committed);
  }
}

struct CorruptCase {
  const char* name;
  std::string text;
  std::string reason;  // part of the warning
};

TEST_F(SettingsStoreFile, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  // The outer object is left open here, so each row that uses this adds its values object and one
  // closing brace.
  const std::string head = R"({"format":"hunt-settings","version":1,"values":)";
  // The limits are tried one step outside: 2147483648 is one above the largest 32-bit integer and
  // -2147483649 one below the smallest. 1e39 fits a double but not a float, so it parses and is
  // refused afterwards. Positions are line and column counted from 1: "oops" starts at 3:3.
  const std::vector<CorruptCase> cases = {
      {"garbage", "not json at all", "not valid JSON at 1:2"},
      {"empty file", "", "not valid JSON at 1:1"},
      {"parse error on a later line", "{\n  \"format\": \"hunt-settings\",\n  oops\n}",
       "not valid JSON at 3:3"},
      {"not an object", "[1, 2]", "not a JSON object"},
      {"another format", R"({"format":"other","version":1,"values":{}})", "\"format\""},
      {"newer version", R"({"format":"hunt-settings","version":2,"values":{}})", "\"version\""},
      {"values missing", R"({"format":"hunt-settings","version":1})", "\"values\""},
      {"value not tagged", head + R"({"Coins":300}})", "\"Coins\" is not an object with one member"},
      {"two tags", head + R"({"Coins":{"int":1,"float":2}}})", "\"Coins\" is not an object with one member"},
      {"unknown type", head + R"({"Sound":{"bool":true}}})", "unknown type \"bool\""},
      {"int over 32 bits", head + R"({"Coins":{"int":2147483648}}})", "outside 32 bits"},
      {"int under 32 bits", head + R"({"Coins":{"int":-2147483649}}})", "outside 32 bits"},
      {"int with a fraction", head + R"({"Coins":{"int":1.5}}})", "not an integer"},
      {"float too large", head + R"({"Volume":{"float":1e39}}})", "outside 32-bit floats"},
      {"float as text", head + R"({"Volume":{"float":"loud"}}})", "not a number"},
      {"string as number", head + R"({"Name":{"string":5}}})", "not a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row needs an empty folder, because the checks below count the files in it and the
    // previous row left two.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    warnings_.clear();
    WriteText(file(), c.text);
    {
      auto store = Open();
      // This has to stop the test, since the next lines index the first warning.
      ASSERT_EQ(warnings_.size(), 1u);
      EXPECT_THAT(warnings_[0], HasSubstr(file().string()));
      EXPECT_THAT(warnings_[0], HasSubstr(c.reason));
      EXPECT_FALSE(store.HasKey("Coins") || store.HasKey("Volume") || store.HasKey("Name"));
      const auto names = FilesIn(folder_);
      // One name in the folder means the bad file was moved, not copied: nothing is left under
      // settings.json until the next save.
      ASSERT_EQ(names.size(), 1u);
      EXPECT_TRUE(IsAsideName(names[0], false)) << names[0];
      EXPECT_THAT(warnings_[0], HasSubstr(names[0]));
      EXPECT_EQ(ReadText(folder_ / names[0]), c.text);
      // The store is empty yet dirty, so the next flush writes a good file even if the program
      // sets nothing.
      EXPECT_TRUE(store.dirty());
      store.Flush();
    }
    auto reopened = Open();
    // The count is still that of the first open, so the second one added no warning.
    EXPECT_EQ(warnings_.size(), 1u) << "the flush after recovery must write a good file";
    EXPECT_TRUE(fs::exists(file()));
  }
}

TEST_F(SettingsStoreFile, CorruptFileNeverReplacesOneKeptEarlier) {
  // Occupy the names of the seconds around now, so the store must count past them.
  const auto now = std::chrono::system_clock::now();
  std::vector<fs::path> earlier;
  // Takes the names of 33 seconds, from two before now to thirty after, so whichever second the
  // store opens in, its plain name is already in use.
  for (int s = -2; s <= 30; ++s) {
    earlier.push_back(folder_ / ("settings.json.corrupt-" + Stamp(now + std::chrono::seconds(s))));
    WriteText(earlier.back(), "earlier");
  }
  // Index 2 is the entry for now itself (s = 0). With its "-1" taken as well, a store opened in
  // that same second has to go on counting.
  WriteText(folder_ / (earlier[2].filename().string() + "-1"), "earlier");
  WriteText(file(), "garbage");

  auto store = Open();
  ASSERT_EQ(warnings_.size(), 1u);
  for (const auto& path : earlier) EXPECT_EQ(ReadText(path), "earlier") << path;
  int kept = 0;
  for (const auto& name : FilesIn(folder_)) {
    // The moved file is found by its contents, since the second and the counter in its name cannot
    // be known beforehand.
    if (ReadText(folder_ / name) == "garbage") {
      ++kept;
      EXPECT_TRUE(IsAsideName(name, true)) << name;
    }
  }
  EXPECT_EQ(kept, 1);
}

// Makes the next flush fail, then lets it succeed; the store must keep the old file meanwhile.
void ExpectFailedFlushKeepsThePreviousFile(SettingsStore& store, const std::function<void()>& inject,
                                           const std::function<void()>& heal, const fs::path& file,
                                           const std::vector<std::string>& warnings) {
  // The caller passes the vector its store reports into, so the reference sees new warnings as
  // they arrive. A first good flush gives the old file that the failed ones must leave alone.
  std::vector<Kind> kinds;
  store.SetObserver([&](const SettingsEvent& e) { kinds.push_back(e.kind); });
  store.SetInt("Coins", 1);
  store.Flush();
  const std::string committed = ReadText(file);

  store.SetInt("Coins", 2);
  inject();
  store.Flush();
  // The change is still unsaved, so the store has to stay dirty for the later retry to write it.
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(ReadText(file), committed);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr(file.string()));
  store.Flush();  // still failing: retried, but not reported again every frame
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(warnings.size(), 1u);

  heal();
  store.Flush();
  EXPECT_FALSE(store.dirty());
  // Flush() ran four times but only the two that reached the disk are heard, so an observer can
  // take the event as a commit.
  EXPECT_THAT(kinds, ElementsAre(Kind::Set, Kind::Flush, Kind::Set, Kind::Flush));
  EXPECT_THAT(ReadText(file), HasSubstr(R"("int": 2)"));
}

TEST_F(SettingsStoreFile, FailedFlushWhenTheTemporaryCannotBeCreated) {
  auto store = Open();
  // A folder in the temporary file's place fails the write even for root.
  ExpectFailedFlushKeepsThePreviousFile(
      store, [&] { fs::create_directories(temp() / "blocker"); }, [&] { fs::remove_all(temp()); }, file(),
      warnings_);
  // The helper looks for the real file's path in the warning; this also wants the path that caused
  // the failure.
  EXPECT_THAT(warnings_[0], HasSubstr(temp().string()));
}

TEST_F(SettingsStoreFile, FailedFlushWhenTheFolderIsReadOnly) {
  // The folder's rights would not stop root, so the injected failure would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder rights";
  auto store = Open();
  // Read and search rights remain, so the helper can still read the old file, but no new file can
  // be created in the folder.
  ExpectFailedFlushKeepsThePreviousFile(
      store, [&] { fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec); },
      [&] { fs::permissions(folder_, fs::perms::owner_all); }, file(), warnings_);
  // Leaves out the first letter so that either case matches.
  EXPECT_THAT(warnings_[0], HasSubstr("ermission"));
}

TEST_F(SettingsStoreFile, NothingChangedMeansTheFileIsNotTouched) {
  {
    auto store = Open();
    store.SetInt("Coins", 5);
    store.SetString("Name", "n");
    store.Flush();
  }
  auto store = Open();
  // Replace the file behind the store's back: any write would show.
  WriteText(file(), "sentinel");
  store.Flush();
  // These sets repeat what the store loaded when it opened and the delete names a missing key, so
  // none of them may lead to a write.
  store.SetInt("Coins", 5);
  store.SetString("Name", "n");
  store.DeleteKey("Missing");
  store.Flush();
  EXPECT_EQ(ReadText(file()), "sentinel");

  // A fresh folder with no file stays without one until something is set.
  fs::remove(file());
  // A missing file gives a clean store, unlike a corrupt one, which is dirty from the start.
  auto fresh = Open();
  fresh.Flush();
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsStoreFile, FoldersAndFileAreOwnerOnly) {
  const fs::path nested = folder_ / "xdg" / "hunt";
  // A umask of 0 lets every requested bit through, so folders come out as 0700 only if the store
  // asks for exactly that. The process-wide value is put back right after the open.
  const mode_t saved = ::umask(0);  // the rights must not depend on the caller's umask
  auto store = SettingsStore::Open(nested);
  ::umask(saved);
  EXPECT_EQ(Rights(folder_ / "xdg"), 0700u);
  EXPECT_EQ(Rights(nested), 0700u);
  store.SetInt("Coins", 1);
  store.Flush();
  EXPECT_EQ(Rights(nested / "settings.json"), 0600u);

  // A file someone widened is narrowed again by the next save.
  fs::permissions(nested / "settings.json",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  // The number has to differ from the saved one, or the flush would write nothing and the widened
  // rights would stay.
  store.SetInt("Coins", 2);
  store.Flush();
  EXPECT_EQ(Rights(nested / "settings.json"), 0600u);
}

TEST_F(SettingsStoreFile, OpenRejectsWhatCannotHoldAStore) {
  WriteText(folder_ / "plain", "x");
  // The message has to be looked at as well as the type, so the exception is caught by hand.
  try {
    SettingsStore::Open(folder_ / "plain" / "hunt");
    FAIL() << "a file in the folder's path must fail";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr((folder_ / "plain").string()));
  }
  // The second argument is a plain file name inside the folder; one with a separator or an empty
  // one is refused as a bad argument.
  EXPECT_THROW(SettingsStore::Open(folder_, "sub/settings.json"), std::invalid_argument);
  EXPECT_THROW(SettingsStore::Open(folder_, ""), std::invalid_argument);
}

TEST_F(SettingsStoreFile, MovedStoreKeepsItsFile) {
  auto first = Open();
  first.SetInt("Coins", 42);
  // The value is still unsaved at the move, so the new owner must take over the pending change
  // along with the path for its flush to write 42.
  SettingsStore second = std::move(first);
  second.Flush();
  EXPECT_EQ(Open().GetInt("Coins"), 42);
}

struct FolderCase {
  const char* name;
  // No value means that no flag was given. A flag holding an empty path is something else: it is
  // an error and does not fall through to the environment.
  std::optional<fs::path> flag;
  const char* xdg;                   // nullptr: unset
  const char* home;                  // nullptr: unset
  std::optional<fs::path> expected;  // empty: an error
};

TEST(SettingsStoreDefaultFolder, FlagThenXdgDataHomeThenHome) {
  // The flag is used exactly as given, even when relative, while the environment's folders get a
  // subfolder added. An environment path counts only if it is absolute; otherwise the next source
  // is tried, and with none left the call fails.
  const std::vector<FolderCase> cases = {
      {"flag wins", fs::path("/data/flag"), "/xdg", "/home/h", fs::path("/data/flag")},
      {"relative flag kept as given", fs::path("rel/dir"), "/xdg", "/home/h", fs::path("rel/dir")},
      {"XDG_DATA_HOME next", std::nullopt, "/xdg", "/home/h", fs::path("/xdg/hunt")},
      {"XDG_DATA_HOME without HOME", std::nullopt, "/xdg", nullptr, fs::path("/xdg/hunt")},
      {"relative XDG_DATA_HOME ignored", std::nullopt, "xdg", "/home/h",
       fs::path("/home/h/.local/share/hunt")},
      {"empty XDG_DATA_HOME ignored", std::nullopt, "", "/home/h", fs::path("/home/h/.local/share/hunt")},
      {"HOME last", std::nullopt, nullptr, "/home/h", fs::path("/home/h/.local/share/hunt")},
      {"nothing", std::nullopt, nullptr, nullptr, std::nullopt},
      {"relative HOME", std::nullopt, nullptr, "h", std::nullopt},
      {"empty flag", fs::path(), "/xdg", "/home/h", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both variables are set or unset for every row and restored at the end of the loop body, so
    // neither the machine's own settings nor an earlier row leaks in.
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    if (c.expected) {
      EXPECT_EQ(SettingsStore::DefaultFolder(c.flag), *c.expected);
    } else {
      try {
        SettingsStore::DefaultFolder(c.flag);
        ADD_FAILURE() << "expected an error";
      } catch (const std::runtime_error& error) {
        // The error must point at the input to mend: the flag when one was given, otherwise HOME,
        // the last source tried.
        EXPECT_THAT(error.what(), HasSubstr(c.flag ? "--data-dir" : "HOME"));
      }
    }
  }
}

// ---- bad files: kept aside, or refused and left alone ----

TEST_F(SettingsStoreFile, JsonTheParserCannotHoldIsCorruptToo) {
  // A complete, valid document, so the two rows that append to it fail only because of what
  // follows.
  const std::string good = R"({"format":"hunt-settings","version":1,"values":{"Coins":{"int":3}}})";
  // 1e999 does not even fit a double, so it fails while parsing, earlier than the 1e39 of the
  // other table. The nul row passes an explicit length because the constructor would otherwise
  // stop at the nul. The byte 0xff cannot occur in UTF-8.
  const std::vector<CorruptCase> cases = {
      {"number beyond doubles", R"({"format":"hunt-settings","version":1,"values":{"V":{"float":1e999}}})",
       "not valid JSON at 1:"},
      {"nul after the document", good + std::string("\0{}", 3), "not valid JSON at 1:"},
      {"a second document", good + " {}", "not valid JSON at 1:"},
      {"invalid UTF-8 in a key",
       R"({"format":"hunt-settings","version":1,"values":{")" + std::string("\xff") + R"(":{"int":1}}})",
       "not valid JSON at 1:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    warnings_.clear();
    WriteText(file(), c.text);
    auto store = Open();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], HasSubstr(file().string()));
    EXPECT_THAT(warnings_[0], HasSubstr(c.reason));
    // Nothing is salvaged: even where a good Coins entry was read before the error, the store
    // starts without it.
    EXPECT_FALSE(store.HasKey("Coins"));
    const auto names = FilesIn(folder_);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(ReadText(folder_ / names[0]), c.text);
  }
}

TEST_F(SettingsStoreFile, RepeatedKeysKeepTheLastValueWithAWarning) {
  WriteText(file(),
            R"({"format":"hunt-settings","version":1,"values":{"Coins":{"int":1},"Name":{"string":"a"},)"
            R"("Coins":{"int":2},"Volume":{"float":0.5,"float":0.25}}})");
  {
    auto store = Open();
    // Both repeats share one warning, each named by its dotted path. The doubled "float" counts as
    // a repeated key, not as the "two tags" of the corrupt files, so the value is kept.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], HasSubstr(file().string()));
    EXPECT_THAT(warnings_[0], HasSubstr("values.Coins"));
    EXPECT_THAT(warnings_[0], HasSubstr("values.Volume.float"));
    EXPECT_EQ(store.GetInt("Coins"), 2);
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store.GetString("Name"), "a");
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"settings.json"});  // nothing moved
    store.Flush();                                                           // writes every key once
  }
  warnings_.clear();
  // No warning on this open shows that the flush above did write. The store therefore has to be
  // dirty after loading repeated keys.
  EXPECT_EQ(Open().GetInt("Coins"), 2);
  EXPECT_THAT(warnings_, IsEmpty());
}

TEST_F(SettingsStoreFile, WhatIsNotAReadableRegularFileIsRefusedAndLeftAlone) {
  struct Refusal {
    const char* name;
    std::function<void()> make;
    const char* reason;
  };
  // Here the open throws and the entry stays in place, unlike corrupt text, which is moved aside.
  // Opening a pipe for reading can block until a writer comes, and /dev/zero has no end, so the
  // kind must be checked before any read.
  const std::vector<Refusal> cases = {
      {"a pipe", [this] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }, "a pipe"},
      {"a link to /dev/zero", [this] { fs::create_symlink("/dev/zero", file()); }, "a character device"},
      {"a folder", [this] { fs::create_directory(file()); }, "a folder"},
      {"larger than 16 MiB",
       [this] {
         WriteText(file(), "{}");
         // Grows the file to 17 MiB, one over the limit named in the error; the added part reads
         // as zeros.
         fs::resize_file(file(), 17u << 20);
       },
       "larger than 16 MiB"},
      {"unreadable",
       [this] {
         WriteText(file(), "{}");
         fs::permissions(file(), fs::perms::none);
       },
       "cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string_view(c.name) == "unreadable" && ::geteuid() == 0) continue;  // root reads anyway
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    c.make();
    try {
      Open();
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(file().string()));
      EXPECT_THAT(e.what(), HasSubstr(c.reason));
    }
    // Still the one entry under its own name: nothing was moved, and no temporary was left.
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"settings.json"});
  }
}

// ---- flushing on the writer thread ----

TEST_F(SettingsStoreFile, BackgroundFlushesReachTheDiskByTheNextFlushOrTheEnd) {
  std::vector<Kind> kinds;
  {
    auto store = Open();
    store.SetObserver([&](const SettingsEvent& e) { kinds.push_back(e.kind); });
    for (int i = 1; i <= 50; ++i) {
      store.SetInt("Coins", i);
      store.FlushInBackground();  // the flush is heard at the hand-over
      // The store counts as clean once the state is handed over, before it is known to be on disk.
      EXPECT_FALSE(store.dirty());
    }
    store.FlushInBackground();  // nothing changed: nothing handed over
    // Fifty changed states give fifty events, and the hand-over without a change adds none. How
    // many writes the thread makes of them is not checked.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::Flush), 50);
    store.Flush();  // waits for the write in flight; nothing left to write
    // A second store reads the file while the first is still open, so the value must come from
    // disk.
    EXPECT_EQ(Open().GetInt("Coins"), 50);
    store.SetInt("Coins", 51);
    store.FlushInBackground();
  }  // the end waits for what was handed over
  EXPECT_EQ(Open().GetInt("Coins"), 51);
  EXPECT_THAT(warnings_, IsEmpty());
}

TEST_F(SettingsStoreFile, ABackgroundFailureIsReportedOnceAndRetriedByTheNextFlush) {
  auto store = Open();
  store.SetInt("Coins", 1);
  store.Flush();
  fs::create_directory(temp());  // the temporary cannot be created
  // Each round fails on the writer thread and again in the flush that waits for it, yet the whole
  // series may give only one warning.
  for (int i = 2; i <= 4; ++i) {
    store.SetInt("Coins", i);
    store.FlushInBackground();
    store.Flush();  // waits, and reports what the writer found
  }
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], HasSubstr(temp().string()));
  fs::remove(temp());
  store.Flush();  // nothing changed since, but the newest state never reached the disk
  EXPECT_EQ(Open().GetInt("Coins"), 4);
}

// Hand-overs that find the writer thread holding its lock wait beside it for
// a later frame; whatever ends the run (a synchronous flush, or the store's
// end) still leaves the newest state on disk.
TEST_F(SettingsStoreFile, ThreadBusyHandOversEndAtTheNewestState) {
  // One run ends with a synchronous flush, the other only with the store's destruction, and each
  // has to leave 3000 on disk.
  for (const bool endWithFlush : {false, true}) {
    {
      auto store = Open();
      // There is no pause between the hand-overs, so some are likely to come while the writer is
      // busy. Which ones varies from run to run, so only the final state is checked.
      for (int i = 1; i <= 3000; ++i) {
        store.SetInt("Coins", i);
        store.FlushInBackground();
      }
      store.FlushInBackground();  // nothing new: passes on what was held, if anything
      if (endWithFlush) {
        store.Flush();
        EXPECT_EQ(Open().GetInt("Coins"), 3000);
      }
    }
    EXPECT_EQ(Open().GetInt("Coins"), 3000) << (endWithFlush ? "flush" : "end");
    // Without this the second run could pass on the 3000 left by the first, even if its own last
    // state was lost.
    fs::remove(file());
  }
  EXPECT_THAT(warnings_, IsEmpty());
}

// A process killed while its writer thread is saving leaves the old or the new
// state, never a broken file: each state sets every key to one number.
TEST_F(SettingsStoreFile, ThreadKilledMidFlushLeavesTheOldOrTheNewState) {
  // Many keys make a save longer, which gives the kill a better chance to land in the middle of
  // one.
  constexpr int kKeys = 200;
  // The fixed seed repeats the delays, but where in a save each kill lands still depends on
  // scheduling.
  std::mt19937 rng(17);
  int lastSeen = -1;
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto store = SettingsStore::Open(folder_, "settings.json", [](const std::string&) {});
      // Goes on from the number on disk, so states rise across rounds and a fallback to older data
      // would show. The loop has no exit: the child runs until it is killed and never returns into
      // the test framework.
      for (int state = store.GetInt("State", 0) + 1;; ++state) {
        for (int k = 0; k < kKeys; ++k) store.SetInt("K" + std::to_string(k), state);
        // State and the K keys get the same number before the hand-over, so any state saved whole
        // has them equal, and a mixture of two saves would not.
        store.SetInt("State", state);
        store.FlushInBackground();
      }
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(500, 20000)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so it cannot write any more while the parent opens the file.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    warnings_.clear();
    auto store = Open();
    ASSERT_THAT(warnings_, IsEmpty()) << "round " << round;
    const int state = store.GetInt("State", 0);
    // Once seen on disk a state may be replaced only by a newer one. In the first round 0 is
    // allowed, as the child may die before its first save.
    EXPECT_GE(state, lastSeen < 0 ? 0 : lastSeen);
    // State 0 means nothing has been saved yet, so there are no keys to compare.
    if (state > 0) {
      for (int k = 0; k < kKeys; ++k)
        ASSERT_EQ(store.GetInt("K" + std::to_string(k)), state) << "round " << round;
    }
    lastSeen = state;
  }
  // If every child died before saving, the checks above would have compared nothing; this makes
  // such a run fail.
  EXPECT_GT(lastSeen, 0) << "no state ever reached the disk";
}

}  // namespace
}  // namespace hunt
