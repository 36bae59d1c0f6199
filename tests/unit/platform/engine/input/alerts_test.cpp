// Alerts: queueing, answers delivered later through the event queue, layout and taps on it,
// and the engine's routing of touches while an alert is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/controls.h"
#include "platform/engine/input/focus.h"
#include "platform/engine/time/event_queue.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

using P = TouchPhase;

// The fixture runs alerts inside a whole engine, because answers travel through its event queue
// and arrive when runDue() drains it. alerts refers into rig, so rig has to be declared first.
struct AlertFixture : ::testing::Test {
  test::EngineRig rig;
  Alerts& alerts = rig.engine.alerts;
  std::vector<std::string> answers;

  // An answer is noted as "name:2" for the second button, or "name:none" when the alert ended
  // without one. The handler keeps a pointer to the fixture, so it must not run after the test has
  // ended.
  AlertHandler record(const std::string& name) {
    return [this, name](const AlertAnswer& a) {
      answers.push_back(name + (a.buttonPressed ? ":" + std::to_string(a.index) : ":none"));
    };
  }
  // The sink receives an alert event when an alert comes up, not when it is queued, so this list
  // shows the order of appearance.
  std::vector<std::string> shownTitles() const {
    std::vector<std::string> out;
    for (const auto& e : rig.sink.of("alert")) out.push_back(e["title"]);
    return out;
  }
};

// press() closes the alert and brings up the next one at once, but only posts the answer. A
// handler therefore runs later, with the next alert already on screen, and never inside the call
// that caused it.
TEST_F(AlertFixture, QueuedAlertsComeUpOneAfterAnotherAndAnswersArriveLater) {
  alerts.show("First", "one", {"OK", "Cancel"}, record("first"));
  alerts.show("Second", "two", {"A", "B", "C"}, record("second"));
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"First"}));
  EXPECT_EQ(alerts.current()->title, "First");

  // Buttons are counted from 1, so with two buttons 3 is the first number refused, and a refused
  // press leaves the alert up.
  EXPECT_FALSE(alerts.press(3));  // out of range for this alert
  EXPECT_TRUE(alerts.press(2));
  EXPECT_TRUE(answers.empty());  // not inside the press
  EXPECT_EQ(alerts.current()->title, "Second");
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"First", "Second"}));
  rig.engine.runDue();
  EXPECT_EQ(answers, (std::vector<std::string>{"first:2"}));

  // A dismissal still answers the handler, with no button pressed. With no alert left, both
  // dismiss() and press() return false and post nothing.
  EXPECT_TRUE(alerts.dismiss());
  EXPECT_FALSE(alerts.active());
  EXPECT_FALSE(alerts.dismiss());
  EXPECT_FALSE(alerts.press(1));
  rig.engine.runDue();
  EXPECT_EQ(answers, (std::vector<std::string>{"first:2", "second:none"}));
}

TEST_F(AlertFixture, TheAlertEventCarriesTitleMessageAndButtons) {
  alerts.show("Level Locked", "Solve 30 more", {"Use Coins", "Keep Playing"});
  auto ev = rig.sink.of("alert").at(0);
  EXPECT_EQ(ev["message"], "Solve 30 more");
  EXPECT_EQ(ev["buttons"], nlohmann::json({"Use Coins", "Keep Playing"}));
  EXPECT_TRUE(alerts.press(1));  // no handler: nothing to post
  rig.engine.runDue();
}

