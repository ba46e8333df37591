#include "platform/engine/text/TextFormatInternal.hpp"

// Custom numeric patterns: "0" and "#" placeholders, the point, groups and scaling commas, "%",
// exponents, literals and the three sections "positive;negative;zero".

#include <algorithm>
#include <limits>

#include "platform/engine/text/TextFormat.hpp"

namespace hunt::textformat {
namespace {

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
std::size_t ExponentPlaceholderLength(std::string_view format, std::size_t i) {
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
        if (const std::size_t length = ExponentPlaceholderLength(format, i); length > 0) {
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

}  // namespace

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
        const std::size_t length = ExponentPlaceholderLength(format, i);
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

}  // namespace hunt::textformat
