#include "platform/engine/text/JsonText.hpp"

#include <array>
#include <cmath>
#include <cstdint>

namespace hunt::json_text {
namespace {

// The UTF-8 decoder of Bjoern Hoehrmann: byte classes, then transitions. It
// accepts exactly the well-formed sequences (no overlong forms, no
// surrogates, nothing past U+10FFFF), byte by byte, as the JSON writer's own
// check does, so that both replace the same bytes.
constexpr uint8_t kAccept = 0;
constexpr uint8_t kReject = 1;
// clang-format off
constexpr std::array<uint8_t, 400> kUtf8 = {{
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    8, 8, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    10, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3,
    11, 6, 6, 6, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
    0, 1, 2, 3, 5, 8, 7, 1, 1, 1, 4, 6, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1,
    1, 2, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 3, 1, 3, 1, 1, 1, 1, 1, 1,
    1, 3, 1, 1, 1, 1, 1, 3, 1, 3, 1, 1, 1, 1, 1, 1,
    1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
}};
// clang-format on

// The escape a byte needs (0: none), for the bytes below 0x80.
char ShortEscape(uint8_t c) {
  switch (c) {
    case 0x08:
      return 'b';
    case 0x09:
      return 't';
    case 0x0A:
      return 'n';
    case 0x0C:
      return 'f';
    case 0x0D:
      return 'r';
    case 0x22:
      return '"';
    case 0x5C:
      return '\\';
    default:
      return 0;
  }
}

void AppendAscii(std::string& out, uint8_t c) {
  if (const char e = ShortEscape(c)) {
    out += '\\';
    out += e;
  } else if (c <= 0x1F) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  } else {
    out += static_cast<char>(c);
  }
}

void AppendReplacement(std::string& out) { out += "\xEF\xBF\xBD"; }

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  // Plain ASCII is the common case: copy runs of it at once.
  size_t i = 0;
  const size_t n = text.size();
  uint8_t state = kAccept;
  size_t pending = 0;  // where the code point being decoded starts in `out`
  while (i < n) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (state == kAccept && byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
      size_t run = i + 1;
      while (run < n) {
        const auto b = static_cast<uint8_t>(text[run]);
        if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
        ++run;
      }
      out.append(text.data() + i, run - i);
      i = run;
      continue;
    }
    if (state == kAccept) pending = out.size();
    const uint8_t type = kUtf8[byte];
    const uint8_t before = state;
    state = kUtf8[256u + static_cast<size_t>(state) * 16u + type];
    if (state == kAccept) {
      if (byte < 0x80) {
        AppendAscii(out, byte);
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
    } else if (state == kReject) {
      // Drop the broken sequence for one replacement character; a byte that
      // broke a sequence may start a good one, so it is read again.
      out.resize(pending);
      AppendReplacement(out);
      state = kAccept;
      if (before == kAccept) ++i;
    } else {
      out += static_cast<char>(byte);
      ++i;
    }
  }
  if (state != kAccept) {
    out.resize(pending);
    AppendReplacement(out);
  }
  out += '"';
}

void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char digits[64];
  const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<size_t>(end - digits));
}

void AppendValue(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out += ',';
        first = false;
        AppendString(out, key);
        out += ':';
        AppendValue(out, member);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& element : value) {
        if (!first) out += ',';
        first = false;
        AppendValue(out, element);
      }
      out += ']';
      break;
    }
    case Json::value_t::string:
      AppendString(out, value.get_ref<const std::string&>());
      break;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    case Json::value_t::number_integer:
      AppendInteger(out, value.get<int64_t>());
      break;
    case Json::value_t::number_unsigned:
      AppendInteger(out, value.get<uint64_t>());
      break;
    case Json::value_t::number_float:
      AppendNumber(out, value.get<double>());
      break;
    case Json::value_t::binary:  // never in records; written as DumpJson would
      out += DumpJson(value);
      break;
    case Json::value_t::null:
    case Json::value_t::discarded:
      out += "null";
      break;
  }
}

}  // namespace hunt::json_text
