#include "platform/engine/text/TextFormat.hpp"

// Sections: the decimal digit buffer and its rounding; the standard formats; the custom patterns;
// the entry points per type; composite formatting.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

namespace hunt {

FormatError::FormatError(std::size_t position, const std::string& reason)
    : std::runtime_error("invalid format string at position " + std::to_string(position) + ": " + reason),
      position_(position) {}

namespace {

// ---- Decimal digits -------------------------------------------------------------------------

// Room for the exact expansion of any double (at most 767 significant digits) plus the sign,
// point and exponent that to_chars writes around them.
constexpr int kDigitCapacity = 800;

// A number as 0.d1 d2 ... dn * 10^scale with no trailing zeros; count 0 means zero. The digits
// are exact until rounded, so rounding can look at a single digit to decide.
struct Decimal {
  char digits[kDigitCapacity];
  int count = 0;
  int scale = 0;
  bool negative = false;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void DropTrailingZeros(Decimal& n) {
  while (n.count > 0 && n.digits[n.count - 1] == '0') --n.count;
}

template <class F>
void SetExact(Decimal& n, F value) {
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

void SetInteger(Decimal& n, unsigned long long magnitude, bool negative) {
  n.negative = negative;
  const auto written = std::to_chars(n.digits, n.digits + kDigitCapacity, magnitude);
  n.count = magnitude == 0 ? 0 : static_cast<int>(written.ptr - n.digits);
  n.scale = n.count;
  DropTrailingZeros(n);
}

// Keeps `keep` significant digits, half away from zero. A result of zero loses its sign, so
// that -0.001 with "F2" prints "0.00".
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

// Hands out the digits in order, then zeros.
struct DigitCursor {
  const Decimal& n;
  int next = 0;
  bool More() const { return next < n.count; }
  char Take() { return next < n.count ? n.digits[next++] : '0'; }
};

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

// ---- Standard formats -----------------------------------------------------------------------

struct StandardFormat {
  char letter;    // as written; case picks the exponent / hex letter case
  int precision;  // -1 when none was written
};

// A letter with at most two digits is a standard format; anything else is a custom pattern.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
  if (format.empty()) return StandardFormat{'G', -1};
  const char letter = format[0];
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
  if (format.size() == 1) return StandardFormat{letter, -1};
  if (format.size() == 2 && IsDigit(format[1])) return StandardFormat{letter, format[1] - '0'};
  if (format.size() == 3 && IsDigit(format[1]) && IsDigit(format[2])) {
    return StandardFormat{letter, (format[1] - '0') * 10 + (format[2] - '0')};
  }
  return std::nullopt;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

[[noreturn]] void ThrowBadLetter(char letter, const char* kind, std::size_t position) {
  throw FormatError(position, std::string("format '") + letter + "' does not apply to " + kind);
}

// Significant digits, scientific when the exponent is >= digits or < -4.
void AppendGeneral(std::string& out, const Decimal& n, int digits, char exponentLetter) {
  int position = n.scale;
  const bool scientific = position > digits || position < -3;
  if (scientific) position = 1;
  DigitCursor cursor{n};
  if (position > 0) {
    do {
      out += cursor.Take();
    } while (--position > 0);
  } else {
    out += '0';
  }
  if (cursor.More() || position < 0) {
    out += '.';
    for (; position < 0; ++position) out += '0';
    while (cursor.More()) out += cursor.Take();
  }
  if (scientific) AppendExponent(out, n.scale - 1, exponentLetter, 2, true);
}

void AppendFixed(std::string& out, const Decimal& n, int decimals, bool grouped) {
  DigitCursor cursor{n};
  int position = n.scale;
  if (position > 0) {
    for (int k = 0; k < position; ++k) {
      if (grouped && k > 0 && (position - k) % 3 == 0) out += ',';
      out += cursor.Take();
    }
    position = 0;
  } else {
    out += '0';
  }
  if (decimals <= 0) return;
  out += '.';
  const int zeros = std::min(-position, decimals);
  out.append(static_cast<std::size_t>(zeros), '0');
  for (int k = zeros; k < decimals; ++k) out += cursor.Take();
}

void AppendScientific(std::string& out, const Decimal& n, int digits, char exponentLetter) {
  DigitCursor cursor{n};
  out += cursor.Take();
  if (digits > 1) out += '.';
  for (int k = 1; k < digits; ++k) out += cursor.Take();
  AppendExponent(out, n.count == 0 ? 0 : n.scale - 1, exponentLetter, 3, true);
}

// F, N, P, E and G over a decimal; `general` is the G precision when none is written.
void AppendStandard(std::string& out, Decimal& n, StandardFormat format, int general) {
  const char letter = Upper(format.letter);
  switch (letter) {
    case 'F':
    case 'N':
    case 'P': {
      const int decimals = format.precision < 0 ? 2 : format.precision;
      if (letter == 'P') n.scale += 2;
      Round(n, n.scale + decimals);
      if (n.negative) out += '-';
      AppendFixed(out, n, decimals, letter != 'F');
      if (letter == 'P') out += " %";
      return;
    }
    case 'E': {
      const int digits = (format.precision < 0 ? 6 : format.precision) + 1;
      Round(n, digits);
      if (n.negative) out += '-';
      AppendScientific(out, n, digits, format.letter);
      return;
    }
    default: {  // 'G'
      const int digits = format.precision <= 0 ? general : format.precision;
      Round(n, digits);
      if (n.negative) out += '-';
      AppendGeneral(out, n, digits, format.letter == 'g' ? 'e' : 'E');
      return;
    }
  }
}

// ---- Custom patterns ------------------------------------------------------------------------

// Quotes must close and "\" must escape something; the rest of a pattern cannot be wrong.
void ValidateCustom(std::string_view format, std::size_t offset) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = format.find(c, i + 1);
      if (close == std::string_view::npos) throw FormatError(offset + i, "quoted text is not closed");
      i = close;
    } else if (c == '\\') {
      if (i + 1 == format.size()) throw FormatError(offset + i, "'\\' at the end escapes nothing");
      ++i;
    }
  }
}

// Start of section `which` (0 positive, 1 negative, 2 zero); a missing or empty one means the first.
std::size_t FindSection(std::string_view format, int which) {
  if (which == 0) return 0;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i++];
    if (c == '\'' || c == '"') {
      i = format.find(c, i) + 1;
    } else if (c == '\\') {
      ++i;
    } else if (c == ';' && --which == 0) {
      return (i < format.size() && format[i] != ';') ? i : 0;
    }
  }
  return 0;
}

