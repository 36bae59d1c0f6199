// The real clock (steady for elapsed time, system for the wall clock) and local-time conversions.
#include "platform/engine/time/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace lm {

namespace {
std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, in 64 bits for every year a
// struct tm can hold (std::chrono's year stops at 32767 and would wrap the day number round).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;                                // [0, 399]
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;        // [0, 146096]
  return era * 146097 + doe - 719468;
}
}  // namespace

std::int64_t Clock::plusMs(std::int64_t a, double ms) {
  constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max(), lo = std::numeric_limits<std::int64_t>::min();
  const double s = std::trunc(ms / 1000.0);
  if (std::isnan(s)) return a;
  // Compared as doubles before the conversion: 2^63 itself is past what an int64 holds.
  if (s >= 9.2e18) return hi;
  if (s <= -9.2e18) return lo;
  const auto d = static_cast<std::int64_t>(s);
  if (d > 0 && a > hi - d) return hi;
  if (d < 0 && a < lo - d) return lo;
  return a + d;
}

std::int64_t Clock::localToUnix(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;  // let the C library decide whether DST applies on that date
  return static_cast<std::int64_t>(std::mktime(&tm));
}

bool Clock::isDaylightSaving(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return false;
  return tm.tm_isdst > 0;
}

std::int64_t Clock::localWallSeconds(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return unixSeconds;  // a year beyond the C library: read as UTC
  const std::int64_t days = daysFromCivil(std::int64_t{tm.tm_year} + 1900, tm.tm_mon + 1, tm.tm_mday);
  return days * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

RealClock::RealClock() : startNs_(steadyNs()) {}

double RealClock::elapsedMs() const { return static_cast<double>(steadyNs() - startNs_) / 1e6; }

std::int64_t RealClock::unixSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void VirtualClock::setUnixSeconds(std::int64_t s) {
  // Keep elapsed time where it is, so timers and tweens do not notice the wall clock jumping.
  startUnix_ = plusMs(s, -elapsedMs_);
}

}  // namespace lm
