// The real clock (steady for elapsed time, system for the wall clock) and local-time conversions.
#include "platform/engine/time/clock.h"

#include <chrono>
#include <ctime>

namespace lm {

namespace {
std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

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
  using namespace std::chrono;
  const sys_days date = year{tm.tm_year + 1900} / month{static_cast<unsigned>(tm.tm_mon + 1)} /
                        day{static_cast<unsigned>(tm.tm_mday)};
  return std::int64_t{date.time_since_epoch().count()} * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

RealClock::RealClock() : startNs_(steadyNs()) {}

double RealClock::elapsedMs() const { return static_cast<double>(steadyNs() - startNs_) / 1e6; }

std::int64_t RealClock::unixSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void VirtualClock::setUnixSeconds(std::int64_t s) {
  // Keep elapsed time where it is, so timers and tweens do not notice the wall clock jumping.
  startUnix_ = s - static_cast<std::int64_t>(elapsedMs_ / 1000.0);
}

}  // namespace lm
