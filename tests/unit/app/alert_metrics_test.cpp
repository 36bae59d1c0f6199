// Which text metrics and which canvas each kind of run has. A run that shows the game (a window,
// or headless with its screenshots) lays every alert of the game out exactly as SDL_ttf measures
// the face it draws them in; a run driven in-process (the scene tests, the monkey) exactly as the
// alerts' own estimate, as it always has, so the same seed plays the same taps. Neither opens an
// SDL renderer before a screenshot asks for one.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/backends/null/null_http.h"
#include "platform/backends/sdl/canvas/offscreen_target.h"
#include "platform/engine/time/event_queue.h"
#include "tests/support/kept_events.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// Lays the same alerts out twice, once in an App's engine and once in a bare Alerts with a known
// way of measuring text, and requires equal results. The fixture builds the App, and whether a
// test calls openDisplay decides which measurer it should match: the font's with a display, the
// built-in estimate without. The last two tests follow the off-screen canvas, which should appear
// with the first screenshot and not at all when no display was opened.
struct AlertText {
  std::string title, message;
  std::vector<std::string> buttons;
};

// Every alert the game shows, with the numbers its texts take.
std::vector<AlertText> gameAlerts() {
  std::vector<AlertText> all = {
      {"Welcome!", "Please check out the instructions before you start playing.", {"Continue"}},
      {"More Games", "On the device More Games would pop up here.", {"Ok"}},
      {"Sorry!", "You have exceeded the maximum videos you can watch in a day. Please try again tomorrow!", {"Ok"}},
      {"Free Coins!", "Do you want watch a short video and get 50 free coins?", {"No Thanks", "Watch Video"}},
      {"Thanks for watching!", "Here are your 50 free coins!", {"Ok"}},
      {"Level Already Completed",
       "Do you want to reset and restart this level? You can increase your score, but no coins will be awarded.",
       {"Reset Level", "Cancel"}},
      {"Quit Lexi Maestro?", "Do you want to quit and exit the game?", {"Quit", "Keep Playing"}},
      {"", "Are you sure you want to go back? You will lose all progress for this puzzle.", {"Yes, Go back", "Cancel"}},
      {"Having fun?", "Please help us and spread the love by submitting a 5 star rating! Thanks!",
       {"No Thanks", "Rate It Now"}},
      {"Get Dapplewick News!", "Sign up for our newsletter and get info on our new games and promotions!",
       {"No Thanks", "Sign Up Now"}},
      {"", "Remove a letter? (50 coins)", {"OK", "Cancel"}},
      {"", "Reveal a letter? (50 coins)", {"OK", "Cancel"}},
      {"", "Solve the puzzle? (150 coins)", {"OK", "Cancel"}},
      {"", "Sorry, there are no more letters to remove.", {"OK"}},
      {"Cannot Open Link", "Nothing on this computer could open the link.", {"OK"}},
      {"Cannot Open Link", "Nothing on this computer could open the web page at www.facebook.com.", {"OK"}},
  };
  // The number changes the width of the text, and so possibly where its lines break; 1 to 30
  // covers both one and two digits.
  for (int still = 1; still <= 30; ++still)
    all.push_back({"Level Locked",
                   "Solve " + std::to_string(still) + " more new puzzles or use 500 coins to unlock this level?",
                   {"Use Coins", "Keep Playing"}});
  return all;
}

// The layout is taken while the alert is up, and the alert is dismissed again so that one Alerts
// can serve the whole list in turn.
AlertLayout layoutOf(Alerts& alerts, const AlertText& a) {
  alerts.show(a.title, a.message, a.buttons);
  AlertLayout l = alerts.layout();
  alerts.dismiss();
  return l;
}

// Positions are compared exactly, with no tolerance: both sides should come from the same
// arithmetic on the same widths, so any difference means another measurer was used.
void expectSameLayout(const AlertLayout& got, const AlertLayout& want, const AlertText& a) {
  SCOPED_TRACE(a.message);
  EXPECT_EQ(got.messageLines, want.messageLines);
  EXPECT_EQ(got.box.top, want.box.top);
  EXPECT_EQ(got.box.bottom, want.box.bottom);
  // An assertion, not an expectation, because the loop indexes both lists by the length of the
  // first.
  ASSERT_EQ(got.buttons.size(), want.buttons.size());
  for (std::size_t i = 0; i < got.buttons.size(); ++i) {
    EXPECT_EQ(got.buttons[i].left, want.buttons[i].left);
    EXPECT_EQ(got.buttons[i].top, want.buttons[i].top);
    EXPECT_EQ(got.buttons[i].right, want.buttons[i].right);
  }
}

