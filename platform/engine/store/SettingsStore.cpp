// SettingsStore
//   1. File format: values to and from the JSON document
//   2. POSIX helpers: descriptors, folders, time stamps
//   3. Construction and the default folder
//   4. Values
//   5. Loading, and keeping a corrupt file aside
//   6. Flushing: the durable write

#include "platform/engine/store/SettingsStore.hpp"

#include "platform/engine/text/JsonText.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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

void AppendFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
  } else if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  } else {
    json_text::AppendNumber(out, ShortestAsDouble(value));
  }
}

// The document, written straight to text in one pass over the sorted values (indented by two, one
// member per line).
void Serialize(const StoredValues& values, std::string& out) {
  out.clear();
  out += "{\n  \"format\": ";
  json_text::AppendString(out, kFormat);
  out += ",\n  \"version\": ";
  json_text::AppendInteger(out, kVersion);
  out += ",\n  \"values\": ";
  if (values.empty()) {
    out += "{}\n}\n";
    return;
  }
  out += "{\n";
  bool first = true;
  for (const auto& [key, value] : values) {
    if (!first) out += ",\n";
    first = false;
    out += "    ";
    json_text::AppendString(out, key);
    out += ": {\n      ";
    if (const auto* i = std::get_if<int32_t>(&value)) {
      out += "\"int\": ";
      json_text::AppendInteger(out, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      out += "\"float\": ";
      AppendFloat(out, *f);
    } else {
      out += "\"string\": ";
      json_text::AppendString(out, std::get<std::string>(value));
    }
    out += "\n    }";
  }
  out += "\n  }\n}\n";
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Values that round to at most the largest float; beyond this a cast would overflow.
constexpr double kFloatLimit = 0x1.ffffffp127;

// "line:column" of a byte offset (0-based) in the text.
std::string LineColumn(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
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
std::string ParseReason(const nlohmann::json::exception& error) {
  const std::string what = error.what();
  const auto column = what.find("column ");
  if (column == std::string::npos) {
    const auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
  }
  const auto colon = what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Reads the document as the parser goes, straight into the values: one pass, no tree. Keys that
// repeat keep the last value and are reported; anything else unexpected makes the file corrupt.
class DocumentReader {
 public:
  using json = nlohmann::json;

  explicit DocumentReader(std::string_view text) : text_(text) {}

  StoredValues Read(std::vector<std::string>& duplicates) {
    // The parser takes a NUL byte for the end of the text and would drop whatever follows it;
    // JSON has no place for one outside a string, where it must be escaped.
    if (const auto nul = text_.find('\0'); nul != std::string_view::npos)
      throw CorruptFile("not valid JSON at " + LineColumn(text_, nul) + ": a NUL byte");
    bool ok = false;
    try {
      ok = json::sax_parse(text_.begin(), text_.end(), this, nlohmann::detail::input_format_t::json, true);
    } catch (const json::exception& error) {  // a number the parser cannot hold, ...
      throw CorruptFile("not valid JSON: " + ParseReason(error));
    }
    if (!ok) throw CorruptFile(error_);
    if (!isObject_) throw CorruptFile("the document is not a JSON object");
    if (format_ != kFormat) throw CorruptFile("\"format\" is not \"" + std::string(kFormat) + "\"");
    if (!versionOk_) throw CorruptFile("\"version\" is missing or not " + std::to_string(kVersion));
    if (!valuesSeen_) throw CorruptFile("\"values\" is missing or not an object");
    duplicates = std::move(duplicates_);
    return std::move(values_);
  }

  // ---- the parser's events ----
  bool null() { return Scalar(Kind::Null); }
  bool boolean(bool) { return Scalar(Kind::Other); }
  bool number_integer(json::number_integer_t v) {
    integer_ = v;
    return Scalar(Kind::Integer);
  }
  bool number_unsigned(json::number_unsigned_t v) {
    unsigned_ = v;
    return Scalar(Kind::Unsigned);
  }
  bool number_float(json::number_float_t v, const std::string& text) {
    float_ = v;
    numberText_ = text;
    return Scalar(Kind::Float);
  }
  bool string(std::string& v) {
    string_ = std::move(v);
    return Scalar(Kind::String);
  }
  bool binary(json::binary_t&) { return Scalar(Kind::Other); }
  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& k) {
    if (depth_ == 1) {
      topKey_ = std::move(k);
      if (!topKeys_.insert(topKey_).second) duplicates_.push_back(topKey_);
    } else if (depth_ == 2 && inValues_) {
      entryKey_ = std::move(k);
      entryMembers_ = 0;
      if (values_.contains(entryKey_)) duplicates_.push_back("values." + entryKey_);
    } else if (depth_ == 3 && inValues_) {
      if (entryMembers_ > 0 && k == type_) {
        duplicates_.push_back("values." + entryKey_ + "." + k);
      } else if (++entryMembers_ > 1) {
        return Fail("value of " + Quoted(entryKey_) +
                    " is not an object with one member: int, float or string");
      }
      type_ = std::move(k);
    }
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const json::exception& error) {
    error_ = "not valid JSON at " + LineColumn(text_, position == 0 ? 0 : position - 1) + ": " +
             ParseReason(error);
    return false;
  }

 private:
  enum class Kind { Null, Integer, Unsigned, Float, String, Other };

  bool Fail(const std::string& reason) { throw CorruptFile(reason); }

  bool Open(bool object) {
    if (depth_ == 0) {
      isObject_ = object;
      if (!object) return Fail("the document is not a JSON object");
    } else if (depth_ == 1 && topKey_ == "values" && object) {
      inValues_ = true;
      valuesSeen_ = true;
      values_.clear();  // a repeated "values" wins whole
    } else if (depth_ == 2 && inValues_) {
      if (!object)
        return Fail("value of " + Quoted(entryKey_) +
                    " is not an object with one member: int, float or string");
      entryMembers_ = 0;
    } else if (depth_ == 3 && inValues_) {
      return Entry(Kind::Other);
    } else if (depth_ == 1) {
      TopValue(false);
    }
    ++depth_;
    return true;
  }

  bool Close() {
    --depth_;
    if (depth_ == 2 && inValues_ && entryMembers_ == 0)
      return Fail("value of " + Quoted(entryKey_) +
                  " is not an object with one member: int, float or string");
    if (depth_ == 1 && inValues_) inValues_ = false;
    return true;
  }

  bool Scalar(Kind kind) {
    if (depth_ == 0) return Fail("the document is not a JSON object");
    if (depth_ == 1) return TopValue(true, kind);
    if (depth_ == 2 && inValues_)
      return Fail("value of " + Quoted(entryKey_) +
                  " is not an object with one member: int, float or string");
    if (depth_ == 3 && inValues_) return Entry(kind);
    return true;
  }

  // A member of the top-level object: format, version and values are checked, others ignored.
  bool TopValue(bool scalar, Kind kind = Kind::Other) {
    if (topKey_ == "format") format_ = scalar && kind == Kind::String ? string_ : std::string();
    if (topKey_ == "version") {
      versionOk_ = scalar && ((kind == Kind::Integer && integer_ == kVersion) ||
                              (kind == Kind::Unsigned && unsigned_ == static_cast<uint64_t>(kVersion)));
    }
    if (topKey_ == "values") valuesSeen_ = false;
    return true;
  }

  bool Entry(Kind kind) {
    const std::string& key = entryKey_;
    if (type_ == "int") {
      if (kind != Kind::Integer && kind != Kind::Unsigned)
        return Fail("value of " + Quoted(key) + ": \"int\" is not an integer");
      constexpr auto kMin = std::numeric_limits<int32_t>::min();
      constexpr auto kMax = std::numeric_limits<int32_t>::max();
      const bool fits = kind == Kind::Unsigned ? unsigned_ <= static_cast<uint64_t>(kMax)
                                               : integer_ >= kMin && integer_ <= kMax;
      if (!fits) {
        return Fail("value of " + Quoted(key) + ": \"int\" " +
                    (kind == Kind::Unsigned ? std::to_string(unsigned_) : std::to_string(integer_)) +
                    " is outside 32 bits");
      }
      values_.insert_or_assign(
          key, StoredValue(static_cast<int32_t>(kind == Kind::Unsigned ? static_cast<int64_t>(unsigned_)
                                                                       : integer_)));
    } else if (type_ == "float") {
      float value = 0;
      if (kind == Kind::String && string_ == "NaN") {
        value = std::numeric_limits<float>::quiet_NaN();
      } else if (kind == Kind::String && string_ == "Infinity") {
        value = std::numeric_limits<float>::infinity();
      } else if (kind == Kind::String && string_ == "-Infinity") {
        value = -std::numeric_limits<float>::infinity();
      } else if (kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Float) {
        const double wide = kind == Kind::Float     ? float_
                            : kind == Kind::Integer ? static_cast<double>(integer_)
                                                    : static_cast<double>(unsigned_);
        if (!(std::fabs(wide) < kFloatLimit)) {
          const std::string text = kind == Kind::Float     ? numberText_
                                   : kind == Kind::Integer ? std::to_string(integer_)
                                                           : std::to_string(unsigned_);
          return Fail("value of " + Quoted(key) + ": \"float\" " + text + " is outside 32-bit floats");
        }
        value = static_cast<float>(wide);
      } else {
        return Fail("value of " + Quoted(key) + ": \"float\" is not a number");
      }
      values_.insert_or_assign(key, StoredValue(value));
    } else if (type_ == "string") {
      if (kind != Kind::String) return Fail("value of " + Quoted(key) + ": \"string\" is not a string");
      values_.insert_or_assign(key, StoredValue(std::in_place_type<std::string>, string_));
    } else {
      return Fail("value of " + Quoted(key) + " has the unknown type " + Quoted(type_));
    }
    return true;
  }

  std::string_view text_;
  std::string error_;
  int depth_ = 0;
  bool isObject_ = false;
  bool inValues_ = false;
  bool valuesSeen_ = false;
  bool versionOk_ = false;
  std::string format_;
  std::string topKey_;
  std::set<std::string> topKeys_;
  std::string entryKey_;
  std::string type_;
  int entryMembers_ = 0;
  int64_t integer_ = 0;
  uint64_t unsigned_ = 0;
  double float_ = 0;
  std::string numberText_;
  std::string string_;
  StoredValues values_;
  std::vector<std::string> duplicates_;
};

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
    // One event, reused: telling the observer allocates nothing once its key and text fit.
    event_.kind = SettingsEvent::Kind::Set;
    event_.key.assign(key);
    if constexpr (std::is_same_v<T, std::string>) {
      if (auto* text = std::get_if<std::string>(&event_.value)) {
        text->assign(value);
      } else {
        event_.value.template emplace<std::string>(value);
      }
    } else {
      event_.value.template emplace<T>(value);
    }
    observer_(event_);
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
  Notify(SettingsEvent::Kind::Delete, key);
}

void SettingsStore::DeleteAll() {
  if (!values_.empty()) {
    values_.clear();
    dirty_ = true;
  }
  Notify(SettingsEvent::Kind::DeleteAll, {});
}

// -----------------------------------------------------------------------------------------------
// 5. Loading

namespace {

// Far beyond any store the game writes; a larger file is not one of ours.
constexpr off_t kMaxFileSize = off_t{16} * 1024 * 1024;

std::string FileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

void SettingsStore::Load() {
  // A temporary file left by a crash before its rename is not committed: the real file is the truth.
  ::unlink((filePath_.string() + std::string(kTempSuffix)).c_str());

  const std::string path = filePath_.string();
  // Refusals leave the file where it is: it may be fine and only out of reach, and moving it
  // aside would start the player empty.
  const auto refuse = [&](const std::string& reason) {
    throw std::runtime_error("cannot use the settings file " + path + ": " + reason +
                             "; it is left as it is");
  };
  // Without blocking: opening a pipe for reading would wait for a writer.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!file.valid()) {
    if (errno == ENOENT) return;  // first run
    refuse("it cannot be opened: " + ErrorText(errno));
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) refuse("it cannot be examined: " + ErrorText(errno));
  if (!S_ISREG(info.st_mode)) refuse("it is " + FileKind(info.st_mode) + ", not a regular file");
  if (info.st_size > kMaxFileSize) refuse("it is larger than 16 MiB");
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
      if (text.size() > static_cast<std::size_t>(kMaxFileSize)) refuse("it is larger than 16 MiB");
    } else if (got == 0) {
      break;
    } else if (errno != EINTR && errno != EAGAIN) {
      refuse("it cannot be read: " + ErrorText(errno));
    }
  }
  std::vector<std::string> duplicates;
  try {
    values_ = DocumentReader(text).Read(duplicates);
  } catch (const CorruptFile& corrupt) {
    MoveAsideCorrupt(corrupt.what());
    return;
  }
  if (!duplicates.empty()) {
    std::string names;
    for (size_t i = 0; i < duplicates.size() && i < 5; ++i) names += (i ? ", " : "") + duplicates[i];
    if (duplicates.size() > 5) names += ", ...";
    Warn("settings: " + path + " repeats keys (" + names + "); the last value of each is kept");
    dirty_ = true;  // the next flush writes each key once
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
// 6. Flushing: the durable write, on the caller's thread or on the writer thread

namespace {

// Writes the text durably over the file: temporary, fsync, rename, fsync of the folder. Empty on
// success, else the warning to give.
std::string WriteDurably(const std::filesystem::path& filePath, const std::string& text) {
  const std::string file = filePath.string();
  const std::string temp = file + std::string(kTempSuffix);
  const auto fail = [&](const std::string& step, int error) {
    return "settings: cannot save " + file + ": " + step + ": " + ErrorText(error) +
           "; the previous file is kept and the save will be retried";
  };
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
  const std::string folder = filePath.parent_path().string();
  const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return fail("opening " + folder, errno);
  if (::fsync(dir.get()) != 0 && errno != EINVAL) return fail("syncing " + folder, errno);
  return {};
}

}  // namespace

// The writer thread: one write in flight at most, and one snapshot waiting; a newer snapshot
// replaces the waiting one, since only the newest state matters. The frame's side never blocks on
// the writer: it only tries the lock, and a snapshot it could not pass over waits beside it (held
// by the frame's side alone) for the next try. Waiting calls are for flushes that must finish.
class SettingsStore::BackgroundWriter {
 public:
  explicit BackgroundWriter(std::filesystem::path file) : file_(std::move(file)) {}
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  ~BackgroundWriter() {
    {
      std::unique_lock lock(mutex_);
      if (held_) {
        Pass();  // what was handed over is written
        work_.notify_one();
      }
      idle_.wait(lock, [this] { return !pending_ && !busy_; });
      stop_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // Takes the newest snapshot, swapping `text` with a buffer to reuse, and passes it to the thread
  // unless the thread holds the lock just then.
  void Offer(std::string& text) {
    std::swap(text, heldText_);
    held_ = true;
    TryPass();
  }
  // Passes a snapshot Offer could not; true when none is left.
  bool TryPass() {
    if (!held_) return true;
    {
      std::unique_lock lock(mutex_, std::try_to_lock);
      if (!lock.owns_lock()) return false;
      Pass();
    }
    work_.notify_one();
    return true;
  }
  // Forgets a snapshot not yet passed (a synchronous flush writes a newer state); true if there was one.
  bool DropHeld() { return std::exchange(held_, false); }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
  }

  bool hasNews() const { return news_.load(std::memory_order_acquire); }
  // The result of the newest finished write: empty on success, else its warning. Without `wait`,
  // false (and nothing taken) when the thread holds the lock.
  bool TakeResult(std::string& out, bool wait) {
    std::unique_lock lock(mutex_, std::defer_lock);
    if (wait) {
      lock.lock();
    } else if (!lock.try_lock()) {
      return false;
    }
    news_.store(false, std::memory_order_relaxed);
    out = std::exchange(result_, {});
    return true;
  }

 private:
  // With the lock held.
  void Pass() {
    std::swap(heldText_, waiting_);
    held_ = false;
    pending_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_.wait(lock, [this] { return pending_ || stop_; });
      if (!pending_) return;
      std::swap(writing_, waiting_);
      pending_ = false;
      busy_ = true;
      lock.unlock();
      std::string result = WriteDurably(file_, writing_);
      lock.lock();
      busy_ = false;
      result_ = std::move(result);
      news_.store(true, std::memory_order_release);
      if (!pending_) idle_.notify_all();
    }
  }

  const std::filesystem::path file_;
  std::string heldText_;  // the frame's side only
  bool held_ = false;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  std::string waiting_;
  std::string writing_;
  std::string result_;
  bool pending_ = false;
  bool busy_ = false;
  bool stop_ = false;
  std::atomic<bool> news_{false};
  std::thread thread_;
};

SettingsStore::SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;
SettingsStore::~SettingsStore() = default;

void SettingsStore::Notify(SettingsEvent::Kind kind, std::string_view key) {
  if (!observer_) return;
  event_.kind = kind;
  event_.key.assign(key);
  event_.value.emplace<std::monostate>();
  observer_(event_);
}

void SettingsStore::Report(const std::string& failure) {
  if (failure != lastFailure_) Warn(failure);
  lastFailure_ = failure;
}

void SettingsStore::Poll() { TakeWriterResult(false); }

void SettingsStore::TakeWriterResult(bool wait) {
  if (!writer_ || !writer_->hasNews()) return;
  std::string failure;
  if (!writer_->TakeResult(failure, wait)) return;  // the next poll takes it
  if (failure.empty()) {
    retry_ = false;
    lastFailure_.clear();
  } else {
    retry_ = true;
    Report(failure);
  }
}

void SettingsStore::Flush() {
  bool held = false;
  if (writer_) {
    held = writer_->DropHeld();  // older than what is about to be written
    writer_->WaitIdle();
    TakeWriterResult(true);
  }
  if (!dirty_ && !retry_ && !held) return;
  if (!filePath_.empty()) {
    Serialize(values_, snapshot_);
    const std::string failure = WriteDurably(filePath_, snapshot_);
    if (!failure.empty()) {
      Report(failure);
      retry_ = true;
      return;
    }
  }
  const bool committed = dirty_;
  dirty_ = false;
  retry_ = false;
  lastFailure_.clear();
  if (committed) Notify(SettingsEvent::Kind::Flush, {});
}

void SettingsStore::FlushInBackground() {
  Poll();
  if (!dirty_) {
    if (writer_) writer_->TryPass();
    return;
  }
  if (!filePath_.empty()) {
    if (!writer_) writer_ = std::make_unique<BackgroundWriter>(filePath_);
    Serialize(values_, snapshot_);
    writer_->Offer(snapshot_);
  }
  dirty_ = false;
  Notify(SettingsEvent::Kind::Flush, {});
}

}  // namespace hunt
