#include "platform/engine/text/Json.hpp"

#include <algorithm>

namespace hunt {
namespace {

std::string Describe(const std::string& source, int line, int column, const std::string& reason) {
  std::string text;
  if (!source.empty()) text += source + ":";
  if (line > 0) text += std::to_string(line) + ":" + std::to_string(column) + ":";
  if (!text.empty()) text += " ";
  return text + reason;
}

struct Place {
  int line = 1;
  int column = 1;
};

// 1-based line and byte column of text[offset].
Place PlaceOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t lineStart = before.rfind('\n');
  Place place;
  place.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  place.column = 1 + static_cast<int>(lineStart == std::string_view::npos ? offset : offset - lineStart - 1);
  return place;
}

// The parser's message reads "[json.exception.parse_error.N] parse error at line L, column C: WHY";
// keep WHY, since we give the place ourselves.
std::string ReasonOf(const nlohmann::json::parse_error& error) {
  const std::string_view message = error.what();
  const std::size_t start = message.find("parse error");
  const std::size_t colon = start == std::string_view::npos ? start : message.find(": ", start);
  if (colon == std::string_view::npos) return std::string(message);
  return std::string(message.substr(colon + 2));
}

constexpr const char* kNotObject = "the top level must be a JSON object";

}  // namespace

JsonError::JsonError(std::string source, int line, int column, std::string reason)
    : std::runtime_error(Describe(source, line, column, reason)),
      source_(std::move(source)),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}

Json ParseJson(std::string_view text, std::string_view source) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    // error.byte counts the bytes read, the offending one included.
    const Place place = PlaceOf(text, error.byte > 0 ? error.byte - 1 : 0);
    throw JsonError(std::string(source), place.line, place.column, ReasonOf(error));
  }
}

std::string DumpJson(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string DumpJsonPretty(const Json& json, int indent) {
  return json.dump(std::max(indent, 0), ' ', false, Json::error_handler_t::replace);
}

namespace json_detail {

void RequireObject(const Json& json, std::string_view source) {
  if (!json.is_object()) throw JsonError(std::string(source), 0, 0, kNotObject);
}

Json ParseObject(std::string_view text, std::string_view source) {
  Json json = ParseJson(text, source);
  if (!json.is_object()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    const Place place = PlaceOf(text, start == std::string_view::npos ? 0 : start);
    throw JsonError(std::string(source), place.line, place.column, kNotObject);
  }
  return json;
}

}  // namespace json_detail
}  // namespace hunt
