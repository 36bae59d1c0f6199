// One-shot timers in milliseconds on the engine's clock. Never cancelled by a change of screen.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace lm {

class Timers {
 public:
  using Id = std::uint64_t;
  Id after(double nowMs, double delayMs, std::function<void()> fn);
  void cancel(Id id);
  // Runs, in order of due time (then of creation), every timer due at or before nowMs,
  // including timers that those callbacks start and that are already due. Returns how many ran.
  std::size_t runDue(double nowMs);
  std::size_t pending() const { return timers_.size(); }
  // Earliest due time, or a negative number when none is pending.
  double nextDue() const;

 private:
  std::map<std::pair<double, Id>, std::function<void()>> timers_;
  std::map<Id, double> dueById_;
  Id next_ = 1;
};

}  // namespace lm
