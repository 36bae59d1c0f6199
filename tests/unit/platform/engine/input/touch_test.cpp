// Touch dispatch: hit-test order, what takes part, masks, focus, screen listeners; key dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/touch.h"

namespace lm {
namespace {

// Builds a small display tree and checks which objects a TouchDispatcher offers a touch to, in
// what order, and when focus or screen listeners change that. Squares stand in the tree under
// `root`; their handlers write to the shared `log`, which the tests compare as one sequence.
// `send` runs a full dispatch, while `ids` only asks for the hit list and calls no handler. `root`
// is declared before `touch` because the dispatcher is constructed from it. The last test covers
// key handlers by themselves, without the fixture.
struct TouchFixture : ::testing::Test {
  std::shared_ptr<Group> root = newGroup(nullptr);
  TouchDispatcher touch{*root};
  std::vector<std::string> log;

  // A 100 x 100 square centred at (x, y) that logs "<id>:<phase>" and answers `handles`.
  std::shared_ptr<RectObject> square(Group* parent, const std::string& id, double x, double y, bool handles = true) {
    auto r = newRect(parent, x, y, 100, 100, {});
    r->id = id;
    // `id` and `handles` are copied into the handler, since it runs long after this call has
    // returned.
    r->onTouch = [this, id, handles](const TouchEvent& ev) {
      log.push_back(id + ":" + touchPhaseName(ev.phase));
      return handles;
    };
    return r;
  }
  // The start position is left unset here, so a handler that sees one got it from the dispatcher.
  // The default touch id 0 is the one the focus tests pass to `setFocus`.
  void send(TouchPhase phase, double x, double y, int touchId = 0) {
    TouchEvent ev;
    ev.phase = phase;
    ev.x = x;
    ev.y = y;
    ev.touchId = touchId;
    touch.dispatch(ev);
  }
  std::vector<std::string> ids(Point p) const {
    std::vector<std::string> out;
    for (DisplayObject* o : touch.hitTest(p)) out.push_back(o->id);
    return out;
  }
};

TEST_F(TouchFixture, TopmostFirstLaterSiblingsAndChildrenAboveTheirGroup) {
  square(root.get(), "below", 50, 50);
  auto g = newGroup(root.get());
  g->id = "group";
  // A group is listed only if it has a handler of its own. In the next test the groups have none,
  // and a hit there gives one entry, the square.
  g->onTouch = [](const TouchEvent&) { return true; };
  square(g.get(), "a", 50, 50);
  square(g.get(), "b", 60, 60);
  EXPECT_EQ(ids({55, 55}), (std::vector<std::string>{"b", "a", "group", "below"}));
  // "a" and "below" end at 100, while "b" spans 10 to 110 and stretches the group with it.
  EXPECT_EQ(ids({105, 105}), (std::vector<std::string>{"b", "group"}));  // group bounds reach b's corner
}

TEST_F(TouchFixture, HiddenAndTransparentObjectsAreSkippedUnlessHitTestable) {
  struct Case { const char* name; bool visible; double alpha; bool hitTestable; bool onParent; bool hit; };
  const Case cases[] = {
      {"shown", true, 1, false, false, true},
      {"invisible", false, 1, false, false, false},
      {"alpha 0", true, 0, false, false, false},
      {"invisible but hit-testable", false, 1, true, false, true},
      {"alpha 0 but hit-testable", true, 0, true, false, true},
      {"hidden parent", false, 1, false, true, false},
      {"hidden parent that is hit-testable", false, 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Squares of earlier cases would otherwise still be hit and raise the count.
    root->clear();
    auto g = newGroup(root.get());
    auto sq = square(g.get(), "sq", 50, 50);
    // The cast gives both branches one common type. For the parent cases the flags go on the group
    // alone, so the result shows how they carry down to an untouched square.
    DisplayObject& target = c.onParent ? static_cast<DisplayObject&>(*g) : *sq;
    target.isVisible = c.visible;
    target.alpha = c.alpha;
    target.isHitTestable = c.hitTestable;
    EXPECT_EQ(ids({50, 50}).size(), c.hit ? 1u : 0u);
  }
}

TEST_F(TouchFixture, MasksClipTouchesInTheGroupsCoordinates) {
  auto g = newGroup(root.get());
  g->x = 100;
  g->setScale(2);
  g->mask = Mask{"m.png", 20, 20, 0, 0, 1, 1};  // content x and y from 80 to 120 around (100, 0)
  // Half of 100 is 50 group units, doubled by the scale, so the square spans x from 0 to 200 and y
  // from -100 to 100. Only the mask can turn away (130, 10).
  auto sq = square(g.get(), "clipped", 0, 0);
  EXPECT_EQ(ids({110, 10}).size(), 1u);
  EXPECT_TRUE(ids({130, 10}).empty());  // inside the square, outside the window
  EXPECT_TRUE(touch.isTouchableAt(*sq, {110, 10}));
  EXPECT_FALSE(touch.isTouchableAt(*sq, {130, 10}));
}

TEST_F(TouchFixture, FirstHandlerWinsThenScreenListenersNewestFirst) {
  square(root.get(), "passes", 50, 50, false);
  touch.addScreenListener([this](const TouchEvent&) { log.push_back("old"); return true; });
  // Returning false passes the event on to the older listener; returning true, as "old" does, ends
  // it.
  touch.addScreenListener([this](const TouchEvent&) { log.push_back("new"); return false; });
  send(TouchPhase::Began, 50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"passes:began", "new", "old"}));

