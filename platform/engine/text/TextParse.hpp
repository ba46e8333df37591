#pragma once
// Text-to-number rules of the runtime the game was designed on (its try-parse functions in the
// invariant culture). Settings, remote configuration and scripts hand us text; these decide what
// counts as a number. Each returns whether the whole text was accepted; on failure `out` is 0
// (false for booleans), never a partial value.
//
//   TryParseInt(text, out)      [ws][+|-]digits[ws]; overflow fails
//   TryParseInt64(text, out)    the same for 64 bits
//   TryParseFloat(text, out)    [ws][+|-](digits[.digits] | .digits | digits.)[(e|E)[+|-]digits][ws]
//   TryParseDouble(text, out)     where "," may follow any digit before the point and is dropped
//                               ("1,000" 1000, "1,5" 15); or exactly NaN, Infinity, -Infinity;
//                               the correctly rounded value; beyond the type's range fails
//                               (float "1e39", double "1e309"), below it gives 0; no hexadecimal
//   TryParseBool(text, out)     [ws](true|false)[ws] in any case; "1", "yes" fail
//
// White space is space, tab, line feed, vertical tab, form feed and carriage return. Parsing never
// depends on the process locale.

#include <cstdint>
#include <string_view>

namespace hunt {

bool TryParseInt(std::string_view text, int& out);
bool TryParseInt64(std::string_view text, std::int64_t& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
bool TryParseBool(std::string_view text, bool& out);

}  // namespace hunt
