// The script driver against a bare engine: taps by target and by point, the reasons a tap is
// refused, drags one move per frame, keys, alerts, the state event and lines that are not commands.
#include <gtest/gtest.h>

#include <map>

#include "engine_fixture.h"
#include "platform/automation/driver.h"
#include "platform/automation/headless_time.h"
#include "platform/automation/script_runner.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/input/controls.h"

namespace lm {
namespace {

// Feeds scripts of one JSON command per line to a ScriptDriver and checks what reaches the engine,
// the hooks and the event sink. A test sets up controls, alerts or hooks first, then calls run,
// which plays the script to its end in virtual time and returns the error messages. Touches are
// recorded in vectors given to control, and the answer to a state command is read back from the
// sink. The sink keeps its events from one run to the next, so a test that runs several scripts
// must clear it or count the earlier errors too.
class DriverTest : public EngineFixture {
 protected:
  DriverHooks hooks;
  bool quitCalled = false;

  void SetUp() override {
    // Quitting only sets a flag here, so the test process carries on and can check it.
    hooks.quit = [this] { quitCalled = true; };
  }

  // Runs a script the way a headless run does and returns the error messages it printed.
  std::vector<std::string> run(const std::string& script) {
    // A new driver is made for each run, while the engine, clock and sink carry over. Hooks must
    // be set before run is called.
    ScriptDriver driver(engine, sink, hooks);
    HeadlessTime time(engine, clock);
    std::istringstream in(script);
    runHeadlessScript(in, driver, time, [this] { engine.runDue(); });
    std::vector<std::string> errors;
    // Collects every error event still in the sink, not just those of this script.
    for (const auto& e : sink.of("error")) errors.push_back(e["message"]);
    return errors;
  }
};

TEST_F(DriverTest, TapOnATargetPressesAndReleasesAtItsDrawnCentre) {
  std::vector<TouchEvent> got;
  auto play = control("play", 100, 200, 60, 40, &got);
  play->setScale(2);  // drawn bounds, not local ones
  // The scale grows the control evenly about its centre, so only this move shifts the expected
  // point, from 100 to 110 across, with 200 down unchanged.
  play->x = 110;
  EXPECT_TRUE(run(R"({"cmd":"tap","target":"play"})").empty());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].phase, TouchPhase::Began);
  EXPECT_EQ(got[1].phase, TouchPhase::Ended);
  for (const TouchEvent& ev : got) {
    EXPECT_DOUBLE_EQ(ev.x, 110);
    EXPECT_DOUBLE_EQ(ev.y, 200);
  }
}

