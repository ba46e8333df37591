#pragma once
// The pieces the number formatting's own files share; nothing outside platform/engine/text includes
// this (the public contract is TextFormat.hpp).
//
//   Decimal digits (TextFormatDecimalDigits.cpp)
//     Decimal                  a number as its decimal digits, exact until rounded
//     SetExact, SetInteger     the digits of a binary floating value / of an integer magnitude
//     Round                    the one rounding rule: half away from zero at one digit
//     DigitCursor              the digits in order, then zeros
//     AppendExponent           "E+005", "e-12" ...
//   Standard formats (TextFormatStandardFormats.cpp)
//     ParseStandard            "F2" -> {F, 2}; none for a custom pattern
//     AppendStandard           F, N, P, E and G over a Decimal
//     AppendGeneral            the significant digits G writes, also for R
//   Custom patterns (TextFormatCustomPatterns.cpp)
//     AppendCustom             "#,##0.00;(0.00);zero" over a Decimal
//
// The per-type entry points (TextFormat.cpp) choose between them; composite formatting
// (TextFormatComposite.cpp) takes only IsDigit from here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hunt::textformat {

// ---- Decimal digits ---------------------------------------------------------------------------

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

// The exact decimal expansion of the binary value (its sign kept, also for zero).
void SetExact(Decimal& n, float value);
void SetExact(Decimal& n, double value);
void SetInteger(Decimal& n, unsigned long long magnitude, bool negative);

// Keeps `keep` significant digits, half away from zero. A result of zero loses its sign, so
// that -0.001 with "F2" prints "0.00".
void Round(Decimal& n, int keep);

// Hands out the digits in order, then zeros.
struct DigitCursor {
  const Decimal& n;
  int next = 0;
  bool More() const { return next < n.count; }
  char Take() { return next < n.count ? n.digits[next++] : '0'; }
};

void AppendExponent(std::string& out, int value, char letter, int minDigits, bool plusSign);

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// ---- Standard formats -------------------------------------------------------------------------

struct StandardFormat {
  char letter;    // as written; case picks the exponent / hex letter case
  int precision;  // -1 when none was written
};

// A letter with at most two digits is a standard format; anything else is a custom pattern.
std::optional<StandardFormat> ParseStandard(std::string_view format);

// Significant digits, scientific when the exponent is >= digits or < -4 (G, and R's digits).
void AppendGeneral(std::string& out, const Decimal& n, int digits, char exponentLetter);

// F, N, P, E and G over a decimal; `general` is the G precision when none is written.
void AppendStandard(std::string& out, Decimal& n, StandardFormat format, int general);

// ---- Custom patterns --------------------------------------------------------------------------

// `offset` is where `format` sits in a larger format text, for the position of an error.
void AppendCustom(std::string& out, Decimal& n, std::string_view format, std::size_t offset);

}  // namespace hunt::textformat
