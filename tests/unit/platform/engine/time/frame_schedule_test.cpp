// When a window loop steps frames, draws and sleeps: a still screen costs nothing, anything that
// moves gets 60 frames a second for as long as it moves, and a hidden window does no work at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/input/alerts.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/scene/geometry.h"
#include "platform/engine/scene/tween.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/time/frame_schedule.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

// One turn of the window loop as the SDL host runs it, minus SDL: what is due, a frame when one
// is due, a draw when the picture changed.
struct Loop {
  test::EngineRig rig;
  FrameSchedule schedule{rig.engine, 60};
  int frames = 0, draws = 0;
  double lastDt = 0;
  std::vector<double> drawnAt;  // engine clock ms of every draw

  void turn() {
    if (rig.engine.runDue()) schedule.woke();
    double now = rig.engine.clock.elapsedMs();
    if (schedule.frameDue(now)) {
      lastDt = schedule.startFrame(now);
      rig.engine.frame(lastDt);
      rig.engine.runDue();
      ++frames;
    }
    if (schedule.drawDue()) {
      schedule.drawn();
      ++draws;
      drawnAt.push_back(rig.clock.elapsedMs());
    }
  }
  // Lets ms pass the way the loop does: it sleeps as long as the schedule allows (or 1 ms at a
  // time when it may sleep for ever), then takes a turn.
  void run(double ms) {
    double end = rig.clock.elapsedMs() + ms;
    while (rig.clock.elapsedMs() < end) {
      double sleep = schedule.sleepMs(rig.clock.elapsedMs());
      double step = sleep <= 0 ? (sleep < 0 ? end - rig.clock.elapsedMs() : 0.25) : sleep;
      rig.clock.advance(std::min(step, end - rig.clock.elapsedMs()));
      turn();
    }
  }
  void settle() {
    turn();
    run(100);
    frames = draws = 0;
    drawnAt.clear();
  }
};

TEST(FrameSchedule, AStillScreenStepsNoFramesDrawsNothingAndSleepsUntilTheNextTimer) {
  Loop loop;
  newRect(loop.rig.engine.stage.get(), 10, 10, 5, 5, Color{});
  loop.settle();
  loop.run(5000);
  EXPECT_EQ(loop.frames, 0);
  EXPECT_EQ(loop.draws, 0);
  EXPECT_LT(loop.schedule.sleepMs(loop.rig.clock.elapsedMs()), 0) << "nothing to wait for but an event";
  bool fired = false;
  loop.rig.engine.after(700, [&] { fired = true; });
  EXPECT_DOUBLE_EQ(loop.schedule.sleepMs(loop.rig.clock.elapsedMs()), 700);
  loop.run(700);
  EXPECT_TRUE(fired);
  EXPECT_EQ(loop.draws, 0) << "a timer that changes nothing on screen is not drawn";
}

TEST(FrameSchedule, ATweenGetsSixtyFramesASecondWhileItRunsAndNoneAfter) {
  Loop loop;
  auto box = newRect(loop.rig.engine.stage.get(), 0, 0, 5, 5, Color{});
  loop.settle();
  TweenTo to;
  to.x = 100;
  loop.rig.engine.tween(box, to, 500);
  loop.schedule.woke();  // as the tap that started it does
  loop.run(500);
  EXPECT_NEAR(loop.frames, 30, 2);
  EXPECT_NEAR(loop.draws, 30, 2);
  EXPECT_DOUBLE_EQ(box->x, 100);
  loop.frames = loop.draws = 0;
  loop.run(2000);
  EXPECT_LE(loop.frames, 1) << "the frame after the end may still be stepped, then none";
  EXPECT_EQ(loop.draws, 0);
}

TEST(FrameSchedule, FrameCallbacksKeepFramesComingOnlyWhileTheyAskForThem) {
  Loop loop;
  int left = 10;
  loop.rig.engine.frames.add([&](double) { return --left > 0; });
  loop.schedule.woke();
  loop.run(1000);
  EXPECT_EQ(left, 0);
  EXPECT_LE(loop.frames, 11);
  int always = 0;
  loop.rig.engine.frames.add([&](double) { ++always; });  // a callback that says nothing wants every frame
  loop.schedule.woke();
  loop.run(1000);
  EXPECT_NEAR(always, 60, 2);
}