TEST_F(DriverTest, TargetsThatCannotBeTappedGiveAnErrorAndNoTouch) {
  struct Case {
    const char* name;
    // Takes the test as well as the control, since some cases add a cover, a masked list or an
    // alert around the control instead of changing it.
    std::function<void(DriverTest&, RectObject&)> arrange;
    const char* mentions;
  };
  // Each case spoils one condition of a control that could otherwise be tapped, and mentions is a
  // piece of the message that must name that reason.
  const Case cases[] = {
      {"missing", [](DriverTest&, RectObject& r) { r.id = "other"; }, "no control"},
      {"hidden", [](DriverTest&, RectObject& r) { r.isVisible = false; }, "not shown"},
      {"transparent", [](DriverTest&, RectObject& r) { r.alpha = 0; }, "not shown"},
      {"covered",
       [](DriverTest& t, RectObject&) { t.control("cover", 100, 200, 200, 200, nullptr); }, "covered"},
      {"outside its list's window",
       [](DriverTest& t, RectObject& r) {
         // The group stands at 0, 0, so its 100 by 100 window reaches from -50 to 50 each way,
         // while the row is centred at 100, 200.
         auto list = newGroup(&t.engine.sceneLayer());
         Mask window;
         window.width = window.height = 100;  // centred on the group's origin, far from the row
         list->mask = window;
         list->insert(r.shared_from_this());
       },
       "covered"},
      {"off the screen", [](DriverTest&, RectObject& r) { r.x = -100; }, "off the screen"},
      {"under an alert", [](DriverTest& t, RectObject&) { t.engine.alerts.show("T", "M", {"OK"}); }, "alert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one engine, so the last one's controls, alert and error events are removed
    // first. A cover left behind would change the reason given, and an old error would break the
    // count of one.
    engine.sceneLayer().clear();
    engine.alerts.dismiss();
    engine.runDue();
    sink.events.clear();
    std::vector<TouchEvent> got;
    auto play = control("play", 100, 200, 60, 40, &got);
    c.arrange(*this, *play);
    std::vector<std::string> errors = run(R"({"cmd":"tap","target":"play"})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
    EXPECT_TRUE(got.empty());
  }
}

TEST_F(DriverTest, TheTopmostShownControlOfAnIdIsTapped) {
  std::vector<TouchEvent> below, above, hidden;
  control("row:1", 50, 50, 20, 20, &below);
  control("row:1", 150, 150, 20, 20, &above);
  // Made last, this control would be the topmost if hidden ones counted. The three stand apart, so
  // a touch meant for one can't land on another.
  control("row:1", 250, 250, 20, 20, &hidden)->isVisible = false;
  EXPECT_TRUE(run(R"({"cmd":"tap","target":"row:1"})").empty());
  EXPECT_TRUE(below.empty());
  EXPECT_EQ(above.size(), 2u);
  EXPECT_TRUE(hidden.empty());
}

TEST_F(DriverTest, DragPressesMovesOncePerFrameAndReleasesAtTheEnd) {
  std::vector<TouchEvent> got;
  // The pad covers the whole 320 by 480 screen, so the drag stays over it from press to release.
  control("pad", 160, 240, 320, 480, &got);
  EXPECT_TRUE(run(R"({"cmd":"drag","from":[0,100],"to":[60,160],"ms":100})").empty());
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got.front().phase, TouchPhase::Began);
  EXPECT_EQ(got.back().phase, TouchPhase::Ended);
  EXPECT_DOUBLE_EQ(got.back().x, 60);
  EXPECT_DOUBLE_EQ(got.back().y, 160);
  std::vector<double> xs;
  for (const TouchEvent& ev : got)
    if (ev.phase == TouchPhase::Moved) xs.push_back(ev.x);
  ASSERT_EQ(xs.size(), 6u);  // 100 ms is six frames; the last move lands on the end point
  // 60 units across over six frames is 10 a frame, so the moves are at 10, 20 and on to 60; the
  // first move is already one step away from the press.
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 10.0 * static_cast<double>(i + 1), 0.01);
  EXPECT_DOUBLE_EQ(clock.elapsedMs(), 100);
}

TEST_F(DriverTest, WaitLetsTimersFireAndTheNextCommandSeesIt) {
  bool fired = false;
  // The two waits add up to exactly 1500: the first state is taken 1 ms before the timer is due,
  // the second just as it fires.
  engine.after(1500, [&] { fired = true; });
  // The hook reads fired at the time it is called, and its object appears in the state event under
  // progress.
  hooks.progress = [&] { return EventValue::object({{"fired", fired}}); };
  run("{\"cmd\":\"wait\",\"ms\":1499}\n{\"cmd\":\"state\"}\n{\"cmd\":\"wait\",\"ms\":1}\n{\"cmd\":\"state\"}\n");
  auto states = sink.of("state");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]["progress"]["fired"], false);
  EXPECT_EQ(states[1]["progress"]["fired"], true);
}

TEST_F(DriverTest, KeysArePressedThenReleasedUnderTheirEngineNames) {
  std::vector<std::pair<std::string, bool>> keys;
  engine.keys.add([&](const KeyEvent& ev) {
    keys.emplace_back(ev.name, ev.down);
    return true;
  });
  // escape arrives as back and Q as q. f5 on the third line is refused without any key event, and
  // backspace after it still goes through.
  std::vector<std::string> errors = run(
      "{\"cmd\":\"key\",\"name\":\"escape\"}\n{\"cmd\":\"key\",\"name\":\"Q\"}\n{\"cmd\":\"key\",\"name\":\"f5\"}\n"
      "{\"cmd\":\"key\",\"name\":\"backspace\"}\n");
  std::vector<std::pair<std::string, bool>> expected = {{"back", true},  {"back", false},      {"q", true},
                                                        {"q", false},    {"backspace", true}, {"backspace", false}};
  EXPECT_EQ(keys, expected);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("line 3"), std::string::npos);
}