// At format[i], just after an 'E' or 'e': the length of "0..", "+0.." or "-0.." there, else 0.
std::size_t ExponentSpecLength(std::string_view format, std::size_t i) {
  std::size_t k = i;
  if (k < format.size() && (format[k] == '+' || format[k] == '-')) ++k;
  if (k >= format.size() || format[k] != '0') return 0;
  while (k < format.size() && format[k] == '0') ++k;
  return k - i;
}

// What a section asks for, in placeholder counts.
struct SectionLayout {
  int digitCount = 0;                               // "0" and "#" placeholders
  int decimalPos = -1;                              // placeholders before the first "."
  int firstZero = std::numeric_limits<int>::max();  // placeholder index of the first "0"
  int lastZero = 0;                                 // placeholder index after the last "0"
  int scaleAdjust = 0;                              // powers of ten from "%" and scaling ","
  bool scientific = false;
  bool grouped = false;
};

SectionLayout ScanSection(std::string_view format, std::size_t start) {
  SectionLayout s;
  int groupPos = -1;
  int groupCount = 0;
  for (std::size_t i = start; i < format.size();) {
    const char c = format[i++];
    if (c == ';') break;
    switch (c) {
      case '#':
        ++s.digitCount;
        break;
      case '0':
        if (s.firstZero == std::numeric_limits<int>::max()) s.firstZero = s.digitCount;
        ++s.digitCount;
        s.lastZero = s.digitCount;
        break;
      case '.':
        if (s.decimalPos < 0) s.decimalPos = s.digitCount;
        break;
      case ',':
        // Commas in a run scale; commas between placeholders group.
        if (s.digitCount > 0 && s.decimalPos < 0) {
          if (groupPos >= 0) {
            if (groupPos == s.digitCount) {
              ++groupCount;
              break;
            }
            s.grouped = true;
          }
          groupPos = s.digitCount;
          groupCount = 1;
        }
        break;
      case '%':
        s.scaleAdjust += 2;
        break;
      case '\'':
      case '"':
        i = format.find(c, i) + 1;
        break;
      case '\\':
        ++i;
        break;
      case 'E':
      case 'e':
        if (const std::size_t length = ExponentSpecLength(format, i); length > 0) {
          i += length;
          s.scientific = true;
        }
        break;
      default:
        break;
    }
  }
  if (s.decimalPos < 0) s.decimalPos = s.digitCount;
  if (groupPos >= 0) {
    if (groupPos == s.decimalPos) {
      s.scaleAdjust -= groupCount * 3;
    } else {
      s.grouped = true;
    }
  }
  return s;
}

