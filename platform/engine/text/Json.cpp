#include "platform/engine/text/Json.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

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

// An iterator over the text that tells how far the parser has read: the
// parser's events carry no place, and a duplicate key needs one.
struct TrackedIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at = nullptr;
  const char** reached = nullptr;

  reference operator*() const { return *at; }
  TrackedIterator& operator++() {
    *reached = ++at;
    return *this;
  }
  friend bool operator==(const TrackedIterator& a, const TrackedIterator& b) { return a.at == b.at; }
};

// Reads the events of a text the parser has already accepted, when made,
// only to find keys given twice in one object, or (on the error path) to
// learn where the parser stopped.
class KeyCheck final : public nlohmann::json_sax<Json> {
 public:
  explicit KeyCheck(std::string_view text) : text_(text) {
    reached_ = text_.data();
    Json::sax_parse(TrackedIterator{text_.data(), &reached_},
                    TrackedIterator{text_.data() + text_.size(), &reached_}, this);
  }

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    open_.emplace_back();
    return true;
  }
  bool end_object() override {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool key(string_t& name) override {
    // The parser has just read the key's closing quote; find its opening one.
    std::size_t start = static_cast<std::size_t>(reached_ - text_.data()) - 1;
    while (start > 0) {
      --start;
      if (text_[start] != '"') continue;
      std::size_t backslashes = 0;
      while (start > backslashes && text_[start - 1 - backslashes] == '\\') ++backslashes;
      if (backslashes % 2 == 0) break;
    }
    const auto [first, added] = open_.back().emplace(name, start);
    if (!added) {
      duplicate_ = start;
      firstAt_ = first->second;
      name_ = name;
      return false;
    }
    return true;
  }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception&) override {
    errorAt_ = position;
    errorToken_ = token;
    return false;
  }

  std::optional<std::size_t> duplicate_, firstAt_, errorAt_;
  std::string name_, errorToken_;

 private:
  std::string_view text_;
  const char* reached_ = nullptr;  // just past the last byte the parser read
  std::vector<std::map<std::string, std::size_t, std::less<>>> open_;
};

}  // namespace

JsonError::JsonError(std::string source, int line, int column, std::string reason)
    : std::runtime_error(Describe(source, line, column, reason)),
      source_(std::move(source)),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}

Json ParseJson(std::string_view text, std::string_view source, DuplicateKeys keys) {
  auto fail = [&](std::size_t offset, const std::string& reason) {
    const Place place = PlaceOf(text, offset);
    throw JsonError(std::string(source), place.line, place.column, reason);
  };
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    // error.byte counts the bytes read, the offending one included. The
    // parser takes a NUL byte for the end of the text.
    const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    fail(offset, offset < text.size() && text[offset] == '\0' ? "unexpected NUL byte" : ReasonOf(error));
  } catch (const nlohmann::json::exception& error) {
    // A number beyond the double range; the exception has no place, so
    // read again to where the parser stopped, just past the number.
    const KeyCheck check(text);
    if (!check.errorAt_) throw JsonError(std::string(source), 0, 0, error.what());
    fail(*check.errorAt_ - std::min(*check.errorAt_, check.errorToken_.size()),
         "the number " + check.errorToken_ + " is beyond the range of a double");
  }
  // A NUL byte ended the parse early: whatever follows it would be lost.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    fail(nul, "unexpected NUL byte after the JSON value");
  if (keys == DuplicateKeys::Refuse) {
    const KeyCheck check(text);
    if (check.duplicate_) {
      const Place first = PlaceOf(text, *check.firstAt_);
      fail(*check.duplicate_, "the key " + DumpJson(Json(check.name_)) +
                                  " is given twice in one object (first at " + std::to_string(first.line) +
                                  ":" + std::to_string(first.column) + ")");
    }
  }
  return json;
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
