// SettingsStore
//   1. File format: values to and from the JSON document
//   2. POSIX helpers: descriptors, folders, time stamps
//   3. Construction and the default folder
//   4. Values
//   5. Loading, and keeping a corrupt file aside
//   6. Flushing: the durable write

#include "platform/engine/store/SettingsStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace hunt {

namespace {

// ---------------------------------------------------------------------------------------------
// 1. File format
//
// {"format":"hunt-settings","version":1,"values":{"Coins":{"int":300},"Volume":{"float":0.5},...}}
// Keys are written sorted so that equal stores give equal files. Non-finite floats have no JSON
// number, so they are written as the strings "NaN", "Infinity" and "-Infinity".

constexpr std::string_view kFormat = "hunt-settings";
constexpr int kVersion = 1;
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kCorruptInfix = ".corrupt-";

// Floats compare by bits, so -0 differs from 0 and a NaN equals itself.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// The same type as SettingsStore::Values, which is private.
using StoredValue = std::variant<int32_t, float, std::string>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

// Thrown while reading a file that cannot be understood; the message is the reason.
struct CorruptFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The float's shortest decimal form, carried as the double nearest to it. A plain widening cast would
// print 0.1f as 0.10000000149011612; this prints 0.1. Reading narrows the double back to a float, and
// for a rare few values (7.038531e-26f) that second rounding lands one step off; those keep the exact,
// longer form.
double ShortestAsDouble(float value) {
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof text, value);
  double widened = 0;
  std::from_chars(text, printed.ptr, widened);
  return SameBits(static_cast<float>(widened), value) ? widened : static_cast<double>(value);
}

nlohmann::ordered_json FloatToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return ShortestAsDouble(value);
}

nlohmann::ordered_json ValueToJson(const StoredValue& value) {
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  if (const auto* i = std::get_if<int32_t>(&value)) {
    entry["int"] = *i;
  } else if (const auto* f = std::get_if<float>(&value)) {
    entry["float"] = FloatToJson(*f);
  } else {
    entry["string"] = std::get<std::string>(value);
  }
  return entry;
}

