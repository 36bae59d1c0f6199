// The news bulletin across launches over a real store: the first launch, three showings, the
// followed link, a new id, the "none" id, the buttons, a late answer and a dismissed alert.
#include "game/services/dwnews.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "game/services/dwanalytics.h"
#include "game/services/dwdata.h"
#include "game/services/dwsound.h"
#include "game/services/settings.h"
#include "platform/backends/null/null_analytics.h"
#include "platform/backends/null/null_audio.h"
#include "platform/backends/null/null_http.h"
#include "platform/backends/null/null_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/time/clock.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/http.h"
#include "platform/services/stores/sqlite_store.h"
#include "platform/services/system.h"
#include "tests/support/full_content.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

// Runs the bulletin module through several simulated launches that share one documents folder, and
// checks what is shown, what is counted and what is stored. A launch counts the open, asks for the
// bulletin and delivers the reply through the engine's queue; a check then stands for a visit to
// the main menu. Objects in memory are rebuilt for a new launch, so the tag and the showing count
// pass from one to the next through the store alone. Most tests therefore spend a first launch
// before expecting an alert, because the first open shows nothing.
const std::string kHost = "https://news.example";
const std::string kBulletin = "spring\nNew levels are coming!\nhttps://www.example/new\nRead more\nSHOWBUTTON\n";

using test::fullContent;
using test::TempDir;

// One launch of the game's news module: a fresh Settings over the shared folder, the open counted
// as the start event does, and the download started.
struct Launch {
  // The answer pairs an error flag with the body. With nullopt the request stays pending until a
  // reply is set and released, which is how a late bulletin is simulated.
  Launch(const std::string& folder, const std::string& storeTarget, std::optional<std::pair<bool, std::string>> answer)
      : store(storeTarget), docs(folder) {
    EXPECT_EQ(settings.init(fullContent()), std::nullopt);
    // The open has to be counted before the check, since a count of 1 is what marks the first
    // launch and keeps the alert away.
    settings.incNumOpens();
    // The reply must be in place before initialize sends the request, or the request would be held
    // as unanswered.
    http.reply = std::move(answer);
    news.initialize();
    // The answer arrives through the engine's queue, so loaded is not set until the due work has
    // run.
    engine.runDue();
  }
  // The main menu's check, and whatever it put on screen.
  const AlertInfo* check() {
    // Returns null when no alert is up. The pointer refers to the engine's own alert, so read it
    // before pressing a button or dropping the launch.
    news.run();
    engine.runDue();
    return engine.alerts.current();
  }
  // Buttons count from 1: 1 is Dismiss and 2 is the bulletin's link button. The effects of a press
  // are queued, hence the runDue after it.
  void press(int button) {
    ASSERT_TRUE(engine.alerts.press(button));
    engine.runDue();
  }