// The fifth argument of show() names the button that Enter presses. A number outside the alert's
// buttons is brought to the nearest one: with two buttons 5 becomes 2, and 0 becomes 1.
TEST_F(AlertFixture, EnterPressesTheDefaultButtonUntilTheHighlightMoves) {
  struct Case {
    std::vector<std::string> buttons;
    int asked, highlighted;
  };
  const Case cases[] = {{{"Spend", "Keep"}, 2, 2}, {{"OK"}, 1, 1}, {{"One", "Two", "Three"}, 3, 3},
                        {{"One", "Two"}, 5, 2}, {{"One", "Two"}, 0, 1}};
  for (const Case& c : cases) {
    alerts.show("", "", c.buttons, record("a"), c.asked);
    EXPECT_EQ(alerts.focusedButton(), c.highlighted);
    EXPECT_EQ(alerts.current()->defaultButton, c.highlighted);
    alerts.key("enter");
    rig.engine.runDue();
    EXPECT_EQ(answers.back(), "a:" + std::to_string(c.highlighted));
  }
  // The highlight starts on 2 as asked, and left moves it to 1, which is what Enter then presses.
  alerts.show("", "", {"Spend", "Keep"}, record("moved"), 2);
  alerts.key("left");
  alerts.key("enter");
  rig.engine.runDue();
  EXPECT_EQ(answers.back(), "moved:1");  // the player chose the other one
}

// onButton() wraps a handler that just wants a number, so a dismissal has nothing to pass on and
// is dropped. Both answers wait for the single runDue() at the end, and the 2 alone gets through.
TEST_F(AlertFixture, OnButtonIgnoresADismissal) {
  std::vector<int> got;
  alerts.show("T", "m", {"Yes", "No"}, onButton([&](int i) { got.push_back(i); }));
  alerts.dismiss();
  alerts.show("T", "m", {"Yes", "No"}, onButton([&](int i) { got.push_back(i); }));
  alerts.press(2);
  rig.engine.runDue();
  EXPECT_EQ(got, (std::vector<int>{2}));
}

// On the 320 x 480 content the box is 270 wide and centred on (160, 240). Two buttons whose labels
// fit share a row at 135 each; otherwise each button takes a full row of 270.
TEST_F(AlertFixture, LayoutIsCentredWrappedAndButtonsAreTappable) {
  struct Case { std::vector<std::string> buttons; bool sideBySide; };
  const Case cases[] = {
      {{"OK"}, false},
      {{"Yes", "No"}, true},
      {{"Use Coins Now Please", "Keep Playing For Now"}, false},  // too long to share a row
      {{"A", "B", "C"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons.front());
    alerts.show("Title", std::string(200, 'x') + " " + "word word word word word word word word word word", c.buttons);
    const AlertLayout& l = alerts.layout();
    EXPECT_NEAR(l.box.width(), 270, 1e-9);
    EXPECT_NEAR(l.box.centre().x, 160, 1e-9);
    EXPECT_NEAR(l.box.centre().y, 240, 1e-9);
    EXPECT_GE(l.messageLines.size(), 2u);
    ASSERT_EQ(l.buttons.size(), c.buttons.size());
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
      const Rect& b = l.buttons[i];
      EXPECT_NEAR(b.height(), 40, 1e-9);
      EXPECT_NEAR(b.width(), c.sideBySide ? 135 : 270, 1e-9);
      // The first button may not start above the end of the last message line, or text and buttons
      // would overlap.
      EXPECT_GE(b.top, l.messageTop + l.lineHeight * static_cast<double>(l.messageLines.size()));
      EXPECT_LE(b.bottom, l.box.bottom + 1e-9);
      EXPECT_EQ(alerts.buttonAt({b.centre().x, b.centre().y}), static_cast<int>(i) + 1);
    }
    // One unit below the top edge is inside the box but on no button, so the answer is 0, the same
    // as outside the box.
    EXPECT_EQ(alerts.buttonAt({l.box.centre().x, l.box.top + 1}), 0);
    alerts.dismiss();
  }
  EXPECT_EQ(alerts.buttonAt({160, 240}), 0);  // none up
}

// The box is 200 - 20 = 180 wide and its text has 180 - 32 = 148 units. At 10 units a byte that is
// 14 bytes, exactly "aa bb cc dd ee".
TEST_F(AlertFixture, MessageLinesFitTheMeasuredWidthOnANarrowArea) {
  alerts.contentWidth = 200;
  alerts.measure = [](const std::string& text, double) { return 10.0 * static_cast<double>(text.size()); };
  alerts.show("T", "aa bb cc dd ee ff gg hh ii jj kk ll", {"OK"});
  const AlertLayout& l = alerts.layout();
  EXPECT_NEAR(l.box.width(), 180, 1e-9);  // never wider than the content area less 20
  for (const std::string& line : l.messageLines) EXPECT_LE(10.0 * static_cast<double>(line.size()), 180 - 32);
  // Joining the lines with single spaces has to give back the message, which shows that wrapping
  // lost no word and repeated none.
  std::string joined;
  for (const std::string& line : l.messageLines) joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, "aa bb cc dd ee ff gg hh ii jj kk ll");
}

