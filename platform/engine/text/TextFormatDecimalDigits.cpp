#include "platform/engine/text/TextFormatInternal.hpp"

// The decimal digit buffer of the number formatting: the exact digits of a value, and the one
// rounding rule that every format goes through.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace hunt::textformat {
namespace {

void DropTrailingZeros(Decimal& n) {
  while (n.count > 0 && n.digits[n.count - 1] == '0') --n.count;
}

template <class F>
void SetExactOf(Decimal& n, F value) {
  n.negative = std::signbit(value);
  n.count = 0;
  n.scale = 0;
  value = std::fabs(value);
  if (value == 0) return;
  // value = M * 2^e with an integer M below 2^digits. Its exact decimal expansion has at most
  // digits*log10(2) + |e|*log10(5) + 2 significant digits; asking for that many (not the
  // type's worst case every time) keeps short values cheap and the digits exact.
  int binaryExponent = 0;
  std::frexp(value, &binaryExponent);
  const int e = std::abs(binaryExponent - std::numeric_limits<F>::digits);
  const int bound = std::numeric_limits<F>::digits10 + 3 + (e * 7 + 9) / 10;
  const int precision = std::min(bound, 770) - 1;
  char* const first = n.digits;
  const auto written =
      std::to_chars(first, first + kDigitCapacity, value, std::chars_format::scientific, precision);
  // "d.ddde+XX": fold the digits together and read the exponent.
  char* const mark = std::find(first, written.ptr, 'e');
  const char* exponentText = mark + 1;
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, written.ptr, exponent);
  if (mark - first > 1) {
    std::memmove(first + 1, first + 2, static_cast<std::size_t>(mark - first - 2));
    n.count = static_cast<int>(mark - first - 1);
  } else {
    n.count = 1;
  }
  n.scale = exponent + 1;
  DropTrailingZeros(n);
}

}  // namespace

void SetExact(Decimal& n, float value) { SetExactOf(n, value); }
void SetExact(Decimal& n, double value) { SetExactOf(n, value); }

void SetInteger(Decimal& n, unsigned long long magnitude, bool negative) {
  n.negative = negative;
  const auto written = std::to_chars(n.digits, n.digits + kDigitCapacity, magnitude);
  n.count = magnitude == 0 ? 0 : static_cast<int>(written.ptr - n.digits);
  n.scale = n.count;
  DropTrailingZeros(n);
}

void Round(Decimal& n, int keep) {
  if (keep >= 0 && keep < n.count && n.digits[keep] >= '5') {
    int i = keep;
    while (i > 0 && n.digits[i - 1] == '9') --i;
    if (i > 0) {
      ++n.digits[i - 1];
    } else {
      ++n.scale;
      n.digits[0] = '1';
      i = 1;
    }
    n.count = i;
  } else {
    n.count = std::clamp(keep, 0, n.count);
    DropTrailingZeros(n);
  }
  if (n.count == 0) {
    n.scale = 0;
    n.negative = false;
  }
}

void AppendExponent(std::string& out, int value, char letter, int minDigits, bool plusSign) {
  out += letter;
  if (value < 0) {
    out += '-';
    value = -value;
  } else if (plusSign) {
    out += '+';
  }
  char text[16];
  const auto written = std::to_chars(text, text + sizeof text, value);
  const int length = static_cast<int>(written.ptr - text);
  if (length < minDigits) out.append(static_cast<std::size_t>(minDigits - length), '0');
  out.append(text, written.ptr);
}

}  // namespace hunt::textformat
