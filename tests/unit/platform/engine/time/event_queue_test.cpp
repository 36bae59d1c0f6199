// Tests of the event queue: posts from another thread, and one round at a time.
#include "platform/engine/time/event_queue.h"

#include <gtest/gtest.h>

#include <thread>

namespace lm {
namespace {

TEST(EventQueue, RunsOnlyWhatWasQueuedBeforeTheRound) {
  EventQueue q;
  int ran = 0;
  q.post([&] {
    ++ran;
    q.post([&] { ++ran; });
  });
  EXPECT_EQ(q.runPending(), 1u);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(q.empty());
  EXPECT_EQ(q.runPending(), 1u);
  EXPECT_EQ(ran, 2);
  EXPECT_TRUE(q.empty());
}

TEST(EventQueue, WakesForAPostFromAWorker) {
  EventQueue q;
  EXPECT_FALSE(q.waitFor(1));
  int answer = 0;
  std::thread worker([&] { q.post([&] { answer = 42; }); });
  EXPECT_TRUE(q.waitFor(10000));
  worker.join();
  q.runPending();
  EXPECT_EQ(answer, 42);
}

}  // namespace
}  // namespace lm
