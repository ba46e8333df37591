#pragma once
// The JSON layer: parse and write JSON text, and read and write plain records the way the runtime
// the game was designed on does for its serialisable classes (save data, remote configuration,
// transcript lines). Objects keep their member order, so the same data always writes the same
// bytes.
//
//   Values
//     Json                                  an ordered JSON value (members stay in insertion order)
//     ParseJson(text, source, keys)         parse; JsonError with line and column on bad text, a
//                                           number beyond the double range, anything after the
//                                           value (a NUL byte too), and with DuplicateKeys::Refuse
//                                           a key given twice in one object (else the last wins)
//     DumpJson(json)                        compact, one line, UTF-8 as is
//     DumpJsonPretty(json, indent)          indented, one member per line
//   Records
//     FromJson<T>(text, source)             a default T with the text's members read over it
//     FromJsonOverwrite(text, record, source)   read the text's members over an existing record
//     ToJson(record, pretty)                the record's fields as a JSON object text
//     FromJsonValue<T>(json, source), FromJsonValueOverwrite(json, record, source), ToJsonValue(record)
//                                           the same for a Json already in hand
//
// A record lists its fields once, for reading and for writing, with a static member template that
// takes the record itself (const when writing):
//
//   struct LevelResult {
//     int LevelNo = 0;
//     float Time = 0;
//     std::vector<Shot> Shots;
//     template <class Self, class Visit>
//     static void Fields(Self& self, Visit& visit) {
//       visit("LevelNo", self.LevelNo);
//       visit("Time", self.Time);
//       visit("Shots", self.Shots);
//     }
//   };
//
// Field types: bool, any integer type, float, double, std::string, enums (as their integer value),
// other records, and std::vector of any of these.
//
// Reading rules:
//   - members are matched by exact name; members the record does not list are ignored;
//   - a field whose member is missing keeps its current value (nested records too);
//   - a number into an integer field is truncated toward zero and keeps the field's low bits
//     (3.9 -> 3, 4294967297 -> 1 in an int);
//   - a value of the wrong kind (null, a string into a number, a number into a string or a bool,
//     an object into an array...) is ignored and the field keeps its value;
//   - an array replaces the whole vector; an element of the wrong kind becomes a default element;
//   - the top level must be an object, else JsonError.
// Writing: fields in listed order; floats and doubles with the fewest digits that read back to
// the same value (0.1f writes 0.1); NaN and infinities write null (JSON has no such numbers), so
// reading them back keeps the field's value. Invalid UTF-8 in strings is written as U+FFFD.

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace hunt {

using Json = nlohmann::ordered_json;

// Bad JSON text or a top level that is not an object. line() and column() are 1-based, the column
// counted in bytes; both are 0 when the fault has no place in a text (a Json value given directly).
class JsonError : public std::runtime_error {
 public:
  JsonError(std::string source, int line, int column, std::string reason);

  const std::string& source() const noexcept { return source_; }
  int line() const noexcept { return line_; }
  int column() const noexcept { return column_; }
  const std::string& reason() const noexcept { return reason_; }

 private:
  std::string source_;
  int line_;
  int column_;
  std::string reason_;
};

enum class DuplicateKeys { LastWins, Refuse };
Json ParseJson(std::string_view text, std::string_view source = {},
               DuplicateKeys keys = DuplicateKeys::LastWins);
// A float as a JSON number that writes as its shortest text ("0.1", not
// 0.10000000149011612); use it for every float put into records.
double JsonFloat(float value);
std::string DumpJson(const Json& json);
std::string DumpJsonPretty(const Json& json, int indent = 2);

namespace json_detail {

// Answers every visit, so that the record concept can ask whether Fields accepts a visitor.
struct AnyVisit {
  template <class F>
  void operator()(std::string_view, F&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, AnyVisit& visit) {
  T::Fields(record, visit);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

// Throws JsonError unless json is an object.
void RequireObject(const Json& json, std::string_view source);
// Parses text and requires an object, naming the place of the top-level value if it is not.
Json ParseObject(std::string_view text, std::string_view source);

// A number into an integer of any width: truncated toward zero, the low bits kept.
template <class I>
bool ReadInteger(const Json& json, I& out) {
  using U = std::make_unsigned_t<I>;
  if (json.is_number_unsigned()) {
    out = static_cast<I>(static_cast<U>(json.get<std::uint64_t>()));
  } else if (json.is_number_integer()) {
    out = static_cast<I>(static_cast<U>(static_cast<std::uint64_t>(json.get<std::int64_t>())));
  } else if (json.is_number_float()) {
    const double value = json.get<double>();
    if (!std::isfinite(value)) return false;
    // fmod is exact, and 2^64 is a multiple of every integer width, so the low bits survive.
    const double wrapped = std::fmod(std::trunc(value), 18446744073709551616.0);
    const std::uint64_t bits = wrapped >= 0 ? static_cast<std::uint64_t>(wrapped)
                                            : std::uint64_t{0} - static_cast<std::uint64_t>(-wrapped);
    out = static_cast<I>(static_cast<U>(bits));
  } else {
    return false;
  }
  return true;
}

// A float held as the double nearest its shortest text, so that it writes as "0.1" and not as
// the double 0.10000000149011612. For the rare float where that double would read back as a
// neighbour, the exact value is kept instead.
inline double FloatForJson(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double nearest = 0;
  std::from_chars(text, written.ptr, nearest);
  return static_cast<float>(nearest) == value ? nearest : static_cast<double>(value);
}

template <class T>
void Read(const Json& json, T& out);

struct FieldReader {
  const Json& object;
  template <class F>
  void operator()(std::string_view name, F& field) {
    const auto member = object.find(name);
    if (member != object.end()) Read(*member, field);
  }
};

template <class T>
void Read(const Json& json, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (json.is_boolean()) out = json.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(json, out);
  } else if constexpr (std::is_enum_v<T>) {
    auto raw = static_cast<std::underlying_type_t<T>>(out);
    if (ReadInteger(json, raw)) out = static_cast<T>(raw);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (json.is_number()) out = static_cast<T>(json.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (json.is_string()) out = json.get_ref<const std::string&>();
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return;
    T fresh;
    fresh.reserve(json.size());
    for (const Json& item : json) {
      typename T::value_type element{};
      Read(item, element);
      fresh.push_back(std::move(element));
    }
    out = std::move(fresh);
  } else if constexpr (Record<T>) {
    if (!json.is_object()) return;
    FieldReader reader{json};
    T::Fields(out, reader);
  } else {
    static_assert(kUnsupported<T>,
                  "JSON field type must be bool, an integer, float, double, std::string, "
                  "an enum, a record with static Fields(self, visit), or a std::vector of these");
  }
}

template <class T>
Json Write(const T& value);

struct FieldWriter {
  Json& object;
  template <class F>
  void operator()(std::string_view name, const F& field) {
    object[std::string(name)] = Write(field);
  }
};

template <class T>
Json Write(const T& value) {
  if constexpr (std::is_integral_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, double>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(FloatForJson(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return Json(static_cast<double>(value));
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& element : value) {
      array.push_back(Write(static_cast<const typename T::value_type&>(element)));
    }
    return array;
  } else if constexpr (Record<T>) {
    Json object = Json::object();
    FieldWriter writer{object};
    T::Fields(value, writer);
    return object;
  } else {
    static_assert(kUnsupported<T>,
                  "JSON field type must be bool, an integer, float, double, std::string, "
                  "an enum, a record with static Fields(self, visit), or a std::vector of these");
  }
}

}  // namespace json_detail

inline double JsonFloat(float value) { return json_detail::FloatForJson(value); }

template <json_detail::Record T>
void FromJsonValueOverwrite(const Json& json, T& record, std::string_view source = {}) {
  json_detail::RequireObject(json, source);
  json_detail::Read(json, record);
}

template <json_detail::Record T>
T FromJsonValue(const Json& json, std::string_view source = {}) {
  T record{};
  FromJsonValueOverwrite(json, record, source);
  return record;
}

template <json_detail::Record T>
void FromJsonOverwrite(std::string_view text, T& record, std::string_view source = {}) {
  // Parse first: bad text leaves the record untouched.
  const Json json = json_detail::ParseObject(text, source);
  json_detail::Read(json, record);
}

template <json_detail::Record T>
T FromJson(std::string_view text, std::string_view source = {}) {
  T record{};
  FromJsonOverwrite(text, record, source);
  return record;
}

template <json_detail::Record T>
Json ToJsonValue(const T& record) {
  return json_detail::Write(record);
}

template <json_detail::Record T>
std::string ToJson(const T& record, bool pretty = false) {
  const Json json = ToJsonValue(record);
  return pretty ? DumpJsonPretty(json) : DumpJson(json);
}

}  // namespace hunt