TEST_F(AlertFixture, ButtonsGrowToAFingersSizeAlsoOnAnAlertAlreadyUp) {
  alerts.show("Title", "message", {"A", "B", "C"}, record("a"));
  const double before = alerts.layout().box.height();
  const std::uint64_t revision = alerts.revision();
  rig.engine.setMinTouchSize(44.5);  // a small phone's finger: the buttons' 40 would be too short
  const AlertLayout& l = alerts.layout();
  EXPECT_GT(alerts.revision(), revision);  // drawn again
  // Each of the three stacked buttons grows from 40 to 44.5, so the box gains 3 * 4.5 = 13.5. It
  // grows equally up and down, since its centre has to stay at 240.
  EXPECT_NEAR(l.box.height(), before + 3 * 4.5, 1e-9);
  EXPECT_NEAR(l.box.centre().y, 240, 1e-9);
  for (std::size_t i = 0; i < l.buttons.size(); ++i) {
    EXPECT_NEAR(l.buttons[i].height(), 44.5, 1e-9);
    if (i > 0) {
      EXPECT_NEAR(l.buttons[i].top, l.buttons[i - 1].bottom, 1e-9);
    }
    // Half a unit above a button's lower edge still hits that button, so the added height can be
    // tapped and is not just drawn.
    EXPECT_EQ(alerts.buttonAt({160, l.buttons[i].bottom - 0.5}), static_cast<int>(i) + 1);
  }
  EXPECT_NEAR(l.buttons.back().bottom, l.box.bottom, 1e-9);
  EXPECT_EQ(rig.sink.of("alert").size(), 1u);  // still the one alert
  alerts.press(2);
  alerts.show("Again", "message", {"OK"});  // and the next one comes up with them
  EXPECT_NEAR(alerts.layout().buttons.at(0).height(), 44.5, 1e-9);
  rig.engine.setMinTouchSize(30);  // a larger screen: the drawn 40 is enough
  EXPECT_NEAR(alerts.layout().buttons.at(0).height(), 40, 1e-9);
}

