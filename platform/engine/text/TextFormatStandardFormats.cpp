/*
 * Turns a Decimal into text. ParseStandard splits a format into letter and precision;
 * AppendStandard rounds the Decimal in place to the digits that will be shown, writes the sign and
 * hands over to a layout helper. The helpers do no rounding: they read through a DigitCursor,
 * which supplies zeros past the stored digits.
 */
#include "platform/engine/text/TextFormatInternal.hpp"

// The standard numeric formats over a decimal: fixed (F, N, P), scientific (E) and general (G).

#include <algorithm>

namespace hunt::textformat {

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

void AppendGeneral(std::string& out, const Decimal& n, int digits, char exponentLetter) {
  int position = n.scale;
  // The digits stand after the point, so the printed exponent is scale - 1: 0.0001 has scale -3
  // and stays plain, 0.00001 has scale -4 and becomes 1E-05. The scientific layout then reuses the
  // plain path with one digit before the point.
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

namespace {

void AppendFixed(std::string& out, const Decimal& n, int decimals, bool grouped) {
  DigitCursor cursor{n};
  int position = n.scale;
  if (position > 0) {
    for (int k = 0; k < position; ++k) {
      // A comma goes in when the integer digits still to come are a multiple of three: 1234567
      // breaks before 2 and before 5.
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
  // Zero has scale 0, which would otherwise print as exponent -1.
  AppendExponent(out, n.count == 0 ? 0 : n.scale - 1, exponentLetter, 3, true);
}

}  // namespace

void AppendStandard(std::string& out, Decimal& n, StandardFormat format, int general) {
  const char letter = Upper(format.letter);
  switch (letter) {
    case 'F':
    case 'N':
    case 'P': {
      const int decimals = format.precision < 0 ? 2 : format.precision;
      // Multiplying by 100 only moves the point, so the digits stay exact for the rounding.
      if (letter == 'P') n.scale += 2;
      // Keeps the digits up to the last decimal shown: a Decimal of 0.005 with F2 has scale -2, so
      // keep is 0 and its leading 5 rounds up to 0.01. The sign is read afterwards because Round
      // clears it on a zero result.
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

}  // namespace hunt::textformat
