#pragma once
// Number-to-text rules of the runtime the game was designed on: the default text of numbers and
// booleans, numeric format strings ("F2", "00", "#,##0.0"), and composite formatting ("{0:00}:{1:00}").
// Players and analytics see these texts, so the digits must match exactly. Always the invariant
// culture: "." decimal separator, "," group separator, groups of three.
//
//   Default text
//     ToString(int | long | long long | unsigned ...)   plain decimal, "-" for negatives
//     ToString(float)                     7 significant digits ("0.3333333", "1.234568E+07")
//     ToString(double)                    15 significant digits
//     ToString(bool)                      "True" / "False"
//   Formatted number
//     ToString(value, "F2")               one numeric format string, standard or custom
//   Composite formatting
//     Format("{0:00}:{1:00}", m, s)       items {index[,width][:format]}, "{{" and "}}" escapes
//     Format("{0} {1}", {a, b})           the same with an explicit argument list
//
// Rounding: half away from zero, twice. A float is first cut to 7 significant digits (a double to
// 15) from its exact binary value; every format but "R" then rounds that decimal value again:
// 59.499996f with "00" -> "60" (59.50000 at 7 digits), 2.675 with "F2" -> "2.68" (stored just
// below the tie, 2.67500000000000 at 15 digits), 1234568.5f -> "1234569". No format shows more
// than those 7 / 15 significant digits but "R".
// A value that rounds to zero prints without a sign; NaN and infinities print "NaN", "Infinity",
// "-Infinity" whatever the format.
//
// Standard formats, a letter and an optional precision 0..99 (lower case changes the exponent
// or hex letter case):
//   D<n>  integers only: at least n digits, zero padded          (7, "D3") -> "007"
//   X<n>  integers only: hexadecimal, at least n digits          (255, "X4") -> "00FF"
//   F<n>  n decimals, default 2                                   (2.5, "F1") -> "2.5"
//   N<n>  F with "," groups                                       (1234567, "N0") -> "1,234,567"
//   P<n>  times 100, n decimals, then " %"                        (0.25, "P0") -> "25 %"
//   E<n>  d.ddd with n decimals (default 6), exponent E+ddd       (1234.5, "E2") -> "1.23E+003"
//   G<n>  n significant digits (0 or none: the default text); scientific E+dd when the exponent
//         is >= n or < -4
//   R     floats only: the default text if it reads back to the same value, else 9 (float) / 17
//         (double) significant digits
// Any other text is a custom pattern: "0" digit or zero, "#" digit if significant, "." decimal
// point, "," groups (between digit placeholders) or divide by 1000 (right before the point or the
// end), "%" times 100, "E+0" / "E-0" / "E0" exponent, 'quoted' and "quoted" literals, "\" escape,
// and up to three sections "positive;negative;zero". Any other character is copied.
//
// Errors: a malformed composite format, an argument index past the list, an unknown standard
// letter, or a letter that does not fit the type ("D2" on a float) throws FormatError.
//
// Allocation: each function returns a new string; nothing else is allocated (digits are worked
// out in stack buffers). A format item whose format text contains "{{" or "}}" copies that text.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace hunt {

// A malformed format string. position() is the 0-based offset in the format text where the fault
// was found.
class FormatError : public std::runtime_error {
 public:
  FormatError(std::size_t position, const std::string& reason);
  std::size_t position() const noexcept { return position_; }

 private:
  std::size_t position_;
};

// Default text.
std::string ToString(int value);
std::string ToString(long value);
std::string ToString(long long value);
std::string ToString(unsigned value);
std::string ToString(unsigned long value);
std::string ToString(unsigned long long value);
std::string ToString(float value);
std::string ToString(double value);
std::string ToString(bool value);
// A char, a pointer, an enum, a long double... would otherwise convert silently to one of the
// overloads above (a pointer to bool, 'a' to 97); name the type you mean instead.
template <class T>
std::string ToString(T value) = delete;

// One numeric format string (standard or custom, see above).
std::string ToString(int value, std::string_view format);
std::string ToString(long value, std::string_view format);
std::string ToString(long long value, std::string_view format);
std::string ToString(unsigned value, std::string_view format);
std::string ToString(unsigned long value, std::string_view format);
std::string ToString(unsigned long long value, std::string_view format);
std::string ToString(float value, std::string_view format);
std::string ToString(double value, std::string_view format);
template <class T>
std::string ToString(T value, std::string_view format) = delete;

// One argument of Format. It views text arguments without copying them, so it must not outlive
// them: build it only in the call (both Format forms do). Booleans and text ignore a format string.
class FormatArg {
 public:
  // Implicit on purpose: Format's arguments convert to it at the call.
  // NOLINTBEGIN(google-explicit-constructor)
  FormatArg(int value) noexcept : value_(value) {}
  FormatArg(long value) noexcept : value_(static_cast<long long>(value)) {}
  FormatArg(long long value) noexcept : value_(value) {}
  FormatArg(unsigned value) noexcept : value_(value) {}
  FormatArg(unsigned long value) noexcept : value_(static_cast<unsigned long long>(value)) {}
  FormatArg(unsigned long long value) noexcept : value_(value) {}
  FormatArg(float value) noexcept : value_(value) {}
  FormatArg(double value) noexcept : value_(value) {}
  FormatArg(bool value) noexcept : value_(value) {}
  FormatArg(const char* text) noexcept
      : value_(text != nullptr ? std::string_view(text) : std::string_view()) {}
  FormatArg(char* text) noexcept : FormatArg(static_cast<const char*>(text)) {}
  FormatArg(const std::string& text) noexcept : value_(std::string_view(text)) {}
  FormatArg(std::string_view text) noexcept : value_(text) {}
  // NOLINTEND(google-explicit-constructor)
  // Same reason as for ToString: no silent char-to-number or pointer-to-bool conversions.
  template <class T>
  FormatArg(T) = delete;

  // Appends the argument's text in `format` (empty: the default text) to out. formatOffset is
  // where `format` sits in a larger format text, so that errors name the right position.
  void AppendTo(std::string& out, std::string_view format, std::size_t formatOffset = 0) const;

 private:
  // int and unsigned stay apart from the 64-bit kinds: hexadecimal shows the type's own width.
  std::variant<int, long long, unsigned, unsigned long long, float, double, bool, std::string_view> value_;
};

// Composite formatting over a list of arguments.
std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  // One spare entry, so that a call with no arguments still declares a valid array.
  const FormatArg list[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg(false)};
  return Format(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace hunt
