#include "platform/engine/text/TextFormat.hpp"

// The entry points per type. Integers write their plain text, D and X themselves; every other
// format, and every format of a floating value, goes through the decimal digits, then the standard
// formats or the custom patterns (TextFormatInternal.hpp says which file holds which).
// AppendFloating is the one place where a floating value becomes the digits that its format rounds:
// cut to the type's significant digits first (all but "R"), then the format's own rounding.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

#include "platform/engine/text/TextFormatInternal.hpp"

namespace hunt {

FormatError::FormatError(std::size_t position, const std::string& reason)
    : std::runtime_error("invalid format string at position " + std::to_string(position) + ": " + reason),
      position_(position) {}

namespace textformat {
namespace {

[[noreturn]] void ThrowBadLetter(char letter, const char* kind, std::size_t position) {
  throw FormatError(position, std::string("format '") + letter + "' does not apply to " + kind);
}

template <class I>
void AppendPlainInteger(std::string& out, I value, int minDigits) {
  using U = std::make_unsigned_t<I>;
  const bool negative = value < 0;
  const U magnitude = negative ? static_cast<U>(U{0} - static_cast<U>(value)) : static_cast<U>(value);
  char text[24];
  const auto written = std::to_chars(text, text + sizeof text, magnitude);
  if (negative) out += '-';
  const int length = static_cast<int>(written.ptr - text);
  if (length < minDigits) out.append(static_cast<std::size_t>(minDigits - length), '0');
  out.append(text, written.ptr);
}

template <class I>
void AppendHex(std::string& out, I value, int minDigits, bool lower) {
  // Negative values show their two's complement in the type's own width.
  const auto bits = static_cast<std::make_unsigned_t<I>>(value);
  char text[24];
  const auto written = std::to_chars(text, text + sizeof text, bits, 16);
  if (!lower) std::transform(text, written.ptr, text, Upper);
  const int length = static_cast<int>(written.ptr - text);
  if (length < minDigits) out.append(static_cast<std::size_t>(minDigits - length), '0');
  out.append(text, written.ptr);
}

template <class I>
void AppendInteger(std::string& out, I value, std::string_view format, std::size_t offset) {
  const std::optional<StandardFormat> standard = ParseStandard(format);
  if (standard) {
    switch (Upper(standard->letter)) {
      case 'G':
        if (standard->precision > 0) break;
        AppendPlainInteger(out, value, 0);
        return;
      case 'D':
        AppendPlainInteger(out, value, standard->precision);
        return;
      case 'X':
        AppendHex(out, value, standard->precision, standard->letter == 'x');
        return;
      case 'E':
      case 'F':
      case 'N':
      case 'P':
        break;
      default:
        ThrowBadLetter(standard->letter, "integers", offset);
    }
  }
  using U = std::make_unsigned_t<I>;
  const bool negative = value < 0;
  Decimal n;
  SetInteger(n, negative ? static_cast<U>(U{0} - static_cast<U>(value)) : static_cast<U>(value), negative);
  if (standard) {
    AppendStandard(out, n, *standard, 0);
  } else {
    AppendCustom(out, n, format, offset);
  }
}

template <class F>
constexpr int kDefaultDigits = std::is_same_v<F, float> ? 7 : 15;
template <class F>
constexpr int kRoundTripDigits = std::is_same_v<F, float> ? 9 : 17;

// Whether the rounded digits read back to `value`.
template <class F>
bool ReadsBack(const Decimal& n, F value) {
  char text[48] = "0.";
  std::memcpy(text + 2, n.digits, static_cast<std::size_t>(n.count));
  char* end = text + 2 + n.count;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, n.scale).ptr;
  F back{};
  std::from_chars(text, end, back);
  return back == std::fabs(value);
}

template <class F>
void AppendFloating(std::string& out, F value, std::string_view format, std::size_t offset) {
  const std::optional<StandardFormat> standard = ParseStandard(format);
  if (standard) {
    const char letter = Upper(standard->letter);
    if (letter != 'E' && letter != 'F' && letter != 'G' && letter != 'N' && letter != 'P' && letter != 'R') {
      ThrowBadLetter(standard->letter, "floating-point numbers", offset);
    }
  }
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  Decimal n;
  SetExact(n, value);
  const bool roundTrip = standard && Upper(standard->letter) == 'R';
  // Every other format sees the value as the runtime holds it for formatting: cut to 7 (float) or
  // 15 (double) significant digits, half away from zero, before the format rounds again. So
  // 59.499996f with "00" is 59.50000 and gives "60"; the default text is that cut itself.
  if (!roundTrip) Round(n, kDefaultDigits<F>);
  if (!standard) {
    AppendCustom(out, n, format, offset);
    return;
  }
  if (roundTrip) {
    int digits = kDefaultDigits<F>;
    Round(n, digits);
    if (!ReadsBack(n, value)) {
      SetExact(n, value);
      digits = kRoundTripDigits<F>;
      Round(n, digits);
    }
    if (n.negative) out += '-';
    AppendGeneral(out, n, digits, standard->letter == 'r' ? 'e' : 'E');
    return;
  }
  AppendStandard(out, n, *standard, kDefaultDigits<F>);
}

template <class T>
std::string Formatted(T value, std::string_view format) {
  std::string out;
  if constexpr (std::is_floating_point_v<T>) {
    AppendFloating(out, value, format, 0);
  } else {
    AppendInteger(out, value, format, 0);
  }
  return out;
}

}  // namespace
}  // namespace textformat

using textformat::Formatted;

std::string ToString(int value) { return Formatted(value, {}); }
std::string ToString(long value) { return Formatted(value, {}); }
std::string ToString(long long value) { return Formatted(value, {}); }
std::string ToString(unsigned value) { return Formatted(value, {}); }
std::string ToString(unsigned long value) { return Formatted(value, {}); }
std::string ToString(unsigned long long value) { return Formatted(value, {}); }
std::string ToString(float value) { return Formatted(value, {}); }
std::string ToString(double value) { return Formatted(value, {}); }
std::string ToString(bool value) { return value ? "True" : "False"; }

std::string ToString(int value, std::string_view format) { return Formatted(value, format); }
std::string ToString(long value, std::string_view format) { return Formatted(value, format); }
std::string ToString(long long value, std::string_view format) { return Formatted(value, format); }
std::string ToString(unsigned value, std::string_view format) { return Formatted(value, format); }
std::string ToString(unsigned long value, std::string_view format) { return Formatted(value, format); }
std::string ToString(unsigned long long value, std::string_view format) { return Formatted(value, format); }
std::string ToString(float value, std::string_view format) { return Formatted(value, format); }
std::string ToString(double value, std::string_view format) { return Formatted(value, format); }

void FormatArg::AppendTo(std::string& out, std::string_view format, std::size_t formatOffset) const {
  std::visit(
      [&](auto value) {
        using T = decltype(value);
        if constexpr (std::is_same_v<T, bool>) {
          out += value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string_view>) {
          out += value;
        } else if constexpr (std::is_floating_point_v<T>) {
          textformat::AppendFloating(out, value, format, formatOffset);
        } else {
          textformat::AppendInteger(out, value, format, formatOffset);
        }
      },
      value_);
}

}  // namespace hunt
