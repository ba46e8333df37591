/*
 * Converts between a count of microseconds since 1970-01-01 UTC and calendar text. Parsing checks
 * the fields, turns the date into a day number, adds the time of day and takes off the zone
 * offset. Writing goes the other way through Split, which both text forms share. Only the UTC
 * count is stored, so the offset a text was written with is not kept.
 */
#include "platform/engine/time/DateTime.hpp"

#include <cctype>
#include <cstdio>

#include "platform/engine/core/Engine.hpp"

namespace hunt {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's
// algorithm), and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day comes last. For 1970-01-01 that gives year 1969, era 4, day 306 of the year and day 135080
  // of the era; 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t year;
  unsigned month, day;
};

Civil CivilFromDays(int64_t z) {
  z += 719468;
  // Subtracting 146096 first makes the division round down for negative days, which keeps doe
  // within 0 to 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

bool Digits(std::string_view s, size_t at, size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

constexpr int64_t kMicrosPerDay = 86'400'000'000LL;

struct Parts {
  Civil date;
  int hour, minute, second, millis;
};

Parts Split(int64_t micros) {
  int64_t days = micros / kMicrosPerDay;
  int64_t rest = micros % kMicrosPerDay;
  // Division truncates towards zero, so a moment before 1970 leaves a negative remainder: -1
  // becomes day -1 with 86399999999 microseconds, which is 23:59:59.999 on 1969-12-31.
  if (rest < 0) {
    rest += kMicrosPerDay;
    --days;
  }
  const int64_t secs = rest / 1'000'000;
  return {CivilFromDays(days), static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
          static_cast<int>(secs % 60), static_cast<int>(rest / 1000 % 1000)};
}

}  // namespace

std::optional<DateTime> DateTime::FromIso8601(std::string_view s) {
  int y, mo, d, h, mi, sec;
  // The length test must stay ahead of s[4] and the other direct indexes, which have no bounds
  // check of their own.
  if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
      !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, sec))
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  // February is listed with 29 days; the leap test below then turns away the 29th in common years.
  static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > kMonthDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return std::nullopt;

  size_t i = 19;
  int64_t fraction = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    // The first digit is worth 100000 microseconds, so .25 gives 250000. After six digits the
    // scale is 0, and further digits are read but add nothing.
    int64_t scale = 100'000;
    size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      fraction += (s[i] - '0') * scale;
      scale /= 10;
      ++i;
    }
    if (i == start) return std::nullopt;
  }
  int64_t offsetMinutes = 0;
  if (i < s.size() && s[i] == 'Z') {
    ++i;
  } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    int oh, om;
    if (!Digits(s, i + 1, 2, oh) || i + 3 >= s.size() || s[i + 3] != ':' || !Digits(s, i + 4, 2, om))
      return std::nullopt;
    offsetMinutes = (int64_t{oh} * 60 + om) * (s[i] == '-' ? -1 : 1);
    i += 6;
  } else {
    return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;

  const int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // Local time minus its offset is UTC: 09:00+02:00 becomes 07:00.
  const int64_t secs = days * 86400 + int64_t{h} * 3600 + int64_t{mi} * 60 + sec - offsetMinutes * 60;
  return DateTime(secs * 1'000'000 + fraction);
}

DateTime DateTime::UtcNow() { return Engine::current().wallClock(); }

std::string DateTime::ToIso8601() const {
  std::string text;
  AppendIso8601(text);
  return text;
}

void DateTime::AppendIso8601(std::string& out) const {
  const Parts p = Split(micros_);
  char buf[40];
  const int n = std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ",
                              static_cast<long long>(p.date.year), p.date.month, p.date.day, p.hour, p.minute,
                              p.second, p.millis);
  out.append(buf, static_cast<size_t>(n > 0 ? n : 0));
}

std::string DateTime::ToCompactUtc() const {
  const Parts p = Split(micros_);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld%02u%02uT%02d%02d%02dZ", static_cast<long long>(p.date.year),
                p.date.month, p.date.day, p.hour, p.minute, p.second);
  return buf;
}

}  // namespace hunt