class RunMetrics : public ::testing::Test {
 protected:
  // Builds the App on the levels and settings of the source tree, but with a fixed clock, a
  // temporary data folder and NullHttp. It is neither started nor given a display here; each test
  // does what it needs of that.
  std::unique_ptr<App> app(bool headless = true) {
    const std::string root = LM_SOURCE_DIR;
    Launch launch;
    launch.options.store = "apple";
    launch.options.headless = headless;
    launch.options.clock = 1700000000;
    launch.dataRoot = root;
    launch.levelsDir = root + "/levels";
    launch.dataDir = dir.path;
    std::string error;
    EXPECT_TRUE(launch.settings.mergeFile(root + "/settings.json", &error)) << error;
    // The App gets a plain pointer to the fixture's sink. A test's App is a local of the test
    // body, so it is destroyed before the fixture is.
    launch.sink = &sink;
    launch.network = [](EventQueue& queue, EventSink& events) { return std::make_unique<NullHttp>(queue, &events); };
    return std::make_unique<App>(std::move(launch));
  }
  test::TempDir dir{"run-metrics"};
  KeptEvents sink;
};

TEST_F(RunMetrics, ARunThatShowsTheGameLaysAlertsOutAsSdlTtfMeasuresTheirFace) {
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* face = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 100);
  // The test needs this font file installed; without it there is nothing to measure with, so it
  // stops here.
  ASSERT_NE(face, nullptr);
  EventQueue queue;
  NullEventSink quiet;
  Alerts reference(queue, quiet);
  // The face is open at size 100 and widths are scaled from there: 250 pixels at 100 become 250 *
  // 18 / 100 = 45 at size 18. Empty text, or text that cannot be measured, is 0 wide.
  reference.measure = [face](const std::string& text, double size) {
    int w = 0, h = 0;
    return text.empty() || TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0 ? 0.0 : w * size / 100;
  };
  auto run = app();
  ASSERT_TRUE(run->openDisplay());
  for (const AlertText& a : gameAlerts()) expectSameLayout(layoutOf(run->engine->alerts, a), layoutOf(reference, a), a);
  // The reference's measurer still holds this face, so no layout may be asked of it from here on.
  TTF_CloseFont(face);
  TTF_Quit();
}

// openDisplay is left out on purpose: the App's alerts must then match an Alerts whose measure was
// never set.
TEST_F(RunMetrics, AnInProcessRunLaysAlertsOutByTheAlertsOwnEstimate) {
  EventQueue queue;
  NullEventSink quiet;
  Alerts estimated(queue, quiet);  // no measurer at all
  auto run = app();
  for (const AlertText& a : gameAlerts()) expectSameLayout(layoutOf(run->engine->alerts, a), layoutOf(estimated, a), a);
}

TEST_F(RunMetrics, AHeadlessRunMakesItsOffscreenCanvasAtTheFirstScreenshot) {
  auto run = app();
  ASSERT_TRUE(run->openDisplay());
  ASSERT_TRUE(run->start());
  run->settle();
  // Checked after start and settle, so that a canvas made by either of them would be caught.
  EXPECT_EQ(run->offscreen, nullptr) << "nothing is drawn before a screenshot asks";
  std::string error;
  const std::string shot = (fs::path(dir.path) / "shot.png").string();
  EXPECT_TRUE(run->driverHooks().screenshot(shot, &error)) << error;
  EXPECT_NE(run->offscreen, nullptr);
  EXPECT_TRUE(fs::exists(shot));
}

// The game itself starts without a display; only the screenshot is refused, with a message, and
// the failed request must not leave a canvas behind.
TEST_F(RunMetrics, AnInProcessRunWithoutItsDisplayTakesNoScreenshot) {
  auto run = app();
  ASSERT_TRUE(run->start());
  std::string error;
  EXPECT_FALSE(run->driverHooks().screenshot((fs::path(dir.path) / "shot.png").string(), &error));
  EXPECT_EQ(error, "no off-screen renderer");
  EXPECT_EQ(run->offscreen, nullptr);
}

}  // namespace
}  // namespace lm
