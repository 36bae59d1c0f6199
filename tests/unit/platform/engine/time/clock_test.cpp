// Tests of the clocks and of the local-time conversions the day number is built from, in two time
// zones on both sides of their daylight-saving switches.
#include "platform/engine/time/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace lm {
namespace {

// Puts TZ in force for one test and puts back what was there.
class InZone {
 public:
  explicit InZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~InZone() {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// The day number as the game counts it: seconds since local midnight of 1 January 1970, one hour
// more while daylight saving time is in force, in whole days.
std::int64_t dayNumber(std::int64_t now) {
  std::int64_t s = now - Clock::localToUnix(1970, 1, 1, 0, 0, 0) + (Clock::isDaylightSaving(now) ? 3600 : 0);
  return s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
}

struct ZoneCase {
  const char* zone;
  int year, month, day, hour, minute;
  std::int64_t unix;
  bool dst;
};

TEST(Clock, LocalTimeAcrossDaylightSavingSwitches) {
  const ZoneCase cases[] = {
      {"Europe/Berlin", 2024, 3, 31, 1, 30, 1711845000, false},  // before the spring switch at 02:00
      {"Europe/Berlin", 2024, 3, 31, 3, 30, 1711848600, true},
      {"Europe/Berlin", 2024, 10, 27, 3, 30, 1729996200, false},  // after falling back at 03:00
      {"America/New_York", 2024, 3, 10, 1, 30, 1710052200, false},
      {"America/New_York", 2024, 3, 10, 3, 30, 1710055800, true},
      {"America/New_York", 2024, 11, 3, 3, 0, 1730620800, false},
      {"UTC", 2024, 7, 1, 12, 0, 1719835200, false},
  };
  for (const ZoneCase& c : cases) {
    InZone zone(c.zone);
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.month) + "/" + std::to_string(c.day));
    EXPECT_EQ(Clock::localToUnix(c.year, c.month, c.day, c.hour, c.minute, 0), c.unix);
    EXPECT_EQ(Clock::isDaylightSaving(c.unix), c.dst);
  }
}

TEST(Clock, EpochMidnightReadAsLocalTime) {
  struct Case {
    const char* zone;
    std::int64_t unix;
  } cases[] = {{"Europe/Berlin", -3600}, {"America/New_York", 18000}, {"UTC", 0}};
  for (const auto& c : cases) {
    InZone zone(c.zone);
    EXPECT_EQ(Clock::localToUnix(1970, 1, 1, 0, 0, 0), c.unix) << c.zone;
  }
}

TEST(Clock, DayNumberChangesAtLocalMidnightInSummerAndWinter) {
  struct Case {
    const char* zone;
    int year, month, day;
    std::int64_t days;  // days from 1970-01-01 to that date
  } cases[] = {
      {"Europe/Berlin", 2024, 7, 2, 19906},    {"Europe/Berlin", 2024, 1, 15, 19737},
      {"America/New_York", 2024, 7, 2, 19906}, {"America/New_York", 2024, 1, 15, 19737},
      {"Europe/Berlin", 2024, 3, 31, 19813},   // the spring-forward day itself
      {"America/New_York", 2024, 11, 4, 20031},  // the day after falling back
  };
  for (const auto& c : cases) {
    InZone zone(c.zone);
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.month) + "/" + std::to_string(c.day));
    std::int64_t midnight = Clock::localToUnix(c.year, c.month, c.day, 0, 0, 0);
    EXPECT_EQ(dayNumber(midnight), c.days);
    EXPECT_EQ(dayNumber(midnight - 1), c.days - 1);
    EXPECT_EQ(dayNumber(Clock::localToUnix(c.year, c.month, c.day, 23, 59, 59)), c.days);
  }
}

TEST(Clock, VirtualClockMovesOnlyWhenTold) {
  VirtualClock clock(1000);
  EXPECT_EQ(clock.elapsedMs(), 0);
  clock.advance(2500);
  EXPECT_EQ(clock.elapsedMs(), 2500);
  EXPECT_EQ(clock.unixSeconds(), 1002);
  clock.setUnixSeconds(500);  // the device clock set back
  EXPECT_EQ(clock.unixSeconds(), 500);
  EXPECT_EQ(clock.elapsedMs(), 2500);
  clock.advance(1000);
  EXPECT_EQ(clock.unixSeconds(), 501);
}

TEST(Clock, AVirtualClockAtTheEndsOfItsRangeStaysThereInsteadOfWrapping) {
  constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max(), lo = std::numeric_limits<std::int64_t>::min();
  VirtualClock late(hi - 1);
  late.advance(5000);
  EXPECT_EQ(late.unixSeconds(), hi);
  late.advance(1e300);  // a wait past every number of seconds there is
  EXPECT_EQ(late.unixSeconds(), hi);
  VirtualClock early(0);
  early.advance(5000);
  early.setUnixSeconds(lo);  // set back as far as it goes, with time already passed: no wrap to the future
  EXPECT_LT(early.unixSeconds(), lo + 10);
  early.advance(-1e300);
  EXPECT_EQ(early.unixSeconds(), lo);
  EXPECT_EQ(Clock::plusMs(lo, -1e300), lo);
  EXPECT_EQ(Clock::plusMs(7, std::nan("")), 7);
  EXPECT_EQ(Clock::plusMs(10, -2500), 8);  // whole seconds, towards zero, as before
}

// The local wall-clock reading stays the calendar's count of seconds on every date the C library
// can name, past the year 32767 as before it, so the day number never wraps round.
TEST(Clock, LocalWallSecondsKeepCountingPastTheYear32767) {
  InZone zone("UTC");
  const std::int64_t instants[] = {0, 1700000000, kLatestUnixSeconds, 1'000'000'000'000 /* year 33658 */,
                                   1'000'000'000'000'000, -62'135'596'800 /* year 1 */};
  for (std::int64_t t : instants) EXPECT_EQ(Clock::localWallSeconds(t), t) << t;
  // Beyond the C library's years the instant is read as UTC: still no wrap.
  EXPECT_EQ(Clock::localWallSeconds(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max());
}

TEST(Clock, RealClockRuns) {
  RealClock clock;
  double first = clock.elapsedMs();
  EXPECT_GE(first, 0);
  EXPECT_GE(clock.elapsedMs(), first);
  EXPECT_NEAR(static_cast<double>(clock.unixSeconds()), static_cast<double>(std::time(nullptr)), 2);
}

}  // namespace
}  // namespace lm
