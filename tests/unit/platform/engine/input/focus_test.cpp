// Keyboard focus and hover: the order keys walk, what Enter, Space and Escape press, when the ring
// shows, the list scrolling a focused row into sight, the wheel, and the alert's Enter button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/controls.h"
#include "platform/engine/input/focus.h"
#include "platform/engine/input/scroll_view.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

using test::EngineRig;

// A screen like the main menu: a back arrow top left, two buttons side by side, one below.
struct FocusFixture : ::testing::Test {
  EngineRig rig;
  std::vector<std::string> pressed;
  bool playEnabled = true;

  std::shared_ptr<ImageObject> control(const std::string& id, double x, double y, double w = 80, double h = 40) {
    auto img = newImage(&rig.engine.sceneLayer(), "images/x.png", w, h, x, y);
    img->id = id;
    PressOptions o;
    o.action = [this, id] { pressed.push_back(id); };
    if (id == "play") o.enabled = [this] { return playEnabled; };
    makePressControl(rig.engine, img, std::move(o));
    return img;
  }
  void SetUp() override {
    control("back", 30, 20, 50, 24);
    control("help", 220, 200);
    control("play", 100, 200);
    control("options", 160, 300);
  }
  void key(const std::string& name) {
    rig.engine.keyInput({name, true});
    rig.engine.keyInput({name, false});
    rig.run(20);
  }
  std::string focused() const {
    const DisplayObject* f = rig.engine.focus.focused();
    return f ? f->id : "";
  }
};

TEST_F(FocusFixture, KeysWalkTheControlsAndTheRingShowsOnlyOnceAKeyMovedIt) {
  EXPECT_FALSE(rig.engine.focus.ringShown());
  key("enter");  // nothing focused yet: Enter presses nothing
  EXPECT_TRUE(pressed.empty());
  struct Step {
    const char* key;
    const char* focused;
  };
  // Reading order: back, play, help, options; the first move passes over the back arrow.
  const Step steps[] = {{"tab", "play"},     {"tab", "help"},   {"tab", "options"}, {"tab", "back"},
                        {"tab", "play"},     {"backtab", "back"}, {"backtab", "options"}, {"up", "play"},
                        {"right", "help"},   {"right", "help"}, {"left", "play"},   {"down", "options"}};
  for (const Step& s : steps) {
    key(s.key);
    EXPECT_EQ(focused(), s.focused) << "after " << s.key;
    EXPECT_TRUE(rig.engine.focus.ringShown());
  }
  key("space");
  key("up");
  key("enter");
  EXPECT_EQ(pressed, (std::vector<std::string>{"options", "play"}));
}

TEST_F(FocusFixture, RingSurroundsItsControlAndGoesAtATouch) {
  key("tab");
  Rect ring = rig.engine.focus.layer()->contentBounds();
  Rect play{60, 180, 140, 220};
  EXPECT_LT(ring.left, play.left);
  EXPECT_GT(ring.right, play.right);
  EXPECT_LT(ring.top, play.top);
  EXPECT_GT(ring.bottom, play.bottom);
  EXPECT_LT(ring.left, play.left - 4);  // clear of the control, not on its edge

  rig.tap(5, 470);  // a touch somewhere: the player has gone back to the pointer
  rig.run(20);
  EXPECT_FALSE(rig.engine.focus.ringShown());
  key("enter");
  EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusFixture, EscapePressesTheBackArrowOnItsRelease) {
  rig.engine.keyInput({"back", true});
  EXPECT_TRUE(pressed.empty());
  rig.engine.keyInput({"back", false});
  EXPECT_EQ(pressed, (std::vector<std::string>{"back"}));
  EXPECT_FALSE(rig.engine.focus.ringShown());  // no ring for that
}

TEST_F(FocusFixture, TheGamesOwnKeyListenersComeFirst) {
  rig.engine.keys.add([](const KeyEvent& ev) { return ev.name == "back" || ev.name == "tab"; });
  key("tab");
  key("back");
  EXPECT_FALSE(rig.engine.focus.ringShown());
  EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusFixture, DisabledControlsArePassedOver) {
  playEnabled = false;
  key("tab");
  EXPECT_EQ(focused(), "help");
  key("enter");
  EXPECT_EQ(pressed, (std::vector<std::string>{"help"}));
}

TEST_F(FocusFixture, AnAlertTakesTheKeysAndShowsItsEnterButtonOnlyForKeyboardPlayers) {
  rig.engine.alerts.show("Plain", "", {"One", "Two"});
  EXPECT_FALSE(rig.engine.alerts.keyboardUsed());  // a pointer player: no highlight
  rig.engine.alerts.press(2);
  rig.run(20);
  key("tab");
  EXPECT_EQ(focused(), "play");
  rig.engine.alerts.show("Keyed", "", {"One", "Two"});
  EXPECT_TRUE(rig.engine.alerts.keyboardUsed());
  EXPECT_EQ(rig.engine.alerts.focusedButton(), 1);
  key("tab");  // the alert's highlight moves, not the screen's focus
  EXPECT_EQ(rig.engine.alerts.focusedButton(), 2);
  key("enter");
  EXPECT_FALSE(rig.engine.alerts.active());
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(focused(), "play");
}

TEST_F(FocusFixture, OnADesktopEveryAlertShowsItsEnterButton) {
  rig.engine.keyboardAtHand = true;
  rig.engine.alerts.show("Plain", "", {"One", "Two"});
  EXPECT_TRUE(rig.engine.alerts.keyboardUsed());
  EXPECT_EQ(rig.engine.alerts.focusedButton(), 1);
  EXPECT_FALSE(rig.engine.focus.ringShown());  // the screen's ring still waits for a key
  key("enter");
  EXPECT_FALSE(rig.engine.alerts.active());
}