TEST(FrameSchedule, TheFirstFrameAfterARestIsOneFrameLong) {
  Loop loop;
  auto box = newRect(loop.rig.engine.stage.get(), 0, 0, 5, 5, Color{});
  loop.settle();
  loop.run(3000);
  TweenTo to;
  to.x = 160;
  loop.rig.engine.tween(box, to, 160);
  loop.schedule.woke();
  loop.turn();
  EXPECT_NEAR(loop.lastDt, 1000.0 / 60, 1e-9) << "not the three seconds the screen stood still";
  EXPECT_NEAR(box->x, 160 * (1000.0 / 60) / 160, 1e-6);
}

TEST(FrameSchedule, AHiddenWindowDoesNothingAndDrawsOnceWhenShownAgain) {
  Loop loop;
  auto box = newRect(loop.rig.engine.stage.get(), 0, 0, 5, 5, Color{});
  loop.settle();
  loop.schedule.setShown(false);
  TweenTo to;
  to.x = 50;
  loop.rig.engine.tween(box, to, 200);
  box->y = 30;
  loop.schedule.woke();
  loop.run(1000);
  EXPECT_EQ(loop.frames, 0);
  EXPECT_EQ(loop.draws, 0);
  EXPECT_DOUBLE_EQ(box->x, 0) << "tweens wait while the window is hidden";
  loop.schedule.setShown(true);
  loop.run(1000);
  EXPECT_DOUBLE_EQ(box->x, 50);
  EXPECT_GE(loop.draws, 1);
}

TEST(FrameSchedule, AnAlertComingUpOrItsHighlightMovingIsDrawn) {
  Loop loop;
  loop.settle();
  loop.rig.engine.alerts.show("Title", "Message", {"One", "Two"});
  loop.run(100);
  EXPECT_GE(loop.draws, 1);
  loop.draws = 0;
  loop.run(1000);
  EXPECT_EQ(loop.draws, 0);
  loop.rig.engine.alerts.key("right");
  loop.run(100);
  EXPECT_GE(loop.draws, 1);
  loop.draws = 0;
  loop.schedule.exposed();  // the window lost its picture
  loop.turn();
  EXPECT_EQ(loop.draws, 1);
}

// A drag in a window whose present does not wait for the display: a motion event every 2 ms for
// 200 ms, each moving a tile. The burst is drawn once a refresh, and no move waits longer than
// one refresh to be drawn; without a draw interval (vsync paces the presents) every event draws.
TEST(FrameSchedule, AMotionBurstIsDrawnOnceARefreshAndEveryMoveWithinOne) {
  const double refresh = 1000.0 / 60;
  struct Case {
    double interval;
    int draws;  // at most
  };
  for (const Case& c : {Case{refresh, 13}, Case{0, 100}}) {
    SCOPED_TRACE(c.interval);
    Loop loop;
    loop.schedule.setDrawIntervalMs(c.interval);
    auto tile = newRect(loop.rig.engine.stage.get(), 10, 10, 20, 20, Color{});
    loop.settle();
    std::vector<double> movedAt;
    for (int i = 1; i <= 100; ++i) {
      loop.run(2);
      tile->x = 10.0 + i;
      loop.schedule.woke();  // as every input event does
      movedAt.push_back(loop.rig.clock.elapsedMs());
      loop.turn();
    }
    loop.run(100);
    EXPECT_LE(loop.draws, c.draws);
    EXPECT_GE(loop.draws, c.interval > 0 ? 11 : 100);
    for (double m : movedAt) {
      auto drawn = std::lower_bound(loop.drawnAt.begin(), loop.drawnAt.end(), m);
      ASSERT_NE(drawn, loop.drawnAt.end()) << "the move at " << m << " ms is never drawn";
      EXPECT_LE(*drawn - m, c.interval + 1) << "the move at " << m << " ms";
    }
  }
}

TEST(FrameSchedule, ATweenKeepsEveryFrameDrawnUnderADrawInterval) {
  Loop loop;
  loop.schedule.setDrawIntervalMs(1000.0 / 60);
  auto box = newRect(loop.rig.engine.stage.get(), 0, 0, 5, 5, Color{});
  loop.settle();
  TweenTo to;
  to.x = 100;
  loop.rig.engine.tween(box, to, 500);
  loop.schedule.woke();
  loop.run(500);
  EXPECT_NEAR(loop.frames, 30, 2);
  EXPECT_NEAR(loop.draws, loop.frames, 1);
}

}  // namespace
}  // namespace lm
