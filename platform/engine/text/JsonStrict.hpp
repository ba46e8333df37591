#pragma once
// Strict reading of plain records, for the build's own data files (content):
// unlike the runtime's lenient rules, every member must be a field of the
// record and of the field's kind, or the read fails with a ContentError that
// names the file, the path inside it and the reason. Members missing from the
// text keep the record's values, so a file states only what it changes.
//
//   ReadStrict(text, record, source)          parse and read, or throw
//   ReadStrictValue(json, record, source)     the same from parsed JSON

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/text/Json.hpp"

namespace hunt {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string source, std::string path, std::string reason)
      : std::runtime_error(source + ": " + (path.empty() ? "(top level)" : path) + ": " + reason),
        source_(std::move(source)),
        path_(std::move(path)),
        reason_(std::move(reason)) {}
  const std::string& source() const { return source_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string source_, path_, reason_;
};

namespace json_detail {

struct StrictContext {
  std::string_view source;
  [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
    throw ContentError(std::string(source), path, reason);
  }
};

template <class T>
void ReadStrictAt(const Json& json, T& out, const std::string& path, const StrictContext& ctx);

struct NameCollector {
  std::vector<std::string_view> names;
  template <class F>
  void operator()(std::string_view name, F&) {
    names.push_back(name);
  }
};

template <class T>
struct StrictFieldReader {
  const Json& object;
  const std::string& path;
  const StrictContext& ctx;
  template <class F>
  void operator()(std::string_view name, F& field) {
    const auto member = object.find(name);
    if (member == object.end()) return;
    ReadStrictAt(*member, field, path.empty() ? std::string(name) : path + "." + std::string(name), ctx);
  }
};

template <class T>
void ReadStrictAt(const Json& json, T& out, const std::string& path, const StrictContext& ctx) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) ctx.Fail(path, "must be true or false");
    out = json.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!json.is_number_integer()) ctx.Fail(path, "must be a whole number");
    if (json.is_number_unsigned()) {
      const auto u = json.get<unsigned long long>();
      if (!std::in_range<T>(u)) ctx.Fail(path, "is out of range");
      out = static_cast<T>(u);
    } else {
      const auto w = json.get<long long>();
      if (!std::in_range<T>(w)) ctx.Fail(path, "is out of range");
      out = static_cast<T>(w);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) ctx.Fail(path, "must be a number");
    out = static_cast<T>(json.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) ctx.Fail(path, "must be a string");
    out = json.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) ctx.Fail(path, "must be an array");
    T fresh;
    for (size_t i = 0; i < json.size(); ++i) {
      typename T::value_type element{};
      ReadStrictAt(json[i], element, path + "[" + std::to_string(i) + "]", ctx);
      fresh.push_back(std::move(element));
    }
    out = std::move(fresh);
  } else if constexpr (Record<T>) {
    if (!json.is_object()) ctx.Fail(path, "must be an object");
    NameCollector names;
    T::Fields(out, names);
    for (const auto& [key, value] : json.items()) {
      bool known = false;
      for (std::string_view n : names.names) known = known || n == key;
      if (!known) ctx.Fail(path.empty() ? key : path + "." + key, "is not a known setting");
    }
    StrictFieldReader<T> reader{json, path, ctx};
    T::Fields(out, reader);
  } else {
    static_assert(kUnsupported<T>,
                  "strict JSON fields are bool, integers, floats, strings, records or vectors");
  }
}

}  // namespace json_detail

template <json_detail::Record T>
void ReadStrictValue(const Json& json, T& record, std::string_view source) {
  json_detail::ReadStrictAt(json, record, "", json_detail::StrictContext{source});
}

template <json_detail::Record T>
void ReadStrict(std::string_view text, T& record, std::string_view source) {
  Json json;
  try {
    json = ParseJson(text, source);
  } catch (const JsonError& e) {
    throw ContentError(std::string(source), std::to_string(e.line()) + ":" + std::to_string(e.column()),
                       e.reason());
  }
  ReadStrictValue(json, record, source);
}

}  // namespace hunt
