// Shared controls: press-to-activate rules, drag hand-off to the list, touch-anywhere, alert filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/controls.h"
#include "platform/engine/input/scroll_view.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

using test::EngineRig;
using P = TouchPhase;

// Drives the press control, the touch-anywhere cover and the alert button filter with simulated
// touches and checks what they did. The press tests play steps through the rig at a button and
// compare a log that its sound and action callbacks append to. A screen listener collects the
// events no control claimed, so an empty list there means the control took them. The hand-off
// tests put the same kind of control on a row of a scroll list, to show when a drag stops
// belonging to the row.
struct Step { P phase; double x, y; };
// The log is compared as a whole, so the sound must come before the action and each must run
// exactly once.
const std::vector<std::string> kActed{"sound", "action"}, kNothing{};

struct PressFixture : ::testing::Test {
  EngineRig rig;
  std::vector<std::string> log;
  std::vector<std::string> unhandled;
  std::shared_ptr<ImageObject> button;  // 100 x 40 around (160, 240): x 110..210, y 220..260

  void SetUp() override {
    button = newImage(&rig.engine.sceneLayer(), "images/play.png", 100, 40, 160, 240);
    rig.engine.touch.addScreenListener([this](const TouchEvent& ev) {
      unhandled.push_back(touchPhaseName(ev.phase));
      return true;
    });
  }
  PressOptions options(double pressScale = 0.95) {
    PressOptions o;
    o.pressScale = pressScale;
    o.sound = [this] { log.push_back("sound"); };
    o.action = [this] { log.push_back("action"); };
    return o;
  }
  void play(const std::vector<Step>& steps) {
    for (const Step& s : steps) rig.touch(s.phase, s.x, s.y);
  }
};

TEST_F(PressFixture, ActsOnlyOnAReleaseInsideAfterItsSound) {
  // The 0.95 press scale takes 2.5 units off each side: a press at x = 111 is in that margin.
  struct Case { const char* name; std::vector<Step> steps; bool acts; };
  // At 0.95 the button spans x 112.5..207.5, so a release at 111 misses it. A move at 111 first
  // counts as leaving and restores the full 110..210, and then the same release is inside. The
  // edge case works likewise: the move to (210, 260) restores the size, and the release on the
  // full-size border counts as inside.
  const std::vector<Case> cases = {
      {"tap", {{P::Began, 160, 240}, {P::Ended, 160, 240}}, true},
      {"slide off and back, release inside",
       {{P::Began, 160, 240}, {P::Moved, 300, 240}, {P::Moved, 160, 240}, {P::Ended, 160, 240}}, true},
      {"slide off, release outside", {{P::Began, 160, 240}, {P::Moved, 300, 240}, {P::Ended, 300, 240}}, false},
      {"cancelled", {{P::Began, 160, 240}, {P::Cancelled, 160, 240}}, false},
      {"margin tap judged on the shrunken bounds", {{P::Began, 111, 240}, {P::Ended, 111, 240}}, false},
      {"margin tap with a move first", {{P::Began, 111, 240}, {P::Moved, 111, 240}, {P::Ended, 111, 240}}, true},
      {"release on the exact edge", {{P::Began, 160, 240}, {P::Moved, 210, 260}, {P::Ended, 210, 260}}, true},
  };
  // One control serves the whole table, so state left over from one case would show up in the
  // next.
  makePressControl(rig.engine, button, options());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    play(c.steps);
    EXPECT_EQ(log, c.acts ? kActed : kNothing);
    EXPECT_DOUBLE_EQ(button->xScale, 1);
    EXPECT_DOUBLE_EQ(button->yScale, 1);
    // The focus has to be given up on a cancel as well as on a release, or the next touch would
    // still go to this button.
    EXPECT_EQ(rig.engine.touch.focus(0), nullptr);
  }
  EXPECT_TRUE(unhandled.empty());  // every event was reported handled
}