void AppendCustom(std::string& out, Decimal& n, std::string_view format, std::size_t offset) {
  ValidateCustom(format, offset);
  std::size_t section = FindSection(format, n.count == 0 ? 2 : n.negative ? 1 : 0);
  SectionLayout s;
  while (true) {
    s = ScanSection(format, section);
    if (n.count != 0) {
      n.scale += s.scaleAdjust;
      Round(n, s.scientific ? s.digitCount : n.scale + s.digitCount - s.decimalPos);
      // Rounded to zero: the zero section applies, if the pattern has one.
      if (n.count == 0) {
        const std::size_t zero = FindSection(format, 2);
        if (zero != section) {
          section = zero;
          continue;
        }
      }
    } else {
      n.negative = false;
      n.scale = 0;
    }
    break;
  }

  // Placeholder positions counted from the decimal point: integer digits above zero.
  const int firstZero = s.firstZero < s.decimalPos ? s.decimalPos - s.firstZero : 0;
  const int lastZero = s.lastZero > s.decimalPos ? s.decimalPos - s.lastZero : 0;
  int position = s.scientific ? s.decimalPos : std::max(n.scale, s.decimalPos);
  int adjust = s.scientific ? 0 : n.scale - s.decimalPos;  // > 0: more integer digits than placeholders
  bool scientific = s.scientific;
  auto groupAfter = [&](int at) { return s.grouped && at > 1 && (at - 1) % 3 == 0; };

  if (n.negative && section == 0) out += '-';
  DigitCursor cursor{n};
  bool pointWritten = false;
  for (std::size_t i = section; i < format.size();) {
    const char c = format[i++];
    if (c == ';') break;
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      // The first placeholder also takes the integer digits the pattern has no room for.
      for (; adjust > 0; --adjust, --position) {
        out += cursor.Take();
        if (groupAfter(position)) out += ',';
      }
    }
    switch (c) {
      case '#':
      case '0': {
        char digit = '\0';
        if (adjust < 0) {
          ++adjust;
          if (position <= firstZero) digit = '0';
        } else if (cursor.More()) {
          digit = cursor.Take();
        } else if (position > lastZero) {
          digit = '0';
        }
        if (digit != '\0') {
          out += digit;
          if (groupAfter(position)) out += ',';
        }
        --position;
        break;
      }
      case '.':
        if (position == 0 && !pointWritten &&
            (lastZero < 0 || (s.decimalPos < s.digitCount && cursor.More()))) {
          out += '.';
          pointWritten = true;
        }
        break;
      case ',':
        break;
      case '\'':
      case '"': {
        const std::size_t close = format.find(c, i);
        out.append(format.substr(i, close - i));
        i = close + 1;
        break;
      }
      case '\\':
        out += format[i++];
        break;
      case 'E':
      case 'e': {
        const std::size_t length = ExponentSpecLength(format, i);
        if (scientific && length > 0) {
          const bool plusSign = format[i] == '+';
          const std::size_t zeros = length - ((format[i] == '+' || format[i] == '-') ? 1 : 0);
          i += length;
          const int exponent = n.count == 0 ? 0 : n.scale - s.decimalPos;
          AppendExponent(out, exponent, c, static_cast<int>(std::min<std::size_t>(zeros, 10)), plusSign);
          scientific = false;
        } else {
          // A second exponent is plain text.
          out += c;
          out.append(format.substr(i, length));
          i += length;
        }
        break;
      }
      default:
        out += c;
        break;
    }
  }
}