TEST_F(FocusFixture, TheRingMovesToTheNextScreensFirstControl) {
  key("tab");
  rig.engine.sceneLayer().clear();  // the screen is left
  control("row:1", 160, 100);
  rig.run(20);
  EXPECT_EQ(focused(), "row:1");
  EXPECT_TRUE(rig.engine.focus.ringShown());
}

TEST_F(FocusFixture, TheFirstTabOnTheNextScreenLandsOnItsFirstControl) {
  key("tab");
  key("enter");  // "play" takes the player on
  rig.engine.sceneLayer().clear();
  control("row:1", 160, 100);
  control("row:2", 160, 200);
  rig.run(20);
  EXPECT_EQ(focused(), "row:1");  // shown there at once
  key("tab");
  EXPECT_EQ(focused(), "row:1") << "the first Tab passed the first row";
  key("tab");
  EXPECT_EQ(focused(), "row:2");
  key("up");  // arrows and later Tabs move from where the ring is
  EXPECT_EQ(focused(), "row:1");
}

TEST_F(FocusFixture, EnterPressesTheScreensDefaultUntilAKeyFocusesAnother) {
  auto play = std::static_pointer_cast<ImageObject>(rig.engine.sceneLayer().children()[2]);
  ASSERT_EQ(play->id, "play");
  rig.engine.focus.setDefault(play);
  key("enter");
  EXPECT_EQ(pressed, (std::vector<std::string>{"play"}));
  EXPECT_FALSE(rig.engine.focus.ringShown());  // pressed without a ring
  key("tab");
  key("tab");
  key("space");
  EXPECT_EQ(pressed, (std::vector<std::string>{"play", "help"}));
  playEnabled = false;  // a default that cannot be pressed now is not
  rig.tap(5, 470);
  key("enter");
  EXPECT_EQ(pressed, (std::vector<std::string>{"play", "help"}));
}

TEST_F(FocusFixture, HoverFindsTheControlUnderThePointer) {
  EXPECT_TRUE(rig.engine.pointerAt(Point{100, 200}));
  EXPECT_FALSE(rig.engine.pointerAt(Point{300, 450}));
  EXPECT_FALSE(rig.engine.pointerAt(std::nullopt));
  playEnabled = false;
  EXPECT_FALSE(rig.engine.pointerAt(Point{100, 200}));
}

// A list of 20 rows 50 units apart in a window 100..400, like the level menu's.
struct ListFixture : ::testing::Test {
  EngineRig rig;
  std::shared_ptr<ScrollView> list;
  std::vector<int> pressed;
  void SetUp() override {
    ScrollOptions so;
    so.left = 0, so.top = 100, so.width = 320, so.height = 300;
    list = ScrollView::create(rig.engine, &rig.engine.sceneLayer(), so);
    for (int n = 1; n <= 20; ++n) {
      auto row = newImage(nullptr, "images/row.png", 280, 44, 160, 25 + (n - 1) * 50);
      row->id = "row:" + std::to_string(n);
      list->insertContent(row);
      PressOptions o;
      o.scrollView = list.get();
      o.action = [this, n] { pressed.push_back(n); };
      makePressControl(rig.engine, row, std::move(o));
    }
  }
  void key(const std::string& name) {
    rig.engine.keyInput({name, true});
    rig.engine.keyInput({name, false});
  }
};

TEST_F(ListFixture, FocusScrollsRowsIntoSightAndEnterPressesTheRowShown) {
  key("tab");
  for (int i = 0; i < 9; ++i) key("down");
  key("enter");  // at once, before the list has finished sliding
  EXPECT_EQ(pressed, std::vector<int>{10});
  rig.run(300);
  Rect row = rig.engine.focus.focused()->contentBounds();
  EXPECT_GE(row.top, 100);
  EXPECT_LE(row.bottom, 400);
  EXPECT_LT(list->scrollY(), 0);
}

TEST_F(ListFixture, TheWheelScrollsTheListUnderThePointerWithinItsRange) {
  EXPECT_FALSE(rig.engine.wheel({160, 50}, -48));  // above the list: nothing there scrolls
  EXPECT_TRUE(rig.engine.wheel({160, 250}, -48));
  EXPECT_TRUE(rig.engine.wheel({160, 250}, -48));  // a second notch adds to the first
  rig.run(200);
  EXPECT_DOUBLE_EQ(list->scrollY(), -96);
  rig.engine.wheel({160, 250}, 500);
  rig.run(200);
  EXPECT_DOUBLE_EQ(list->scrollY(), 0);
  rig.engine.wheel({160, 250}, -5000);
  rig.run(200);
  EXPECT_DOUBLE_EQ(list->scrollY(), list->minScrollY());
}

TEST(FillBackground, TheArtIsScaledAboutTheCentreToCoverWhatTheWindowShows) {
  EngineRig rig;
  newImage(&rig.engine.backgroundLayer(), "images/background.png", 438, 584, 160, 240);
  Group& bg = rig.engine.backgroundLayer();
  rig.engine.fillBackground({0, 0, 320, 480});  // the art already covers the content area
  EXPECT_DOUBLE_EQ(bg.xScale, 1);
  EXPECT_EQ(bg.contentBounds().left, 160 - 219);
  rig.engine.fillBackground({-400, 0, 720, 480});  // a wide window
  Rect b = bg.contentBounds();
  EXPECT_LE(b.left, -400 + 1e-9);
  EXPECT_GE(b.right, 720 - 1e-9);
  EXPECT_NEAR(b.centre().x, 160, 1e-9);
  EXPECT_NEAR(b.centre().y, 240, 1e-9);
  EXPECT_DOUBLE_EQ(bg.xScale, bg.yScale);  // the art keeps its shape
}

}  // namespace
}  // namespace lm
