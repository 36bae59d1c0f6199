// The event thread's queue. Any thread may post; only the event thread runs what was posted.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace lm {

class EventQueue {
 public:
  void post(std::function<void()> fn);  // thread-safe
  // Runs what is queued now (not what those calls post in turn); returns how many ran.
  std::size_t runPending();
  bool empty() const;
  // Blocks up to timeoutMs for something to be posted; true if the queue is not empty.
  bool waitFor(double timeoutMs);
  // Called on every post, on the posting thread, so a window loop asleep in its toolkit wakes
  // up. It must not touch the queue.
  void setWake(std::function<void()> wake);

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> items_;
  std::function<void()> wake_;
};

}  // namespace lm