TEST_F(DriverTest, AlertButtonsAreOneBasedAndOutOfRangeIsAnError) {
  std::vector<AlertAnswer> answers;
  auto record = [&](const AlertAnswer& a) { answers.push_back(a); };
  std::vector<std::string> errors = run("{\"cmd\":\"alert\",\"button\":1}\n");
  EXPECT_EQ(errors.size(), 1u) << "no alert up";
  // Without this the error from the script above would be counted again in the next check.
  sink.events.clear();
  engine.alerts.show("Quit?", "Sure?", {"Quit", "Keep Playing"}, record);
  // Button 3 of two is refused and leaves the alert up, so button 2 on the next line can still
  // answer it.
  errors = run("{\"cmd\":\"alert\",\"button\":3}\n{\"cmd\":\"alert\",\"button\":2}\n");
  EXPECT_EQ(errors.size(), 1u);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].buttonPressed);
  EXPECT_EQ(answers[0].index, 2);
  engine.alerts.show("Again", "", {"OK"}, record);
  EXPECT_TRUE(run("{\"cmd\":\"alert\",\"dismiss\":true}\n").size() == 1u);  // the earlier error only
  ASSERT_EQ(answers.size(), 2u);
  // A dismissed alert still calls its listener once, with buttonPressed false, so code waiting for
  // an answer hears of it.
  EXPECT_FALSE(answers[1].buttonPressed);
}

// A button number that is no int (past its range either way, a fraction, zero) is refused before
// anything is made of it: a cast of a double beyond int's range is undefined behaviour.
TEST_F(DriverTest, AnAlertButtonThatIsNoIntIsAnErrorAndPressesNothing) {
  std::vector<AlertAnswer> answers;
  engine.alerts.show("Quit?", "Sure?", {"Quit", "Keep Playing"}, [&](const AlertAnswer& a) { answers.push_back(a); });
  // Several of these would pass for a real button if simply narrowed: 4294967297 is 2^32 + 1,
  // whose low 32 bits are 1, and 1.5 and 1.0000000001 truncate to 1.
  const char* const buttons[] = {"1e300", "-1e300", "2147483648", "4294967297", "-2147483647", "1.5", "0", "-0",
                                 "1e-300", "1.0000000001"};
  for (const char* b : buttons) {
    std::vector<std::string> errors = run(std::string("{\"cmd\":\"alert\",\"button\":") + b + "}\n");
    ASSERT_EQ(errors.size(), 1u) << b;
    EXPECT_NE(errors[0].find("has no button"), std::string::npos) << errors[0];
    sink.events.clear();
  }
  EXPECT_TRUE(answers.empty());
  // The refusals must leave the alert waiting, or the valid press below would have nothing to
  // answer.
  EXPECT_TRUE(engine.alerts.active());
  EXPECT_TRUE(run("{\"cmd\":\"alert\",\"button\":2.0}\n").empty());  // a whole number written as a double
  engine.runDue();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].index, 2);
}

// Waits that add up past a few thousand years of virtual time are refused, so the run's clock and
// frame numbers never come near the end of 64 bits.
TEST_F(DriverTest, WaitsThatWouldRunTheClockPastItsRangeAreRefused) {
  std::string script;
  // The first 100 waits reach 1e14 ms, and the next would pass the limit. The other 60 are
  // refused, and the drag makes 61 errors.
  for (int i = 0; i < 160; ++i) script += "{\"cmd\":\"wait\",\"ms\":1e12}\n";
  script += "{\"cmd\":\"drag\",\"from\":[1,1],\"to\":[2,2],\"ms\":1e12}\n";
  std::vector<std::string> errors = run(script);
  ASSERT_EQ(errors.size(), 61u);
  EXPECT_NE(errors.front().find("line 101: wait would take the run past"), std::string::npos) << errors.front();
  EXPECT_NE(errors.back().find("drag would take the run past"), std::string::npos) << errors.back();
  // A refused wait adds nothing, so the clock stands where the hundredth one left it.
  EXPECT_DOUBLE_EQ(clock.elapsedMs(), 1e14);
}

TEST_F(DriverTest, StateListsControlsInDrawingOrderWithTheirDrawnBounds) {
  control("play", 100, 200, 60, 40, nullptr);
  control("help", 100, 300, 60, 40, nullptr)->isVisible = false;
  auto plain = newRect(&engine.sceneLayer(), 0, 0, 5, 5, Color{});
  plain->id = "decoration";  // no touch handler: not a control
  engine.alerts.show("Title", "Message", {"A", "B"});
  run("{\"cmd\":\"state\"}\n");
  auto states = sink.of("state");
  ASSERT_EQ(states.size(), 1u);
  const nlohmann::json& s = states[0];
  // The two buttons side by side, 40 tall, under the message, in the 270-wide box centred.
  const Rect b1 = engine.alerts.layout().buttons.at(0), b2 = engine.alerts.layout().buttons.at(1);
  EXPECT_EQ(s["alert"], (nlohmann::json{{"title", "Title"}, {"message", "Message"}, {"buttons", {"A", "B"}},
                                        {"buttonAreas", {{{"x", 25}, {"y", b1.top}, {"width", 135}, {"height", 40}},
                                                         {{"x", 160}, {"y", b2.top}, {"width", 135}, {"height", 40}}}}}));
  // play and help are listed and decoration is not: having a touch handler decides it, not having
  // an id or being shown.
  ASSERT_EQ(s["controls"].size(), 2u);
  // With no finger size given, a control takes touches where it is drawn.
  EXPECT_EQ(s["controls"][0],
            (nlohmann::json{{"target", "play"}, {"x", 70}, {"y", 180}, {"width", 60}, {"height", 40}, {"visible", true},
                            {"hitX", 70}, {"hitY", 180}, {"hitWidth", 60}, {"hitHeight", 40}}));
  EXPECT_EQ(s["controls"][1]["target"], "help");
  EXPECT_EQ(s["controls"][1]["visible"], false);
  EXPECT_TRUE(s["board"].is_null());
  EXPECT_TRUE(s["texts"].is_array());
}

