// Scroll view: range with extra room, timed scroll, momentum with friction, taps reach the rows.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/input/scroll_view.h"
#include "platform/engine/scene/tween.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

using test::EngineRig;
using P = TouchPhase;

// Checks how far the list can scroll, how timed scrolls, drags and throws move it, and which
// touches reach its rows. Tests fill it with rows, play touches and let the rig's clock run.
// scrollY is 0 at the top and goes negative as the content moves up, down to minScrollY. The time
// run between two touches sets the speed of a throw.
struct ScrollFixture : ::testing::Test {
  EngineRig rig;
  // Must stay declared after the rig, since members are initialised in order and this one needs
  // the engine.
  std::shared_ptr<ScrollView> list = ScrollView::create(rig.engine, &rig.engine.sceneLayer(), ScrollOptions{});

  // Rows 106 tall centred 105 apart from y = 100, like the level list.
  void addRows(int n) {
    for (int i = 0; i < n; ++i) newRect(&list->content(), 160, 100 + i * 105, 279, 106, {});
  }
};

TEST_F(ScrollFixture, RangeEndsTwentyUnitsBelowTheLastItem) {
  addRows(25);  // content bottom 100 + 24 * 105 + 53 = 2673
  EXPECT_DOUBLE_EQ(list->minScrollY(), 480 - (2673 + 20));
  struct Case { double asked, got; };
  for (Case c : {Case{50, 0}, Case{-300, -300}, Case{-5000, -2213}}) {
    list->setScrollY(c.asked);
    EXPECT_DOUBLE_EQ(list->scrollY(), c.got);
  }
}

TEST_F(ScrollFixture, ContentThatFitsDoesNotScroll) {
  addRows(2);
  // The content ends at 258, or 278 with the extra room, short of the window's 480. The plain
  // difference would be +202, so the limit is held at 0.
  EXPECT_DOUBLE_EQ(list->minScrollY(), 0);
  rig.touch(P::Began, 160, 400);
  rig.touch(P::Moved, 160, 100);
  EXPECT_DOUBLE_EQ(list->scrollY(), 0);
}

TEST_F(ScrollFixture, ScrollToGetsThereInTheGivenTime) {
  addRows(25);
  list->scrollTo(-315, 500);
  rig.run(250);
  EXPECT_LT(list->scrollY(), 0);
  EXPECT_GT(list->scrollY(), -315);
  rig.run(250);
  EXPECT_NEAR(list->scrollY(), -315, 1e-6);
  rig.run(500);
  EXPECT_NEAR(list->scrollY(), -315, 1e-6);  // stays, no momentum left over
  // A time of 0 lands at once, with no frame run, and the target is still held to the range.
  list->scrollTo(-99999, 0);
  EXPECT_DOUBLE_EQ(list->scrollY(), list->minScrollY());
}

TEST_F(ScrollFixture, AFlickKeepsGoingAndSlowsByTheFrictionPerFrame) {
  addRows(25);
  rig.touch(P::Began, 160, 400);
  rig.run(10);
  rig.touch(P::Moved, 160, 380);
  rig.run(10);
  rig.touch(P::Moved, 160, 360);  // 2 units per ms upwards
  rig.touch(P::Ended, 160, 360);
  EXPECT_DOUBLE_EQ(list->scrollY(), -40);
  // 20 units in 10 ms is 2 units per ms, negative because the content moves up. The release adds
  // no time, so the speed is kept.
  EXPECT_DOUBLE_EQ(list->velocity(), -2);
  const double frame = 1000.0 / 60.0;
  rig.engine.frame(frame);
  // The frame moves by the full speed first, about 33.3 units, and only then applies the friction.
  EXPECT_NEAR(list->scrollY(), -40 - 2 * frame, 1e-9);
  EXPECT_NEAR(list->velocity(), -2 * 0.93, 1e-9);
  rig.run(3000);
  // Exactly 0, which friction alone would not reach: a slow enough throw is ended outright, hence
  // the wider tolerance below.
  EXPECT_EQ(list->velocity(), 0);
  // The throw covers about v * frame / (1 - friction) in all.
  EXPECT_NEAR(list->scrollY(), -40 - 2 * frame / (1 - 0.93), 1.0);
}

TEST_F(ScrollFixture, AFingerHeldStillBeforeLiftingThrowsNothing) {
  addRows(25);
  rig.touch(P::Began, 160, 400);
  rig.run(10);
  rig.touch(P::Moved, 160, 380);
  // The last move was at 2 units per ms, but the wait before the release discards that speed.
  rig.run(200);
  rig.touch(P::Ended, 160, 380);
  rig.run(500);
  EXPECT_DOUBLE_EQ(list->scrollY(), -20);
}

TEST_F(ScrollFixture, MomentumStopsAtTheTop) {
  addRows(25);
  list->setScrollY(-30);
  rig.touch(P::Began, 160, 100);
  rig.run(10);
  // The drag leaves the list at -10 with 2 units per ms downwards, so the first frame would
  // overshoot the top; position and speed both end at 0.
  rig.touch(P::Moved, 160, 120);
  rig.touch(P::Ended, 160, 120);
  rig.run(1000);
  EXPECT_DOUBLE_EQ(list->scrollY(), 0);
  EXPECT_EQ(list->velocity(), 0);
}

TEST_F(ScrollFixture, ATapOnARowReachesTheRowAndTheWindowClipsTouches) {
  addRows(25);
  int rowTaps = 0;
  auto row = list->content().children().front();
  row->onTouch = [&](const TouchEvent& ev) { rowTaps += ev.phase == P::Ended; return true; };
  rig.tap(160, 100);
  EXPECT_EQ(rowTaps, 1);
  list->setScrollY(-400);  // row 1 is now above the window
  // The point is on the row's own bounds, as its centre is now at 100 - 400 = -300, but the list's
  // window cuts it off.
  EXPECT_FALSE(rig.engine.touch.isTouchableAt(*row, {160, -300}));
  EXPECT_TRUE(rig.engine.touch.isTouchableAt(*list->content().children()[4], {160, 100 + 4 * 105 - 400}));
}

TEST_F(ScrollFixture, TheFrameListenerGoesAwayWithTheView) {
  std::size_t before = rig.engine.frames.count();
  list->removeSelf();
  list.reset();
  // The count is read after some frames have run, by which time the view's listener must be gone.
  rig.run(50);
  EXPECT_EQ(rig.engine.frames.count(), before - 1);
}

TEST_F(ScrollFixture, ADragCancelsATimedScroll) {
  addRows(25);
  list->scrollTo(-500, 500);
  rig.run(100);
  double at = list->scrollY();
  // The press alone stops the scroll, without a move; otherwise the 400 ms left would carry it on
  // to -500.
  rig.touch(P::Began, 160, 300);
  rig.run(400);
  EXPECT_DOUBLE_EQ(list->scrollY(), at);
  rig.touch(P::Ended, 160, 300);
}

}  // namespace
}  // namespace lm
