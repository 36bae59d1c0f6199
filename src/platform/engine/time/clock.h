// The one source of time. Real in a window; virtual with --headless, where it moves only when told.
#pragma once
#include <cstdint>

namespace lm {

// The latest wall clock the game takes from outside: the last second of the year 9999 (UTC). Past
// it the C library's calendar and the stored day numbers stop meaning anything.
constexpr std::int64_t kLatestUnixSeconds = 253402300799;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the engine started; drives timers, tweens and frames.
  virtual double elapsedMs() const = 0;
  // Wall clock in whole seconds since 1970 (UTC), as the system reports it.
  virtual std::int64_t unixSeconds() const = 0;

  // Local-time conversions, done with the C library and the TZ in force.
  // The seconds value that the local date and time give (mktime semantics, DST looked up).
  static std::int64_t localToUnix(int year, int month, int day, int hour, int minute, int second);
  // Whether daylight saving time is in force at that instant.
  static bool isDaylightSaving(std::int64_t unixSeconds);
  // The local wall-clock reading of that instant, counted as seconds from 1970-01-01 00:00 of
  // the local calendar: the local date as days since then, times 86400, plus the time of day.
  static std::int64_t localWallSeconds(std::int64_t unixSeconds);
  // a + ms / 1000 in whole seconds (towards zero), held at the ends of the range instead of
  // overflowing: a clock never wraps round, whatever it is set to or however long it runs.
  static std::int64_t plusMs(std::int64_t a, double ms);
};

class RealClock final : public Clock {
 public:
  RealClock();
  double elapsedMs() const override;
  std::int64_t unixSeconds() const override;

 private:
  std::int64_t startNs_;
};

// Starts at a given wall-clock second; advance() is the only way it moves.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::int64_t startUnixSeconds) : startUnix_(startUnixSeconds) {}
  double elapsedMs() const override { return elapsedMs_; }
  std::int64_t unixSeconds() const override { return plusMs(startUnix_, elapsedMs_); }
  void advance(double ms) { elapsedMs_ += ms; }
  void setUnixSeconds(std::int64_t s);  // moves the wall clock only (tests: clock set back)

 private:
  std::int64_t startUnix_;
  double elapsedMs_ = 0;
};

}  // namespace lm