TEST_F(DriverTest, StateSaysWhereEachControlTakesTouchesBesideItsDrawnBounds) {
  engine.setMinTouchSize(44);
  control("back", 40, 22, 51, 24, nullptr);
  auto anywhere = newRect(&engine.sceneLayer(), 160, 240, 320, 480, Color{});
  anywhere->id = "continue";
  makeTouchAnywhere(engine.touch, *anywhere, [] {});
  engine.alerts.show("", "Message", {"One", "Two", "Three"});
  run("{\"cmd\":\"state\"}\n");
  const nlohmann::json s = sink.of("state").at(0);
  const nlohmann::json& back = s["controls"].at(0);
  // Drawn 51 by 24 about 40, 22, the control starts at 14.5, 10. Only the height is under the
  // minimum of 44, so the touch area grows evenly to run from 0 to 44 while its width stays 51.
  EXPECT_EQ(back, (nlohmann::json{{"target", "back"}, {"x", 14.5}, {"y", 10}, {"width", 51}, {"height", 24},
                                  {"visible", true}, {"hitX", 14.5}, {"hitY", 0}, {"hitWidth", 51}, {"hitHeight", 44}}));
  const nlohmann::json& cont = s["controls"].at(1);
  EXPECT_EQ(cont["width"], 320);
  // The drawn size is still reported, but this control takes touches everywhere, so no rectangle
  // is given for it.
  for (const char* member : {"hitX", "hitY", "hitWidth", "hitHeight"}) EXPECT_TRUE(cont[member].is_null()) << member;
  // The minimum touch size reaches alert buttons too, which are otherwise 40 tall.
  for (const auto& area : s["alert"]["buttonAreas"]) EXPECT_EQ(area["height"], 44);
}

TEST_F(DriverTest, ControlsOutsideTheirListsWindowOrTheScreenAreNotVisible) {
  auto list = newGroup(&engine.sceneLayer());
  list->mask = Mask{"", 320, 200, 160, 200};  // a window from y = 100 to 300
  auto inside = control("row:1", 160, 150, 200, 40, nullptr);
  auto below = control("row:9", 160, 900, 200, 40, nullptr);
  auto offScreen = control("far", 600, 100, 40, 40, nullptr);
  // Inserting moves the rows under the list, whose mask then applies to them. row:1 spans 130 to
  // 170 and lies in the window; row:9 at 900 is far below it.
  list->insert(inside);
  list->insert(below);
  run("{\"cmd\":\"state\"}\n");
  const nlohmann::json state = sink.of("state").at(0);
  std::map<std::string, bool> visible;
  // Visible here means more than isVisible, which is true for all three. The lookups with at throw
  // for a missing name, so a control that is off the screen must still be listed.
  for (const auto& c : state["controls"]) visible[c["target"].get<std::string>()] = c["visible"].get<bool>();
  EXPECT_TRUE(visible.at("row:1"));
  EXPECT_FALSE(visible.at("row:9"));
  EXPECT_FALSE(visible.at("far"));
}

