/*
 * Compares values from records, settings and game state with the words of a script, and formats
 * them for reports. RecordMatches checks the kind, finds each field through FieldOf, then applies
 * either its regex or ValueMatches. The ValueMatches overloads share one rule: a string equals the
 * word's text whether quoted or bare, while a quoted word matches nothing but strings.
 */
#include "app/script/Match.hpp"

#include <cmath>

#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/text/TextParse.hpp"

namespace hunt::app {
namespace {

bool ParseNumber(const ValueWord& word, double& out) {
  return !word.quoted && TryParseDouble(word.text, out) && !std::isnan(out);
}

bool IsWhole(double v) { return std::isfinite(v) && std::trunc(v) == v; }

}  // namespace

// Two whole numbers must be exactly equal, because as floats 16777216 and 16777217 would be the
// same. Otherwise float precision decides, so a stored 0.1f matches a written 0.1.
bool NumbersEqual(double a, double b) {
  if (a == b) return true;
  if (IsWhole(a) && IsWhole(b)) return false;
  return static_cast<float>(a) == static_cast<float>(b);
}

bool ValueMatches(const Json& value, const ValueWord& word) {
  if (value.is_string()) return value.get_ref<const std::string&>() == word.text;
  if (word.quoted) return false;
  if (value.is_number()) {
    double expected = 0;
    return ParseNumber(word, expected) && NumbersEqual(value.get<double>(), expected);
  }
  if (value.is_boolean()) return word.text == (value.get<bool>() ? "true" : "false");
  if (value.is_null()) return word.text == "null";
  // Arrays and objects are compared as dumped text, so the word must have the same spacing and key
  // order as DumpJson gives.
  return DumpJson(value) == word.text;
}

bool ValueMatches(const SettingValue& value, const ValueWord& word) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s == word.text;
  if (word.quoted) return false;
  double expected = 0;
  // Compared exactly as doubles, which hold any int32: 3.0 matches a stored 3, and 2.5 matches no
  // integer.
  if (const auto* i = std::get_if<int32_t>(&value)) return ParseNumber(word, expected) && expected == *i;
  if (const auto* f = std::get_if<float>(&value)) {
    return ParseNumber(word, expected) && NumbersEqual(static_cast<double>(*f), expected);
  }
  return false;  // absent
}

bool ValueMatches(const GameValue& value, const ValueWord& word) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s == word.text;
  if (word.quoted) return false;
  if (const auto* b = std::get_if<bool>(&value)) {
    bool expected = false;
    return TryParseBool(word.text, expected) && expected == *b;
  }
  double expected = 0;
  return ParseNumber(word, expected) && NumbersEqual(std::get<double>(value), expected);
}

const Json* FieldOf(const Json& record, const std::string& path) {
  if (!record.is_object()) return nullptr;
  // The whole path is tried as a key first, so a field whose own name holds dots wins over a
  // nested one.
  if (auto it = record.find(path); it != record.end()) return &*it;
  const size_t dot = path.find('.');
  if (dot == std::string::npos) return nullptr;
  const std::string head = path.substr(0, dot);
  const std::string rest = path.substr(dot + 1);
  if (head == "param") {
    // Parameter names may hold dots themselves: the rest is one name.
    auto params = record.find("params");
    if (params != record.end() && params->is_array()) {
      for (const Json& pair : *params) {
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() &&
            pair[0].get_ref<const std::string&>() == rest) {
          return &pair[1];
        }
      }
      // Once a params array exists it alone decides, and an unknown name is missing. Without one,
      // the ordinary walk below looks for a field called param.
      return nullptr;
    }
  }
  // Walk the dotted path segment by segment.
  const Json* at = &record;
  size_t from = 0;
  while (true) {
    const size_t end = path.find('.', from);
    const std::string segment = path.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (at->is_object()) {
      auto it = at->find(segment);
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      int index = 0;
      // Inside an array the segment is a zero-based index, so items.1.name reads the second item's
      // name; a negative index, one past the end or a non-number finds nothing.
      if (!TryParseInt(segment, index) || index < 0 || static_cast<size_t>(index) >= at->size())
        return nullptr;
      at = &(*at)[static_cast<size_t>(index)];
    } else {
      return nullptr;
    }
    if (end == std::string::npos) return at;
    from = end + 1;
  }
}

std::string FieldText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return DumpJson(value);
}

// A pattern without fields matches on kind alone. A missing field fails the match, which differs
// from a field present with the value null: that one matches the bare word null.
bool RecordMatches(const Json& record, const RecordPattern& pattern) {
  auto kind = record.find("k");
  if (kind == record.end() || !kind->is_string() || kind->get_ref<const std::string&>() != pattern.kind)
    return false;
  for (const FieldTest& t : pattern.fields) {
    const Json* value = FieldOf(record, t.field);
    if (!value) return false;
    if (t.regex) {
      // Strings reach the regex without quotes, and other values as their JSON text.
      if (!t.regex->Search(FieldText(*value))) return false;
    } else if (!ValueMatches(*value, t.value)) {
      return false;
    }
  }
  return true;
}

std::string Show(const SettingValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return "absent";
        } else if constexpr (std::is_same_v<V, int32_t>) {
          // The type is shown because an int and a float setting can print the same digits.
          return ToString(v) + " (int)";
        } else if constexpr (std::is_same_v<V, float>) {
          return ToString(v) + " (float)";
        } else {
          return DumpJson(Json(v)) + " (string)";
        }
      },
      value);
}

std::string Show(const GameValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, double>) {
          return ToString(v);
        } else {
          return DumpJson(Json(v));
        }
      },
      value);
}

std::string ShowPattern(const RecordPattern& pattern) {
  std::string out = pattern.kind;
  for (const FieldTest& t : pattern.fields) {
    out += " " + t.field + (t.regex ? "~" : "=");
    // Text with spaces is quoted even if the script's word was not marked quoted, so the field's
    // end stays clear.
    out += t.value.quoted || t.value.text.find(' ') != std::string::npos ? DumpJson(Json(t.value.text))
                                                                         : t.value.text;
  }
  return out;
}

// Without a regex the whole candidate must equal the text; containing it is not enough.
bool TextPattern::Matches(const std::string& candidate) const {
  return regex ? regex->Search(candidate) : candidate == text;
}

std::string TextPattern::Describe() const {
  return regex ? "~ " + DumpJson(Json(text)) : DumpJson(Json(text));
}

}  // namespace hunt::app