  // Members are built in the order they are declared, and the later ones take the earlier ones as
  // arguments, so this order must be kept. In these initializers storeTarget is the function; the
  // constructor's parameter of that name is not in scope here.
  std::string store;
  FolderDocuments docs;
  SqliteStoreLibrary library{docs};
  VirtualClock clock{1'700'000'000};
  NullEventSink sink;
  Engine engine{clock, sink, DeviceFacts{store}, 320, 480};
  NullAudio audio;
  NullAnalytics analytics;
  // The same audio object fills both service slots, so the store target's choice between them
  // makes no difference here.
  DwSound sound{storeTarget(store), audio, audio};
  DwAnalytics dwanalytics{storeTarget(store), analytics};
  DwData data{storeTarget(store), library, docs};
  Settings settings{data, sound, dwanalytics, storeTarget(store), nullptr, ""};
  NullHttp http{engine.queue};
  NullSystem system;
  DwNews news{engine, settings, http, system, kHost, "https://www.example"};
};

class NewsAcrossLaunches : public ::testing::Test {
 protected:
  std::unique_ptr<Launch> launch(const std::string& body, const std::string& store = "apple") {
    return std::make_unique<Launch>(dir.path, store, std::make_pair(false, body));
  }
  // The one thing launches in a test have in common; a new folder here would turn the next launch
  // into a first one.
  TempDir dir;
};

TEST_F(NewsAcrossLaunches, RequestGoesToTheStoresPathAndNoneFetchesNothing) {
  EXPECT_EQ(launch(kBulletin, "apple")->http.urls, std::vector<std::string>{kHost + "/appnews/ios-lm.txt"});
  EXPECT_EQ(launch(kBulletin, "google")->http.urls, std::vector<std::string>{kHost + "/appnews/google-lm.txt"});
  // This target has no bulletin address, so no request is made and a ready reply goes unused.
  auto none = launch(kBulletin, "none");
  EXPECT_TRUE(none->http.urls.empty());
  EXPECT_FALSE(none->news.loaded);
  EXPECT_EQ(none->check(), nullptr);
}

TEST_F(NewsAcrossLaunches, FirstLaunchShowsNothingEvenWhenLoaded) {
  auto first = launch(kBulletin);
  ASSERT_TRUE(first->news.loaded);
  EXPECT_EQ(first->settings.getNumOpens(), 1);
  EXPECT_EQ(first->check(), nullptr);
  EXPECT_EQ(first->settings.getNumNews(), 0);
  EXPECT_EQ(first->settings.getNewsTag(), "none");
}

// The count goes up before it is compared with the limit: launches with counts 1, 2 and 3 show the
// alert, and the fourth stores 4 and shows nothing.
TEST_F(NewsAcrossLaunches, DismissedItIsShownOnThreeLaunchesThenNoMore) {
  launch(kBulletin)->check();
  for (int count = 1; count <= 3; ++count) {
    auto l = launch(kBulletin);
    const AlertInfo* alert = l->check();
    ASSERT_NE(alert, nullptr) << "launch with count " << count;
    EXPECT_EQ(alert->title, "");
    EXPECT_EQ(alert->message, "New levels are coming!");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Dismiss", "Read more"}));
    EXPECT_EQ(l->settings.getNewsTag(), "spring");
    EXPECT_EQ(l->settings.getNumNews(), count);
    l->press(1);
    EXPECT_TRUE(l->news.shown);
    // Pressing Dismiss set shown, which stops a second count in the same launch.
    EXPECT_EQ(l->check(), nullptr) << "counted twice in one launch";
    EXPECT_EQ(l->settings.getNumNews(), count);
    EXPECT_TRUE(l->system.opened.empty());
  }
  auto fourth = launch(kBulletin);
  EXPECT_EQ(fourth->check(), nullptr);
  EXPECT_EQ(fourth->settings.getNumNews(), 4);
  EXPECT_TRUE(fourth->news.shown);
}

TEST_F(NewsAcrossLaunches, FollowingTheLinkEndsItAndANewIdStartsAgain) {
  launch(kBulletin)->check();
  {
    auto l = launch(kBulletin);
    ASSERT_NE(l->check(), nullptr);
    l->press(2);
    EXPECT_EQ(l->system.opened, std::vector<std::string>{"https://www.example/new"});
    // Following the link lifts the count from 1 straight to 4, past the last showing, so the next
    // launch counts 5 and stays quiet.
    EXPECT_EQ(l->settings.getNumNews(), 4);
    EXPECT_TRUE(l->news.shown);
  }
  {
    auto l = launch(kBulletin);
    EXPECT_EQ(l->check(), nullptr);
    EXPECT_EQ(l->settings.getNumNews(), 5);
  }
  // A different id restarts the count: the stored 5 becomes 1 and the alert is back.
  auto fresh = launch("summer\nA new bulletin\nhttps://www.example/summer\nGo\nSHOWBUTTON");
  const AlertInfo* alert = fresh->check();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message, "A new bulletin");
  EXPECT_EQ(fresh->settings.getNewsTag(), "summer");
  EXPECT_EQ(fresh->settings.getNumNews(), 1);
}

// The id equals the tag a new save starts with, so it does not look new; the count still goes from
// 0 to 1 and the alert shows.
TEST_F(NewsAcrossLaunches, IdNoneOnAFreshInstallCountsOne) {
  const std::string body = "none\nHello\nhttps://www.example\nOk\n";
  launch(body)->check();
  auto second = launch(body);
  ASSERT_NE(second->check(), nullptr);
  EXPECT_EQ(second->settings.getNewsTag(), "none");
  EXPECT_EQ(second->settings.getNumNews(), 1);
}