TEST_F(DriverTest, StateListsTheShownTextsAtTheirAnchorsInContentCoordinates) {
  // The text needs a real font, so the charset is loaded from the source tree.
  engine.charsets.dataRoot = LM_SOURCE_DIR;
  ASSERT_TRUE(engine.charsets.registerCharset("Plain", "MongolianBaiti"));
  auto panel = newGroup(&engine.sceneLayer());
  // The panel's offset adds to the text's own place: 100 + 10 and 50 + 20 give the 110, 70
  // expected in the state.
  panel->x = 100;
  panel->y = 50;
  TextOptions shown;
  shown.text = "Level 1";
  shown.x = 10;
  shown.y = 20;
  ASSERT_TRUE(newText(engine.charsets, panel.get(), "Plain", shown));
  TextOptions hiddenOpts = shown;
  hiddenOpts.text = "hidden";
  newText(engine.charsets, panel.get(), "Plain", hiddenOpts)->isVisible = false;
  TextOptions releasedOpts = shown;
  releasedOpts.text = "released";
  // A released text must be left out just like the hidden one, so the list compared below holds a
  // single entry.
  newText(engine.charsets, panel.get(), "Plain", releasedOpts)->release();
  run("{\"cmd\":\"state\"}\n");
  auto states = sink.of("state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["texts"],
            (nlohmann::json::array({{{"text", "Level 1"}, {"charset", "Plain"}, {"x", 110.0}, {"y", 70.0}}})));
}

TEST_F(DriverTest, LinesThatAreNotCommandsGiveErrorsAndTheScriptGoesOn) {
  // suspend is the script's last line, so its event shows that the errors before it did not stop
  // the run.
  hooks.suspend = [&] { sink.emit({"suspended"}); };
  std::vector<std::string> errors = run(
      "\n# a comment\n   \nnot json\n[1,2]\n{\"cmd\":5}\n{\"cmd\":\"fly\"}\n{\"cmd\":\"wait\",\"ms\":-1}\n"
      "{\"cmd\":\"wait\"}\n{\"cmd\":\"tap\"}\n{\"cmd\":\"touch\",\"phase\":\"hover\",\"x\":1,\"y\":1}\n"
      "{\"cmd\":\"drag\",\"from\":[1],\"to\":[2,2],\"ms\":10}\n{\"cmd\":\"url\"}\n{\"cmd\":\"video\"}\n"
      "{\"cmd\":\"screenshot\"}\n{\"cmd\":\"suspend\"}\n");
  EXPECT_EQ(errors.size(), 12u);
  EXPECT_NE(errors.front().find("line 4:"), std::string::npos) << errors.front();
  EXPECT_EQ(sink.of("suspended").size(), 1u);
}

TEST_F(DriverTest, AScreenshotPathWithANulOrAControlCharacterIsRefused) {
  std::vector<std::string> written;
  // Records only the paths that get as far as the hook. The escapes in the script have doubled
  // backslashes, so it is the JSON parser that turns them into a NUL and a line break.
  hooks.screenshot = [&](const std::string& path, std::string*) {
    written.push_back(path);
    return true;
  };
  // The file system would see "/tmp/a.png" and write over it instead of the file named.
  std::vector<std::string> errors = run(
      "{\"cmd\":\"screenshot\",\"path\":\"/tmp/a.png\\u0000.other.png\"}\n"
      "{\"cmd\":\"screenshot\",\"path\":\"/tmp/b\\n.png\"}\n"
      "{\"cmd\":\"screenshot\",\"path\":\"/tmp/c.png\"}\n");
  // The refused paths never reach the hook, and the good one on the third line still does.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("NUL"), std::string::npos) << errors[0];
  EXPECT_EQ(written, std::vector<std::string>{"/tmp/c.png"});
}

TEST_F(DriverTest, QuitEndsTheRunThroughItsHook) {
  run("{\"cmd\":\"quit\"}\n");
  EXPECT_TRUE(quitCalled);
}

TEST_F(DriverTest, ServiceAnswersReachTheirHooks) {
  std::vector<std::string> seen;
  hooks.videoReady = [&](bool r) { seen.push_back(r ? "ready" : "not ready"); };
  hooks.videoEvent = [&](const VideoEvent& ev) {
    seen.push_back(ev.type == VideoEvent::Type::Start ? (ev.error ? "start error" : "start") : "end");
  };
  hooks.urlAnswer = [&](bool opened) { seen.push_back(opened ? "opens" : "refuses"); };
  EXPECT_TRUE(run("{\"cmd\":\"video\",\"ready\":true}\n{\"cmd\":\"video\",\"event\":\"start\",\"error\":true}\n"
                  "{\"cmd\":\"video\",\"event\":\"end\"}\n{\"cmd\":\"url\",\"opened\":false}\n")
                  .empty());
  // Comparing the whole list checks the order as well: each command reaches its hook once, in
  // script order.
  EXPECT_EQ(seen, (std::vector<std::string>{"ready", "start error", "end", "refuses"}));
}

}  // namespace
}  // namespace lm
