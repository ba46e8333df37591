#pragma once
// How a script's expected values meet the world's values.
//
//   NumbersEqual(a, b)            by value (3 equals 3.0); numbers that are not
//                                 both whole also match at single precision, since
//                                 the engine keeps 32-bit floats (0.0001 equals 0.0001f)
//   ValueMatches(json, word)      a record field: strings exactly, numbers by value,
//                                 true/false, null; arrays and objects by their compact text.
//                                 A quoted word matches strings only.
//   ValueMatches(setting, word)   a stored setting by its type; a quoted word matches strings only
//   ValueMatches(game, word)      a game-state value by its kind; a quoted word matches text only
//   FieldOf(record, path)         a top-level field, else a dotted path (objects by member,
//                                 arrays by index), with `param.NAME` the value of the first
//                                 [NAME, value] pair of the record's "params"; null when absent
//   FieldText(json)               a field as text for regular expressions: strings as they are,
//                                 anything else as its compact JSON
//   RecordMatches(record, pattern)
//   Show(...)                     a value as a report shows it: 300 (int), "abc" (string), absent
//   ShowPattern(pattern)          "scene call=loaded index=0"

#include <string>

#include "app/GameState.hpp"
#include "app/script/Script.hpp"
#include "platform/engine/store/SettingsEvent.hpp"
#include "platform/engine/text/Json.hpp"

namespace hunt::app {

bool NumbersEqual(double a, double b);
bool ValueMatches(const Json& value, const ValueWord& word);
bool ValueMatches(const SettingValue& value, const ValueWord& word);
bool ValueMatches(const GameValue& value, const ValueWord& word);

const Json* FieldOf(const Json& record, const std::string& path);
std::string FieldText(const Json& value);
bool RecordMatches(const Json& record, const RecordPattern& pattern);

std::string Show(const SettingValue& value);
std::string Show(const GameValue& value);
std::string ShowPattern(const RecordPattern& pattern);

}  // namespace hunt::app
