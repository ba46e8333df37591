// Wall-clock moments: the ISO 8601 texts of profiles and transcripts.

#include <gtest/gtest.h>

#include "platform/engine/time/DateTime.hpp"

namespace hunt {
namespace {

TEST(DateTimeTest, ParsesAndWritesIso8601) {
  struct Case {
    const char* text;
    const char* written;  // null: refused
  };
  // An offset is subtracted to reach UTC: 10:30 at +01:30 is 09:00. The zone is required, nothing
  // may follow it, and the day is checked against the calendar, so February 29 passes in 2024 but
  // not in 2025.
  const Case cases[] = {
      {"2026-01-01T09:00:00Z", "2026-01-01T09:00:00.000Z"},
      {"2026-01-01T09:00:00.25Z", "2026-01-01T09:00:00.250Z"},
      {"2026-01-01T10:30:00+01:30", "2026-01-01T09:00:00.000Z"},
      {"2024-02-29T23:59:59Z", "2024-02-29T23:59:59.000Z"},
      {"1969-12-31T23:59:59Z", "1969-12-31T23:59:59.000Z"},
      {"2025-02-29T00:00:00Z", nullptr},
      {"2026-13-01T00:00:00Z", nullptr},
      {"2026-01-01T09:00:00", nullptr},
      {"2026-01-01T09:00:00Zjunk", nullptr},
      {"2026-01-01", nullptr},
  };
  for (const Case& c : cases) {
    const auto parsed = DateTime::FromIso8601(c.text);
    if (!c.written) {
      EXPECT_FALSE(parsed) << c.text;
      continue;
    }
    // ASSERT ends the test here, because the next line dereferences the result.
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->ToIso8601(), c.written);
  }
}

TEST(DateTimeTest, DifferencesAreFractionalSecondsAndHours) {
  const DateTime a = *DateTime::FromIso8601("2026-01-01T09:00:00Z");
  const DateTime b = a.AddHours(4).AddSeconds(1.5);
  // Four hours and 1.5 s make 14401.5 s, and divided by 3600 about 4.00041667 hours.
  EXPECT_DOUBLE_EQ((b - a).TotalSeconds(), 4 * 3600 + 1.5);
  EXPECT_NEAR((b - a).TotalHours(), 4.0004166666, 1e-9);
  EXPECT_LT(a, b);
  // The moment is 13:00:01.5; the compact form drops the half second.
  EXPECT_EQ(b.ToCompactUtc(), "20260101T130001Z");
}

}  // namespace
}  // namespace hunt
