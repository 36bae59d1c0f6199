// One-shot timers kept in due order; callbacks may start and cancel timers while they run.
#include "platform/engine/time/timers.h"

#include <cmath>

namespace lm {

Timers::Id Timers::after(double nowMs, double delayMs, std::function<void()> fn) {
  if (!(delayMs > 0)) delayMs = 0;  // negative and NaN delays mean "as soon as possible"
  if (std::isnan(nowMs)) nowMs = 0;  // a NaN key would break the map's ordering
  Id id = next_++;
  double due = nowMs + delayMs;
  timers_.emplace(std::make_pair(due, id), std::move(fn));
  dueById_.emplace(id, due);
  return id;
}

void Timers::cancel(Id id) {
  auto it = dueById_.find(id);
  if (it == dueById_.end()) return;
  timers_.erase({it->second, id});
  dueById_.erase(it);
}

std::size_t Timers::runDue(double nowMs) {
  std::size_t ran = 0;
  // Take the earliest one at a time: callbacks may add timers (ids only grow, so a new timer due
  // at the same instant sorts after the ones that were already there) or cancel pending ones.
  while (!timers_.empty()) {
    auto it = timers_.begin();
    if (it->first.first > nowMs) break;
    std::function<void()> fn = std::move(it->second);
    dueById_.erase(it->first.second);
    timers_.erase(it);
    ++ran;
    if (fn) fn();
  }
  return ran;
}

double Timers::nextDue() const { return timers_.empty() ? -1.0 : timers_.begin()->first.first; }

}  // namespace lm
