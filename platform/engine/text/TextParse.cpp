#include "platform/engine/text/TextParse.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace hunt {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowerWord[i]) return false;
  }
  return true;
}

template <class I>
bool ParseInteger(std::string_view text, I& out) {
  out = 0;
  text = Trim(text);
  // from_chars takes a "-" but not a "+", and must not see a second sign after ours.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  const std::size_t firstDigit = (!plus && !text.empty() && text.front() == '-') ? 1 : 0;
  if (text.size() <= firstDigit || !IsDecimalDigit(text[firstDigit])) return false;
  I value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

template <class F>
bool ParseFloating(std::string_view text, F& out) {
  out = 0;
  text = Trim(text);
  // Only these exact spellings: "nan", "+Infinity" or "INFINITY" are no numbers.
  if (text == "NaN") {
    out = std::numeric_limits<F>::quiet_NaN();
    return true;
  }
  if (text == "Infinity" || text == "-Infinity") {
    out = text.front() == '-' ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    return true;
  }
  std::string_view body = text;
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }

  // Check the shape ourselves: from_chars would also take "inf", "nan" and partial texts. Group
  // separators may follow any digit of the integer part and are dropped ("1,000" is 1000, "1,5"
  // is 15). On the way, note whether the number is above 1 in magnitude, to tell overflow from
  // underflow.
  std::size_t i = 0;
  std::size_t digits = 0;
  std::size_t groups = 0;
  long long magnitude = 0;  // decimal exponent of the leading nonzero digit, roughly
  bool nonzero = false;
  bool point = false;
  for (; i < body.size(); ++i) {
    const char c = body[i];
    if (IsDecimalDigit(c)) {
      ++digits;
      if (!nonzero && c != '0') nonzero = true;
      if (nonzero && !point) ++magnitude;
      if (!nonzero && point) --magnitude;
    } else if (c == ',' && !point && digits > 0) {
      ++groups;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < body.size()) {
    if (body[i] != 'e' && body[i] != 'E') return false;
    std::size_t k = i + 1;
    bool negativeExponent = false;
    if (k < body.size() && (body[k] == '+' || body[k] == '-')) negativeExponent = body[k++] == '-';
    if (k == body.size()) return false;
    long long exponent = 0;
    for (; k < body.size(); ++k) {
      if (!IsDecimalDigit(body[k])) return false;
      if (exponent < 1000000000) exponent = exponent * 10 + (body[k] - '0');
    }
    magnitude += negativeExponent ? -exponent : exponent;
  }

  std::string ungrouped;
  if (groups > 0) {
    ungrouped.reserve(body.size() - groups);
    for (char c : body)
      if (c != ',') ungrouped += c;
    body = ungrouped;
  }
  F value{};
  const char* first = body.data();
  const auto [end, error] = std::from_chars(first, first + body.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Beyond the type's range is no value of it; below it, the nearest value is zero.
    if (nonzero && magnitude > 0) return false;
    value = F{0};
  } else if (error != std::errc() || end != first + body.size()) {
    return false;
  }
  out = negative ? -value : value;
  return true;
}

}  // namespace

bool TryParseInt(std::string_view text, int& out) { return ParseInteger(text, out); }
bool TryParseInt64(std::string_view text, std::int64_t& out) { return ParseInteger(text, out); }
bool TryParseFloat(std::string_view text, float& out) { return ParseFloating(text, out); }
bool TryParseDouble(std::string_view text, double& out) { return ParseFloating(text, out); }

bool TryParseBool(std::string_view text, bool& out) {
  text = Trim(text);
  out = EqualsIgnoringCase(text, "true");
  return out || EqualsIgnoringCase(text, "false");
}

}  // namespace hunt