// Whatever the message holds, every line drawn fits the box, the box stays on the screen, no
// control or invisible mark reaches a line, and a message cut short says so with an ellipsis.
TEST_F(AlertFixture, AnyMessageIsLaidOutInsideTheBoxAndOnTheScreen) {
  struct Case {
    const char* name;
    std::string message;
    std::vector<std::string> buttons;
    std::vector<std::string> lines;  // checked when not empty
    bool cut;                        // the last line ends in an ellipsis
  };
  // The ellipsis is three bytes in UTF-8 and so counts as 27 units under the measure below. A line
  // cut short has to leave room for it within the 238.
  const std::string ellipsis = "\u2026";
  // The 40 x's do not fit beside "see", so they start a new line and break after 26, and the
  // remaining 14 share a line with " now". Of an escape sequence only the control byte goes, so
  // "[1m" stays as text, and the tab and carriage return together become one space. Line feeds at
  // the end are dropped before the height is judged, so 65,000 of them are not a message cut
  // short.
  const Case cases[] = {
      {"a word of 60 kB", std::string(60000, 'w'), {"Dismiss", "Read it"}, {}, true},
      {"words of 60 kB", std::string(30000, 'w') + " " + std::string(30000, 'x'), {"Dismiss"}, {}, true},
      {"a long word between short ones", "see " + std::string(40, 'x') + " now", {"Ok"},
       {"see", std::string(26, 'x'), std::string(14, 'x') + " now"}, false},
      {"65,000 line feeds", std::string(65000, '\n'), {"Dismiss"}, {}, false},
      {"many short lines", [] {
         std::string m;
         for (int i = 0; i < 1000; ++i) m += "line\n";
         return m;
       }(), {"Dismiss"}, {}, true},
      {"controls and invisible marks", "Hello\x01\x07\x1b[1m\x7f \xc2\x85wor\xe2\x80\x8bld\xe2\x80\xae!\t\rnow", {"Ok"},
       {"Hello[1m world! now"}, false},
      {"blank lines inside are kept, at the end they are not", "one\n\ntwo\n\n\n", {"Ok"}, {"one", "", "two"}, false},
  };
  // Nine units a byte: a line of the box's 238 units holds 26 bytes.
  alerts.measure = [](const std::string& text, double) { return 9.0 * static_cast<double>(text.size()); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    alerts.show("", c.message, c.buttons);
    const AlertLayout& l = alerts.layout();
    EXPECT_GE(l.box.top, 0);
    EXPECT_LE(l.box.bottom, alerts.contentHeight);
    // back() on an empty list is undefined, so the test has to stop here if there are no buttons.
    ASSERT_FALSE(l.buttons.empty());
    EXPECT_LE(l.buttons.back().bottom, alerts.contentHeight);
    for (const std::string& line : l.messageLines) {
      EXPECT_LE(9.0 * static_cast<double>(line.size()), l.box.width() - 32) << line.substr(0, 40);
      // Bytes of UTF-8 text above 0x7F are negative where char is signed, so without the cast an
      // ellipsis would be taken for a control character.
      for (char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line;
      EXPECT_EQ(line.find("\xe2\x80\x8b"), std::string::npos);
      EXPECT_EQ(line.find("\xe2\x80\xae"), std::string::npos);
    }
    if (!c.lines.empty()) {
      EXPECT_EQ(l.messageLines, c.lines);
    }
    // The length is compared first because a line shorter than the ellipsis would make the
    // subtraction wrap round.
    const bool cut = !l.messageLines.empty() && l.messageLines.back().size() >= ellipsis.size() &&
                     l.messageLines.back().compare(l.messageLines.back().size() - ellipsis.size(), ellipsis.size(),
                                                   ellipsis) == 0;
    EXPECT_EQ(cut, c.cut);
    alerts.dismiss();
  }
}

// An alert with two buttons is up from the start, and the game's listener notes each phase it
// hears, so an empty list means the alert kept the touches to itself.
struct AlertTouchFixture : AlertFixture {
  std::vector<std::string> game;
  void SetUp() override {
    rig.engine.touch.addScreenListener([this](const TouchEvent& ev) {
      game.push_back(touchPhaseName(ev.phase));
      return true;
    });
    alerts.show("T", "m", {"Yes", "No"}, record("alert"));
  }
  // Takes the button's number counted from 1, as press() and the answers do, and gives its centre
  // in content units.
  Point button(int i) const { return alerts.layout().buttons.at(static_cast<std::size_t>(i - 1)).centre(); }
};

TEST_F(AlertTouchFixture, AButtonIsPressedWhenTheTouchEndsOverTheButtonItBeganOn) {
  Point yes = button(1), no = button(2);
  rig.touch(P::Began, yes.x, yes.y);
  rig.touch(P::Ended, no.x, no.y);  // slid to another button: nothing
  rig.touch(P::Began, 5, 5);
  rig.touch(P::Ended, 5, 5);  // outside the box: swallowed
  EXPECT_TRUE(alerts.active());
  rig.touch(P::Began, no.x, no.y);
  // Moving a little within the button does not call off the press.
  rig.touch(P::Moved, no.x + 3, no.y);
  rig.touch(P::Ended, no.x, no.y);
  // The alert is gone as soon as the touch ends, while its answer still waits in the queue for
  // runDue().
  EXPECT_FALSE(alerts.active());
  rig.engine.runDue();
  EXPECT_EQ(answers, (std::vector<std::string>{"alert:2"}));
  EXPECT_TRUE(game.empty());  // nothing reached the game while the alert was up
  rig.tap(5, 5);
  EXPECT_EQ(game, (std::vector<std::string>{"began", "ended"}));
}

// A touch belongs to whoever had it when it began. The game hears it cancelled, so it is not left
// with a finger that never lifts, and the later release goes neither to the game nor to the button
// beneath it.
TEST_F(AlertTouchFixture, ATouchInProgressWhenAnAlertComesUpIsCancelledForTheGame) {
  alerts.dismiss();
  rig.touch(P::Began, 5, 5);
  alerts.show("Later", "m", {"OK"});
  Point ok = button(1);
  rig.touch(P::Ended, ok.x, ok.y);  // began in the game: does not press the alert's button
  EXPECT_EQ(game, (std::vector<std::string>{"began", "cancelled"}));
  EXPECT_TRUE(alerts.active());
}

// runDue() goes on until the queue is empty and no timer is due, because each may add to the
// other: here a timer posts a task, and that task sets a timer for the same moment. The timer at
// 10 ms stays until the clock has moved.
TEST(EngineRun, RunDueDrainsPostsAndTimersThatFallDueAtTheCurrentTime) {
  test::EngineRig rig;
  std::vector<std::string> log;
  rig.engine.after(0, [&] {
    log.push_back("timer");
    rig.engine.queue.post([&] {
      log.push_back("post");
      rig.engine.after(0, [&] { log.push_back("timer 2"); });
    });
  });
  rig.engine.after(10, [&] { log.push_back("later"); });
  rig.engine.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"timer", "post", "timer 2"}));
  rig.clock.advance(10);
  rig.engine.runDue();
  EXPECT_EQ(log.back(), "later");
}

