// Tests of one-shot timers: due order, timers started and cancelled from inside callbacks.
#include "platform/engine/time/timers.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

TEST(Timers, RunInDueOrderThenCreationOrder) {
  Timers timers;
  std::string order;
  timers.after(0, 30, [&] { order += "c"; });
  timers.after(0, 10, [&] { order += "a"; });
  timers.after(0, 10, [&] { order += "b"; });
  timers.after(0, 50, [&] { order += "late"; });
  EXPECT_DOUBLE_EQ(timers.nextDue(), 10);
  timers.runDue(9.9);
  EXPECT_EQ(order, "");
  timers.runDue(30);  // due at exactly now runs
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(timers.pending(), 1u);
  EXPECT_DOUBLE_EQ(timers.nextDue(), 50);
  timers.runDue(100);
  EXPECT_EQ(order, "abclate");
  EXPECT_LT(timers.nextDue(), 0);
}

TEST(Timers, NestedTimersThatAreDueRunInTheSameCall) {
  Timers timers;
  std::string order;
  double now = 100;
  timers.after(0, 100, [&] {
    order += "outer ";
    timers.after(now, 0, [&] { order += "zero "; });
    timers.after(now, -5, [&] { order += "negative "; });  // taken as no delay
    timers.after(now, 1, [&] { order += "later "; });
  });
  timers.after(0, 100, [&] { order += "sibling "; });
  timers.runDue(now);
  // The sibling was created first, so it runs before the timers the first callback started.
  EXPECT_EQ(order, "outer sibling zero negative ");
  EXPECT_EQ(timers.pending(), 1u);
}

TEST(Timers, CancelFromInsideACallback) {
  Timers timers;
  std::string order;
  Timers::Id second = 0, self = 0;
  self = timers.after(0, 10, [&] {
    order += "first ";
    timers.cancel(second);
    timers.cancel(self);  // already running: harmless
  });
  second = timers.after(0, 10, [&] { order += "second "; });
  timers.after(0, 10, [&] { order += "third "; });
  timers.runDue(10);
  EXPECT_EQ(order, "first third ");
  EXPECT_EQ(timers.pending(), 0u);
  timers.cancel(12345);  // unknown id: harmless
}

}  // namespace
}  // namespace lm
