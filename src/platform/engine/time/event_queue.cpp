// The event thread's queue: posts from any thread, runs on the event thread only.
#include "platform/engine/time/event_queue.h"

#include <chrono>

namespace lm {

void EventQueue::post(std::function<void()> fn) {
  if (!fn) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(fn));
  }
  cv_.notify_one();
  std::lock_guard<std::mutex> lock(mutex_);
  if (wake_) wake_();
}

void EventQueue::setWake(std::function<void()> wake) {
  std::lock_guard<std::mutex> lock(mutex_);
  wake_ = std::move(wake);
}

std::size_t EventQueue::runPending() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(items_);
  }
  // Run outside the lock: a callback may post again, and that goes to the next round.
  for (auto& fn : batch) fn();
  return batch.size();
}

bool EventQueue::empty() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return items_.empty();
}

bool EventQueue::waitFor(double timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (timeoutMs < 0) timeoutMs = 0;
  auto wait = std::chrono::duration<double, std::milli>(timeoutMs);
  return cv_.wait_for(lock, wait, [this] { return !items_.empty(); });
}

}  // namespace lm