// Later children are drawn over earlier ones, so this order keeps the focus rings on top of the
// scenes and the background behind them.
TEST(EngineRun, LayersAreBackgroundThenScenesThenTheFocusRings) {
  test::EngineRig rig;
  ASSERT_EQ(rig.engine.stage->numChildren(), 3u);
  EXPECT_EQ(rig.engine.stage->children()[0].get(), &rig.engine.backgroundLayer());
  EXPECT_EQ(rig.engine.stage->children()[1].get(), &rig.engine.sceneLayer());
  EXPECT_EQ(rig.engine.stage->children()[2], rig.engine.focus.layer());
  EXPECT_DOUBLE_EQ(rig.engine.alerts.contentHeight, 480);
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

TEST_F(AlertFixture, KeysAnswerTheAlertOnScreenAndNeverReachTheGame) {
  int gameKeys = 0;
  // The comma counts the event and then returns true, which tells the engine that the key was
  // used.
  rig.engine.keys.add([&](const KeyEvent&) { return ++gameKeys, true; });
  // Sends a key down and up through the engine, as a keyboard would, and then runs the queue so
  // that the alert's answer has arrived before it is checked.
  auto press = [&](const std::string& name) {
    rig.engine.keyInput({name, true});
    rig.engine.keyInput({name, false});
    rig.engine.runDue();
  };
  struct Case {
    std::vector<std::string> keys;
    const char* answer;
  };
  const Case cases[] = {
      {{"enter"}, "a:1"},                 // the first button is highlighted at first
      {{"2"}, "a:2"},                     // a digit presses its button
      {{"right", "space"}, "a:2"},
      {{"right", "right", "enter"}, "a:1"},  // the highlight wraps round
      {{"left", "enter"}, "a:2"},
      {{"back"}, "a:none"},               // Escape ends the alert without a button
      {{"3", "x", "enter"}, "a:1"},       // no third button; other keys are swallowed
  };
  for (const Case& c : cases) {
    answers.clear();
    alerts.show("A", "two buttons", {"OK", "Cancel"}, record("a"));
    for (const std::string& k : c.keys) press(k);
    EXPECT_EQ(answers, (std::vector<std::string>{c.answer})) << c.keys.front();
    EXPECT_FALSE(alerts.active());
  }
  // This covers both halves of the key that answered the alert: its release must not slip through
  // to the game either.
  EXPECT_EQ(gameKeys, 0);
  press("a");
  EXPECT_EQ(gameKeys, 2);  // with no alert up, press and release reach the game
}

}  // namespace
}  // namespace lm