std::string Serialize(const StoredValues& values) {
  nlohmann::ordered_json doc;
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  auto& out = doc["values"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) out[key] = ValueToJson(value);
  // Invalid UTF-8 cannot be written as JSON text; replacing it keeps the rest of the file intact.
  return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// Values that round to at most the largest float; beyond this a cast would overflow.
constexpr double kFloatLimit = 0x1.ffffffp127;

float FloatFromJson(const std::string& key, const nlohmann::json& number) {
  if (number.is_string()) {
    const auto& text = number.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  if (!number.is_number()) throw CorruptFile("value of " + Quoted(key) + ": \"float\" is not a number");
  const double wide = number.get<double>();
  if (!(std::fabs(wide) < kFloatLimit)) {
    throw CorruptFile("value of " + Quoted(key) + ": \"float\" " + number.dump() +
                      " is outside 32-bit floats");
  }
  return static_cast<float>(wide);
}

int32_t IntFromJson(const std::string& key, const nlohmann::json& number) {
  if (!number.is_number_integer()) {
    throw CorruptFile("value of " + Quoted(key) + ": \"int\" is not an integer");
  }
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  const bool fits = number.is_number_unsigned()
                        ? number.get<uint64_t>() <= static_cast<uint64_t>(kMax)
                        : number.get<int64_t>() >= kMin && number.get<int64_t>() <= kMax;
  if (!fits)
    throw CorruptFile("value of " + Quoted(key) + ": \"int\" " + number.dump() + " is outside 32 bits");
  return static_cast<int32_t>(number.get<int64_t>());
}

// "line:column" of the 1-based byte offset a parse error reports.
std::string LineColumn(const std::string& text, std::size_t byte) {
  const std::size_t at = std::min(byte == 0 ? 0 : byte - 1, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

// The parser's reason without its error code and position prefix, which LineColumn replaces.
std::string ParseReason(const nlohmann::json::parse_error& error) {
  const std::string what = error.what();
  const auto column = what.find("column ");
  const auto colon = what.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

StoredValues ParseDocument(const std::string& text) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw CorruptFile("not valid JSON at " + LineColumn(text, error.byte) + ": " + ParseReason(error));
  }
  if (!doc.is_object()) throw CorruptFile("the document is not a JSON object");
  const auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || format->get_ref<const std::string&>() != kFormat) {
    throw CorruptFile("\"format\" is not \"" + std::string(kFormat) + "\"");
  }
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() != kVersion) {
    throw CorruptFile("\"version\" is missing or not " + std::to_string(kVersion));
  }
  const auto values = doc.find("values");
  if (values == doc.end() || !values->is_object())
    throw CorruptFile("\"values\" is missing or not an object");

  StoredValues result;
  for (const auto& [key, entry] : values->items()) {
    if (!entry.is_object() || entry.size() != 1) {
      throw CorruptFile("value of " + Quoted(key) +
                        " is not an object with one member: int, float or string");
    }
    const auto member = entry.begin();
    const std::string& type = member.key();
    const nlohmann::json& stored = member.value();
    if (type == "int") {
      result.emplace(key, IntFromJson(key, stored));
    } else if (type == "float") {
      result.emplace(key, FloatFromJson(key, stored));
    } else if (type == "string") {
      if (!stored.is_string()) throw CorruptFile("value of " + Quoted(key) + ": \"string\" is not a string");
      result.emplace(key, stored.get<std::string>());
    } else {
      throw CorruptFile("value of " + Quoted(key) + " has the unknown type " + Quoted(type));
    }
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// 2. POSIX helpers

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Owns one file descriptor; Close() reports the error a plain close would drop.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // 0 or the errno of a failed close.
  int Close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Creates every missing folder of the path with owner-only rights.
void CreateFolders(const std::filesystem::path& folder) {
  std::filesystem::path prefix;
  for (const auto& part : folder) {
    prefix /= part;
    if (prefix == prefix.root_path()) continue;
    if (::mkdir(prefix.c_str(), 0700) == 0) {
      ::chmod(prefix.c_str(), 0700);  // the umask may have taken bits away; be exact
      continue;
    }
    const int error = errno;
    struct stat info {};
    if (error == EEXIST && ::stat(prefix.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    throw std::runtime_error(
        "cannot create the settings folder " + prefix.string() + ": " +
        (error == EEXIST ? std::string("it exists and is not a folder") : ErrorText(error)));
  }
}

// UTC as 20261223T101500Z: sorts in time order and needs no characters that paths dislike.
std::string UtcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, length);
}

// Renames unless the target exists. Falls back to a check-then-rename on file systems without
// no-replace renames; the folder is the owner's alone, so nothing races that check.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

// -----------------------------------------------------------------------------------------------
// 3. Construction and the default folder

SettingsStore SettingsStore::InMemory() { return SettingsStore(); }

SettingsStore SettingsStore::Open(const std::filesystem::path& folder, std::string_view fileName,
                                  WarningSink warningSink) {
  if (folder.empty()) throw std::invalid_argument("the settings folder is empty");
  if (!IsPlainFileName(fileName)) {
    throw std::invalid_argument("the settings file name \"" + std::string(fileName) +
                                "\" is not a plain file name");
  }
  SettingsStore store;
  store.warningSink_ = std::move(warningSink);
  // Absolute, so that a later change of the working directory cannot redirect the flushes.
  const auto absoluteFolder = std::filesystem::absolute(folder).lexically_normal();
  CreateFolders(absoluteFolder);
  store.filePath_ = absoluteFolder / std::string(fileName);
  store.Load();
  return store;
}

std::filesystem::path SettingsStore::DefaultFolder(const std::optional<std::filesystem::path>& dataDirFlag) {
  if (dataDirFlag) {
    if (dataDirFlag->empty()) throw std::runtime_error("cannot use the settings folder: --data-dir is empty");
    return *dataDirFlag;
  }
  // A relative XDG_DATA_HOME is invalid and must be ignored, not resolved against the working folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "hunt";
  }
  if (const char* home = std::getenv("HOME"); home && std::filesystem::path(home).is_absolute()) {
    return std::filesystem::path(home) / ".local" / "share" / "hunt";
  }
  throw std::runtime_error(
      "cannot determine the settings folder: no --data-dir was given, XDG_DATA_HOME is not set to an "
      "absolute "
      "path, and neither is HOME");
}

void SettingsStore::SetObserver(Observer observer) { observer_ = std::move(observer); }

void SettingsStore::SetWarningSink(WarningSink sink) { warningSink_ = std::move(sink); }

void SettingsStore::Warn(const std::string& message) const {
  if (warningSink_) {
    warningSink_(message);
  } else {
    std::cerr << message << '\n';
  }
}

// -----------------------------------------------------------------------------------------------
// 4. Values
//
// Setting an existing key of the same type assigns in place, so an update allocates nothing; only a
// new key (and an event while an observer is attached) needs the heap.

namespace {
bool Holds(const StoredValue& v, int32_t x) {
  return std::holds_alternative<int32_t>(v) && std::get<int32_t>(v) == x;
}
bool Holds(const StoredValue& v, float x) {
  return std::holds_alternative<float>(v) && SameBits(std::get<float>(v), x);
}
bool Holds(const StoredValue& v, std::string_view x) {
  return std::holds_alternative<std::string>(v) && std::get<std::string>(v) == x;
}
}  // namespace

template <typename T, typename Arg>
void SettingsStore::Set(std::string_view key, Arg value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), Value(std::in_place_type<T>, value));
    dirty_ = true;
  } else if (!Holds(found->second, value)) {
    if (auto* same = std::get_if<T>(&found->second)) {
      *same = value;
    } else {
      found->second.template emplace<T>(value);
    }
    dirty_ = true;
  }
  if (observer_) {
    observer_(SettingsEvent{SettingsEvent::Kind::Set, std::string(key),
                            SettingValue(std::in_place_type<T>, value)});
  }
}

