#include "platform/engine/text/Json.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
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
std::string ReasonOf(std::string_view message) {
  const std::size_t start = message.find("parse error");
  const std::size_t colon = start == std::string_view::npos ? start : message.find(": ", start);
  if (colon == std::string_view::npos) return std::string(message);
  return std::string(message.substr(colon + 2));
}

constexpr const char* kNotObject = "the top level must be a JSON object";

// The parser's code for a number beyond the range of a double.
constexpr int kNumberOverflow = 406;

// An iterator over the text that tells how far the parser has read: the
// parser's events carry no place, and a key given twice needs one.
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

using Members = Json::object_t::Container;

// The members of one large object by key: open addressing over member
// positions in a power-of-two table that doubles when half full.
class KeyIndex {
 public:
  static constexpr std::size_t kNone = ~std::size_t{0};

  // Indexes the members the object has so far.
  void Build(const Members& members) {
    std::size_t size = 16;
    while (size < members.size() * 4) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < members.size(); ++i) Insert(members, i, Hash(members[i].first));
  }
  static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
  std::size_t Find(const Members& members, std::string_view key, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const std::size_t slot = slots_[at];
      if (slot == 0) return kNone;
      if (members[slot - 1].first == key) return slot - 1;
    }
  }
  // `position` holds a key not indexed yet.
  void Insert(const Members& members, std::size_t position, std::size_t hash) {
    if ((position + 1) * 2 > slots_.size()) {
      slots_.assign(slots_.size() * 2, 0);
      for (std::size_t i = 0; i < position; ++i) Place(i, Hash(members[i].first));
    }
    Place(position, hash);
  }

 private:
  void Place(std::size_t position, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = position + 1;
  }

  std::vector<std::size_t> slots_;  // member position + 1; 0 is empty
};

// Builds the value as the parser reads it. Each member is appended to its
// object, found again by key only to let a repeated key replace the value
// (keeping the first one's place, as inserting through the ordered map
// would), so a large object costs time in proportion to its size. Where
// `reached` is given it tracks the parser's place, and the first key given
// twice in one object is remembered with its place and the first one's.
class TreeBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  TreeBuilder(std::string_view text, const char* const* reached) : text_(text), reached_(reached) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(number_integer_t value) { return Put(Json(value)); }
  bool number_unsigned(number_unsigned_t value) { return Put(Json(value)); }
  bool number_float(number_float_t value, const string_t&) { return Put(Json(value)); }
  bool string(string_t& value) { return Put(Json(std::move(value))); }
  bool binary(binary_t& value) { return Put(Json(std::move(value))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(string_t& name);
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
    errorAt = position;
    errorToken = token;
    errorId = error.id;
    errorWhat = error.what();
    return false;
  }

  Json root;
  // The first failure, when the parse stopped.
  std::size_t errorAt = 0;
  std::string errorToken, errorWhat;
  int errorId = 0;
  // The first key given twice (tracking only).
  std::optional<std::size_t> duplicate, firstAt;
  std::string duplicateName;

 private:
  // Objects below this size are searched from the start: cheaper than an index.
  static constexpr std::size_t kIndexFrom = 8;

  struct Level {
    Json* value;
    bool indexed = false;
  };

  Json* Place(Json&& value) {
    if (open_.empty()) {
      root = std::move(value);
      return &root;
    }
    Json& container = *open_.back().value;
    if (container.is_array()) {
      auto& items = container.get_ref<Json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    *member_ = std::move(value);
    return member_;
  }
  bool Put(Json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json&& empty) {
    Json* value = Place(std::move(empty));
    const std::size_t depth = open_.size();
    open_.push_back({value});
    if (indexes_.size() <= depth) indexes_.resize(depth + 1);
    if (reached_ && offsets_.size() <= depth) offsets_.resize(depth + 1);
    if (reached_) offsets_[depth].clear();
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  // Where the key just read starts: its opening quote.
  std::size_t KeyStart() const;

  std::string_view text_;
  const char* const* reached_;     // just past the last byte the parser read; null: not tracking
  std::vector<Level> open_;        // the containers being filled, innermost last
  Json* member_ = nullptr;         // the value the next event fills, in an object
  std::vector<KeyIndex> indexes_;  // by depth, reused
  std::vector<std::vector<std::size_t>> offsets_;  // by depth: where each member's key starts
};

std::size_t TreeBuilder::KeyStart() const {
  // The parser has just read the key's closing quote; find its opening one.
  std::size_t start = static_cast<std::size_t>(*reached_ - text_.data()) - 1;
  while (start > 0) {
    --start;
    if (text_[start] != '"') continue;
    std::size_t backslashes = 0;
    while (start > backslashes && text_[start - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 0) break;
  }
  return start;
}

bool TreeBuilder::key(string_t& name) {
  const std::size_t depth = open_.size() - 1;
  Level& level = open_.back();
  auto& members = static_cast<Members&>(level.value->get_ref<Json::object_t&>());
  KeyIndex& index = indexes_[depth];
  const std::size_t hash = level.indexed ? KeyIndex::Hash(name) : 0;
  std::size_t found = KeyIndex::kNone;
  if (level.indexed) {
    found = index.Find(members, name, hash);
  } else {
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i].first == name) {
        found = i;
        break;
      }
    }
  }
  const std::size_t start = reached_ ? KeyStart() : 0;
  if (found != KeyIndex::kNone) {
    if (reached_ && !duplicate) {
      duplicate = start;
      firstAt = offsets_[depth][found];
      duplicateName = name;
    }
    member_ = &members[found].second;
    return true;
  }
  members.emplace_back(std::move(name), nullptr);
  member_ = &members.back().second;
  if (reached_) offsets_[depth].push_back(start);
  if (level.indexed) {
    index.Insert(members, members.size() - 1, hash);
  } else if (members.size() == kIndexFrom) {
    index.Build(members);
    level.indexed = true;
  }
  return true;
}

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
  // Only a refusal of repeated keys needs to know where each key is.
  const char* reached = text.data();
  const bool track = keys == DuplicateKeys::Refuse;
  TreeBuilder builder(text, track ? &reached : nullptr);
  const bool parsed = track ? Json::sax_parse(TrackedIterator{text.data(), &reached},
                                              TrackedIterator{text.data() + text.size(), &reached}, &builder)
                            : Json::sax_parse(text.data(), text.data() + text.size(), &builder);
  if (!parsed) {
    const std::size_t at = builder.errorAt;
    if (builder.errorId == kNumberOverflow) {
      fail(at - std::min(at, builder.errorToken.size()),
           "the number " + builder.errorToken + " is beyond the range of a double");
    }
    // The place counts the bytes read, the offending one included. The
    // parser takes a NUL byte for the end of the text.
    const std::size_t offset = at > 0 ? at - 1 : 0;
    fail(offset,
         offset < text.size() && text[offset] == '\0' ? "unexpected NUL byte" : ReasonOf(builder.errorWhat));
  }
  // A NUL byte ended the parse early: whatever follows it would be lost.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    fail(nul, "unexpected NUL byte after the JSON value");
  if (builder.duplicate) {
    const Place first = PlaceOf(text, *builder.firstAt);
    fail(*builder.duplicate, "the key " + DumpJson(Json(builder.duplicateName)) +
                                 " is given twice in one object (first at " + std::to_string(first.line) +
                                 ":" + std::to_string(first.column) + ")");
  }
  return std::move(builder.root);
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