// ---- Per type -------------------------------------------------------------------------------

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
  if (!standard) {
    AppendCustom(out, n, format, offset);
    return;
  }
  if (Upper(standard->letter) == 'R') {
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

// UTF-8 code points, so that alignment pads "é" like "e".
std::size_t CodePoints(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// ---- Entry points ---------------------------------------------------------------------------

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
          AppendFloating(out, value, format, formatOffset);
        } else {
          AppendInteger(out, value, format, formatOffset);
        }
      },
      value_);
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

// Items are {index[,width][:format]} with optional spaces after the index and the width.
std::string Format(std::string_view format, std::span<const FormatArg> args) {
  // The result is the one allocation; reserving avoids regrowing it for typical texts.
  std::string out;
  out.reserve(format.size() + 8 * args.size());
  const std::size_t length = format.size();
  std::size_t pos = 0;
  auto skipSpaces = [&] {
    while (pos < length && format[pos] == ' ') ++pos;
  };
  auto requireMore = [&](std::size_t itemStart) {
    if (pos >= length) throw FormatError(itemStart, "format item is not closed with '}'");
  };
  auto readNumber = [&](std::size_t itemStart) {
    std::size_t value = 0;
    do {
      value = value * 10 + static_cast<std::size_t>(format[pos] - '0');
      ++pos;
      requireMore(itemStart);
    } while (IsDigit(format[pos]) && value < 1000000);
    return value;
  };

  while (true) {
    // Literal text up to the next item.
    while (pos < length) {
      const char c = format[pos++];
      if (c == '}') {
        if (pos < length && format[pos] == '}') {
          ++pos;
        } else {
          throw FormatError(pos - 1, "'}' without a matching '{' (write '}}' for a brace)");
        }
      } else if (c == '{') {
        if (pos < length && format[pos] == '{') {
          ++pos;
        } else {
          --pos;
          break;
        }
      }
      out += c;
    }
    if (pos == length) break;

    const std::size_t itemStart = pos++;
    if (pos >= length || !IsDigit(format[pos])) {
      throw FormatError(pos, "expected an argument index after '{' (write '{{' for a brace)");
    }
    const std::size_t indexPos = pos;
    const std::size_t index = readNumber(itemStart);
    if (index >= args.size()) {
      throw FormatError(indexPos, "argument index " + std::to_string(index) + " is past the " +
                                      std::to_string(args.size()) + " argument(s) given");
    }
    skipSpaces();
    requireMore(itemStart);
    std::size_t width = 0;
    bool leftAlign = false;
    if (format[pos] == ',') {
      ++pos;
      skipSpaces();
      requireMore(itemStart);
      if (format[pos] == '-') {
        leftAlign = true;
        ++pos;
        requireMore(itemStart);
      }
      if (!IsDigit(format[pos])) throw FormatError(pos, "expected a width after ','");
      width = readNumber(itemStart);
      skipSpaces();
      requireMore(itemStart);
    }

    std::string_view itemFormat;
    std::string unescaped;  // only when the item's format text holds "{{" or "}}"
    std::size_t formatStart = pos;
    if (format[pos] == ':') {
      formatStart = ++pos;
      bool escaped = false;
      while (true) {
        requireMore(itemStart);
        const char c = format[pos];
        const bool doubled = pos + 1 < length && format[pos + 1] == c;
        if (c == '{' && !doubled) throw FormatError(pos, "'{' inside a format item (write '{{')");
        if (c == '}' && !doubled) break;
        if (c == '{' || c == '}') {
          if (!escaped) unescaped.assign(format.substr(formatStart, pos - formatStart));
          escaped = true;
          ++pos;
        }
        if (escaped) unescaped += c;
        ++pos;
      }
      itemFormat = escaped ? std::string_view(unescaped) : format.substr(formatStart, pos - formatStart);
    }
    if (format[pos] != '}') throw FormatError(pos, "expected '}' to close the format item");
    ++pos;

    const std::size_t itemBegin = out.size();
    args[index].AppendTo(out, itemFormat, formatStart);
    const std::size_t shown = CodePoints(std::string_view(out).substr(itemBegin));
    if (shown < width) {
      if (leftAlign) {
        out.append(width - shown, ' ');
      } else {
        out.insert(itemBegin, width - shown, ' ');
      }
    }
  }
  return out;
}

}  // namespace hunt