void SettingsStore::SetInt(std::string_view key, int32_t value) { Set<int32_t>(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set<float>(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set<std::string>(key, value); }

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
  const auto found = values_.find(key);
  const auto* value = found == values_.end() ? nullptr : std::get_if<int32_t>(&found->second);
  return value ? *value : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  const auto found = values_.find(key);
  const auto* value = found == values_.end() ? nullptr : std::get_if<float>(&found->second);
  return value ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto found = values_.find(key);
  const auto* value = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
  return value ? *value : std::string(fallback);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
  if (const auto found = values_.find(key); found != values_.end()) {
    values_.erase(found);
    dirty_ = true;
  }
  if (observer_) observer_(SettingsEvent{SettingsEvent::Kind::Delete, std::string(key), {}});
}

void SettingsStore::DeleteAll() {
  if (!values_.empty()) {
    values_.clear();
    dirty_ = true;
  }
  if (observer_) observer_(SettingsEvent{SettingsEvent::Kind::DeleteAll, {}, {}});
}

// -----------------------------------------------------------------------------------------------
// 5. Loading

void SettingsStore::Load() {
  // A temporary file left by a crash before its rename is not committed: the real file is the truth.
  ::unlink((filePath_.string() + std::string(kTempSuffix)).c_str());

  const Descriptor file(::open(filePath_.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) {
    if (errno == ENOENT) return;  // first run
    MoveAsideCorrupt("it cannot be opened: " + ErrorText(errno));
    return;
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      MoveAsideCorrupt("it cannot be read: " + ErrorText(errno));
      return;
    }
  }
  try {
    values_ = ParseDocument(text);
  } catch (const CorruptFile& corrupt) {
    MoveAsideCorrupt(corrupt.what());
  }
}

void SettingsStore::MoveAsideCorrupt(const std::string& reason) {
  const std::string file = filePath_.string();
  const std::string base = file + std::string(kCorruptInfix) + UtcStamp(std::chrono::system_clock::now());
  std::string aside = base;
  int error = 0;
  for (int counter = 1; (error = RenameNoReplace(file, aside)) == EEXIST; ++counter) {
    aside = base + "-" + std::to_string(counter);
  }
  const std::string kept = error == 0
                               ? "kept aside as " + aside
                               : "could not be moved aside (" + ErrorText(error) + ") and will be replaced";
  Warn("settings: " + file + " is corrupt: " + reason + "; " + kept + "; starting with empty settings");
  values_.clear();
  dirty_ = true;  // so that the next flush puts a good file in its place
}

// -----------------------------------------------------------------------------------------------
// 6. Flushing

void SettingsStore::Flush() {
  if (!dirty_) return;
  if (!filePath_.empty() && !WriteFile()) return;
  dirty_ = false;
  lastFailure_.clear();
  if (observer_) observer_(SettingsEvent{SettingsEvent::Kind::Flush, {}, {}});
}

// Serialising allocates; it happens only in frames that changed something.
bool SettingsStore::WriteFile() {
  const std::string file = filePath_.string();
  const std::string temp = file + std::string(kTempSuffix);
  const auto fail = [&](const std::string& step, int error) {
    const std::string message = "settings: cannot save " + file + ": " + step + ": " + ErrorText(error) +
                                "; the previous file is kept and the save will be retried";
    if (message != lastFailure_) Warn(message);
    lastFailure_ = message;
    return false;
  };

  const std::string text = Serialize(values_);
  {
    Descriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!out.valid()) return fail("creating " + temp, errno);
    // A leftover temporary may carry other rights, and the umask only ever removes bits.
    if (::fchmod(out.get(), 0600) != 0) {
      const int error = errno;
      ::unlink(temp.c_str());
      return fail("setting the rights of " + temp, error);
    }
    std::size_t written = 0;
    while (written < text.size()) {
      const ssize_t put = ::write(out.get(), text.data() + written, text.size() - written);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        const int error = put < 0 ? errno : EIO;
        ::unlink(temp.c_str());
        return fail("writing " + temp, error);
      }
      written += static_cast<std::size_t>(put);
    }
    if (::fsync(out.get()) != 0) {
      const int error = errno;
      ::unlink(temp.c_str());
      return fail("syncing " + temp, error);
    }
    if (const int error = out.Close(); error != 0) {
      ::unlink(temp.c_str());
      return fail("closing " + temp, error);
    }
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return fail("renaming " + temp, error);
  }
  // The rename is durable only once the folder's entry is on disk.
  const std::string folder = filePath_.parent_path().string();
  const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return fail("opening " + folder, errno);
  if (::fsync(dir.get()) != 0 && errno != EINVAL) return fail("syncing " + folder, errno);
  return true;
}

}  // namespace hunt