TEST_F(PressFixture, ShrinksOnPressAndLeavingOnlyRestoresTheLook) {
  makePressControl(rig.engine, button, options(0.9));
  rig.touch(P::Began, 160, 240);
  EXPECT_DOUBLE_EQ(button->xScale, 0.9);
  EXPECT_EQ(rig.engine.touch.focus(0), button.get());
  rig.touch(P::Moved, 170, 245);  // still inside: stays shrunk
  EXPECT_DOUBLE_EQ(button->xScale, 0.9);
  rig.touch(P::Moved, 10, 10);  // focus keeps the touch although the finger is off the control
  EXPECT_DOUBLE_EQ(button->xScale, 1);
  // Coming back inside does not shrink the button again, though a release here would still act.
  rig.touch(P::Moved, 160, 240);
  EXPECT_DOUBLE_EQ(button->xScale, 1);
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(PressFixture, RestScaleIsWhereAPlacedTileReturns) {
  PressOptions o = options(0.9);
  // The press scale is absolute, not a factor on the rest scale: a press gives 0.9, not 0.7 * 0.9
  // = 0.63. Leaving then returns to this 0.7 instead of 1.
  o.restScale = [] { return 0.7; };
  button->setScale(0.7);
  makePressControl(rig.engine, button, o);
  rig.touch(P::Began, 160, 240);
  EXPECT_DOUBLE_EQ(button->xScale, 0.9);
  rig.touch(P::Moved, 300, 240);
  EXPECT_DOUBLE_EQ(button->xScale, 0.7);
  rig.touch(P::Ended, 300, 240);
  EXPECT_DOUBLE_EQ(button->yScale, 0.7);
  EXPECT_TRUE(log.empty());
}

TEST_F(PressFixture, DisabledControlDoesNotRespondAtAll) {
  PressOptions o = options();
  o.enabled = [] { return false; };
  makePressControl(rig.engine, button, o);
  rig.tap(160, 240);
  EXPECT_TRUE(log.empty());
  EXPECT_DOUBLE_EQ(button->xScale, 1);
  // A disabled control leaves both events of the tap unclaimed, so they go on to the screen
  // listener.
  EXPECT_EQ(unhandled, (std::vector<std::string>{"began", "ended"}));  // not claimed
}

// The control acts only on a touch it saw begin; a finger dragged onto it from elsewhere never
// presses it.
TEST_F(PressFixture, AReleaseOfATouchThatBeganElsewhereDoesNothing) {
  makePressControl(rig.engine, button, options());
  rig.touch(P::Began, 10, 10);
  rig.touch(P::Moved, 160, 240);
  rig.touch(P::Ended, 160, 240);
  EXPECT_TRUE(log.empty());
}

struct HandOffFixture : PressFixture {
  std::shared_ptr<ScrollView> list;
  std::shared_ptr<ImageObject> row;  // 279 x 106 around (160, 100) in the list

  void SetUp() override {
    PressFixture::SetUp();
    list = ScrollView::create(rig.engine, &rig.engine.sceneLayer(), ScrollOptions{});
    for (int n = 1; n <= 25; ++n) {
      // 25 rows reach far past the window's bottom, so the list has room to scroll when a drag is
      // handed to it.
      auto r = newImage(&list->content(), "images/level_openbutton.png", 279, 106, 160, 100 + (n - 1) * 105);
      if (n == 1) row = r;
    }
    PressOptions o = options();
    // A plain pointer goes into the options; the fixture's own shared_ptr keeps the list alive
    // while the row can use it.
    o.scrollView = list.get();
    makePressControl(rig.engine, row, o);
  }
};

TEST_F(HandOffFixture, MoreThanFiveUnitsAlongEitherAxisHandsTheTouchToTheList) {
  struct Case { double dx, dy; bool handsOff; };
  // The limit is strict and each axis is judged alone: (-5, 5) is about 7.07 units of travel, yet
  // the row keeps the touch, while 5.5 along one axis gives it up.
  const Case cases[] = {{5, 0, false}, {0, -5, false}, {-5, 5, false}, {5.5, 0, true}, {0, -5.5, true}, {-5.5, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
    log.clear();
    list->setScrollY(0);
    rig.touch(P::Began, 160, 100);
    rig.touch(P::Moved, 160 + c.dx, 100 + c.dy);
    EXPECT_DOUBLE_EQ(row->xScale, c.handsOff ? 1 : 0.95);
    // The cast gives both branches of the conditional a common pointer type.
    EXPECT_EQ(rig.engine.touch.focus(0), c.handsOff ? static_cast<DisplayObject*>(list.get()) : row.get());
    rig.touch(P::Ended, 160 + c.dx, 100 + c.dy);
    EXPECT_EQ(log, c.handsOff ? kNothing : kActed);
  }
}

TEST_F(HandOffFixture, AfterTheHandOffTheListFollowsTheFingerFromThatPoint) {
  rig.touch(P::Began, 160, 100);
  rig.touch(P::Moved, 160, 94);  // hand-off: the list starts its drag here, with no jump
  EXPECT_DOUBLE_EQ(list->scrollY(), 0);
  rig.touch(P::Moved, 160, 40);
  // Counted from the hand-off point: 40 - 94 = -54. Counting from the first touch at 100 would
  // give -60.
  EXPECT_DOUBLE_EQ(list->scrollY(), -54);
  rig.touch(P::Moved, 160, 100);  // back over the row: the row gets nothing more
  rig.touch(P::Ended, 160, 100);
  EXPECT_DOUBLE_EQ(row->xScale, 1);
  EXPECT_TRUE(log.empty());
}

TEST(TouchAnywhere, ActsOnEveryReleaseAndHandlesEverything) {
  EngineRig rig;
  auto cover = newRect(&rig.engine.sceneLayer(), 160, 240, 320, 480, {});
  int releases = 0;
  makeTouchAnywhere(rig.engine.touch, *cover, [&] { ++releases; });
  // These go straight to the handler, past hit testing and focus. It claims each phase, even a
  // move with no press before it, but counts none of them as a release.
  for (P phase : {P::Began, P::Moved, P::Cancelled}) {
    TouchEvent ev;
    ev.phase = phase;
    EXPECT_TRUE(cover->onTouch(ev));
  }
  EXPECT_EQ(releases, 0);
  rig.touch(P::Began, 5, 5);
  rig.touch(P::Moved, 300, 400);
  // The release is far from where the touch began, and it still counts: there is no travel limit
  // here.
  rig.touch(P::Ended, 300, 400);
  EXPECT_EQ(releases, 1);
  EXPECT_DOUBLE_EQ(cover->xScale, 1);
  EXPECT_EQ(rig.engine.touch.focus(0), nullptr);
}

TEST(TouchAnywhere, TakesTouchesInTheBandsBesideTheContentAreaWhateverItsSize) {
  // A window or a page of another shape than the game leaves bands around the 320 x 480 content
  // area; a touch there is one "anywhere" too, before anything else hears it.
  EngineRig rig;
  // Covers only x 110..210, y 190..290, so all the points tapped below miss it, including (10,
  // 10), which lies within the content area.
  auto small = newRect(&rig.engine.sceneLayer(), 160, 240, 100, 100, {});
  int releases = 0, unhandled = 0;
  makeTouchAnywhere(rig.engine.touch, *small, [&] { ++releases; });
  rig.engine.touch.addScreenListener([&](const TouchEvent&) { ++unhandled; return true; });
  const Point bands[] = {{160, -40}, {160, 530}, {-60, 240}, {390, 10}, {-1000, 5000}, {10, 10}};
  for (Point p : bands) rig.tap(p.x, p.y);
  EXPECT_EQ(releases, 6);
  EXPECT_EQ(unhandled, 0);
  // The parent's hold and then the test's own are dropped, so that the object is really gone
  // before the next tap.
  small->removeSelf();
  small.reset();
  rig.tap(160, -40);  // gone with its object
  EXPECT_EQ(releases, 6);
  // One tap is two events, began and ended, and both now reach the listener.
  EXPECT_EQ(unhandled, 2);
}

TEST(OnButton, PassesTheIndexOfAPressAndIgnoresAnyOtherEnd) {
  std::vector<int> got;
  // The handler takes a pressed flag and an index; with the flag false the callback is not run,
  // whatever the index says.
  AlertHandler h = onButton([&](int i) { got.push_back(i); });
  h({true, 2});
  h({false, 0});
  h({true, 1});
  EXPECT_EQ(got, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace lm