TEST_F(NewsAcrossLaunches, AnAnswerThatIsNotAButtonPressChangesNothing) {
  launch(kBulletin)->check();
  auto l = launch(kBulletin);
  ASSERT_NE(l->check(), nullptr);
  // Closing the alert without a button leaves shown false and the count at 1.
  ASSERT_TRUE(l->engine.alerts.dismiss());
  l->engine.runDue();
  EXPECT_FALSE(l->news.shown);
  EXPECT_EQ(l->settings.getNumNews(), 1);
  EXPECT_TRUE(l->system.opened.empty());
  // Not dealt with yet: the next visit to the menu counts and shows it again.
  ASSERT_NE(l->check(), nullptr);
  EXPECT_EQ(l->settings.getNumNews(), 2);
}

TEST_F(NewsAcrossLaunches, ABulletinThatArrivesLateShowsOnTheNextVisit) {
  launch(kBulletin)->check();
  Launch l(dir.path, "apple", std::nullopt);
  // With nothing loaded yet the visit is not counted, so the late bulletin still gets its full
  // three showings.
  EXPECT_EQ(l.check(), nullptr);
  EXPECT_EQ(l.settings.getNumNews(), 0);
  l.http.reply = std::make_pair(false, kBulletin);
  ASSERT_TRUE(l.http.release());
  l.engine.runDue();
  ASSERT_NE(l.check(), nullptr);
  EXPECT_EQ(l.settings.getNumNews(), 1);
}

// What the second launch shows for a body (nothing when no alert is expected).
struct BodyCase {
  const char* name;
  bool error;
  std::string body;
  // No value means that no alert is expected, which differs from an alert with Dismiss alone.
  std::optional<std::vector<std::string>> buttons;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class NewsBodies : public ::testing::TestWithParam<BodyCase> {};

TEST_P(NewsBodies, SecondLaunchShows) {
  const BodyCase& c = GetParam();
  TempDir dir;
  // The temporary launch is destroyed at the end of this statement, before the second one opens
  // the same folder.
  Launch(dir.path, "apple", std::make_pair(c.error, c.body)).check();
  Launch second(dir.path, "apple", std::make_pair(c.error, c.body));
  const AlertInfo* alert = second.check();
  if (!c.buttons) {
    EXPECT_EQ(alert, nullptr);
    EXPECT_FALSE(second.news.loaded);
    EXPECT_EQ(second.settings.getNumNews(), 0);
    return;
  }
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->buttons, *c.buttons);
}

// The fifth line must be exactly SHOWBUTTON for the second button: lower case or a trailing lone
// CR leaves Dismiss alone. Three lines ending in LF make four, the last one empty, and that is
// enough for an alert; without the final LF it is not.
INSTANTIATE_TEST_SUITE_P(
    Bodies, NewsBodies,
    ::testing::Values(BodyCase{"ButtonOn", false, "a\nb\nc\nGo\nSHOWBUTTON", std::vector<std::string>{"Dismiss", "Go"}},
                      BodyCase{"ButtonOnCrlf", false, "a\r\nb\r\nc\r\nGo\r\nSHOWBUTTON\r\n",
                               std::vector<std::string>{"Dismiss", "Go"}},
                      BodyCase{"NoFifthLine", false, "a\nb\nc\nGo", std::vector<std::string>{"Dismiss"}},
                      BodyCase{"OtherFifthLine", false, "a\nb\nc\nGo\nshowbutton\n", std::vector<std::string>{"Dismiss"}},
                      BodyCase{"TrailingCarriageReturn", false, "a\nb\nc\nGo\nSHOWBUTTON\r",
                               std::vector<std::string>{"Dismiss"}},
                      BodyCase{"EmptyFourthLine", false, "a\nb\nc\n", std::vector<std::string>{"Dismiss"}},
                      BodyCase{"ThreeLines", false, "a\nb\nc", std::nullopt},
                      // Nothing readable in the message: nothing to show, nothing counted.
                      BodyCase{"EmptyMessage", false, "a\n\nc\nGo\nSHOWBUTTON", std::nullopt},
                      BodyCase{"SixtyFiveThousandLineFeeds", false, "a" + std::string(65000, '\n'), std::nullopt},
                      BodyCase{"OnlyControlsAndInvisibleMarks", false,
                               "a\n \x01\t\x1B\xE2\x80\x8B\xE2\x80\xAE\x7F \nc\nGo\nSHOWBUTTON", std::nullopt},
                      BodyCase{"Empty", false, "", std::nullopt},
                      BodyCase{"RequestFailed", true, "a\nb\nc\nGo\nSHOWBUTTON", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lm