  log.clear();
  // Added last, so it lies on top. Its true keeps the event from "passes" and from both listeners.
  square(root.get(), "handles", 50, 50);
  send(TouchPhase::Began, 50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"handles:began"}));
}

TEST_F(TouchFixture, FocusTakesEveryLaterEventAndADestroyedFocusDropsThem) {
  auto below = square(root.get(), "below", 50, 50);
  auto holder = square(root.get(), "holder", 300, 300);
  std::vector<Point> starts;
  holder->onTouch = [&](const TouchEvent& ev) {
    log.push_back("holder:" + std::string(touchPhaseName(ev.phase)));
    starts.push_back({ev.xStart, ev.yStart});
    return true;
  };
  send(TouchPhase::Began, 300, 300);
  // Focus is set only after the began event, which reached the holder by an ordinary hit test.
  touch.setFocus(holder.get(), 0);
  send(TouchPhase::Moved, 50, 50);  // over "below", still goes to the holder
  EXPECT_EQ(log, (std::vector<std::string>{"holder:began", "holder:moved"}));
  EXPECT_DOUBLE_EQ(starts.back().x, 300);  // filled from the began event

  // The tree and the local pointer both own the holder, so both must let go before it is really
  // destroyed.
  holder->removeSelf();
  holder.reset();
  EXPECT_EQ(touch.focus(0), nullptr);
  send(TouchPhase::Ended, 50, 50);
  EXPECT_EQ(log.size(), 2u);  // dropped: not handed to what lies beneath

  send(TouchPhase::Began, 50, 50);  // the ended touch left no focus behind
  EXPECT_EQ(log.back(), "below:began");
}

TEST_F(TouchFixture, ABeganWhileTheTouchIsHeldCancelsItForTheHolder) {
  auto holder = square(root.get(), "holder", 50, 50);
  auto other = square(root.get(), "other", 300, 300);
  send(TouchPhase::Began, 50, 50);
  touch.setFocus(holder.get(), 0);
  // Same touch id 0 as before. The holder first gets a cancelled event, then the new press is
  // hit-tested afresh and reaches "other".
  send(TouchPhase::Began, 300, 300);  // the end of the first press was lost
  EXPECT_EQ(log, (std::vector<std::string>{"holder:began", "holder:cancelled", "other:began"}));
  EXPECT_EQ(touch.focus(0), nullptr);
}

TEST_F(TouchFixture, ATouchWithNoBeganIsIgnored) {
  square(root.get(), "sq", 50, 50);
  // The square lies right under the point, so an empty log means the events were dropped, not that
  // they missed.
  send(TouchPhase::Moved, 50, 50);
  send(TouchPhase::Ended, 50, 50);
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchFixture, AHandlerMayDestroyTheTreeBeingWalked) {
  auto g = newGroup(root.get());
  auto lower = square(g.get(), "lower", 50, 50);
  auto upper = newRect(g.get(), 50, 50, 100, 100, {});
  // Captures by reference so that it can drop every owner outside the dispatcher, including that
  // of the object whose handler is running. It returns false so that the walk must go on to
  // "lower", which by then has left the tree.
  upper->onTouch = [&](const TouchEvent&) {
    root->clear();
    g.reset();
    lower.reset();
    upper.reset();
    return false;
  };
  send(TouchPhase::Began, 50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"lower:began"}));  // still alive for this event
}

TEST_F(TouchFixture, TouchableOnlyWhereNothingTouchableCoversIt) {
  auto row = newGroup(root.get());
  row->onTouch = [](const TouchEvent&) { return true; };
  auto part = newRect(row.get(), 50, 50, 100, 100, {});  // no handler of its own
  // The part spans x from 0 to 100 and the cover 80 to 180, so x = 90 lies under both and x = 20
  // under the part alone.
  auto cover = square(root.get(), "cover", 130, 50);
  EXPECT_TRUE(touch.isTouchableAt(*row, {20, 50}));
  EXPECT_TRUE(touch.isTouchableAt(*part, {20, 50}));  // its group acts for it
  EXPECT_FALSE(touch.isTouchableAt(*row, {90, 50}));  // under the cover
  cover->isVisible = false;
  EXPECT_TRUE(touch.isTouchableAt(*row, {90, 50}));
  row->alpha = 0;
  EXPECT_FALSE(touch.isTouchableAt(*row, {20, 50}));
  // Far outside the row's bounds, which end at 100.
  EXPECT_FALSE(touch.isTouchableAt(*row, {500, 50}));
}

TEST(KeyDispatch, NewestFirstAndTheFirstTrueConsumes) {
  KeyDispatcher keys;
  std::vector<int> seen;
  keys.add([&](const KeyEvent&) { seen.push_back(1); return true; });
  auto id = keys.add([&](const KeyEvent&) { seen.push_back(2); return false; });
  // Consumes only "back". For "a" it returns false, so the event passes the removed second handler
  // and ends at the first, giving 3 then 1.
  keys.add([&](const KeyEvent& ev) { seen.push_back(3); return ev.name == "back"; });
  EXPECT_TRUE(keys.dispatch({"back", true}));
  EXPECT_EQ(seen, (std::vector<int>{3}));
  seen.clear();
  keys.remove(id);
  EXPECT_TRUE(keys.dispatch({"a", true}));
  EXPECT_EQ(seen, (std::vector<int>{3, 1}));
  KeyDispatcher none;
  EXPECT_FALSE(none.dispatch({"back", true}));
}

}  // namespace
}  // namespace lm
