#pragma once
// JSON text written straight into a string, without building a Json value
// first: the same bytes DumpJson writes for the same data, so that records
// and files written either way read alike. Appending to a string that has
// the capacity allocates nothing.
//
//   AppendString(out, text)     quoted and escaped; invalid UTF-8 becomes U+FFFD
//   AppendNumber(out, double)   shortest text that reads back ("0.1", "1.0", "1e-05");
//                               null when not finite
//   AppendInteger(out, i)       plain decimal
//   AppendValue(out, json)      any Json, compact (DumpJson's bytes)

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

#include "platform/engine/text/Json.hpp"

namespace hunt::json_text {

void AppendString(std::string& out, std::string_view text);
void AppendNumber(std::string& out, double value);
void AppendValue(std::string& out, const Json& value);

template <std::integral I>
void AppendInteger(std::string& out, I value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}

}  // namespace hunt::json_text
