// Outside data that is not the save store, on both back-ends where it reaches one: the reward-video
// network's events, the news bulletin, the level files and a screenshot's file. Whatever arrives,
// the game pays only what was earned, shows only what can be read in the alert, stops with the
// line of a level file that no tile can show, and says so when a file cannot be written. Each case
// prints its figures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/driven_run.h"
#include "game/services/dwdata.h"
#include "game/services/dwnews.h"
#include "monkey_game.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/time/event_queue.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/kept_events.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::SmallDisk;
using test::TempDir;

const char* const stores[] = {"google", "windows"};  // the persistence library's store; the JSON file

// A news host that answers every request with the same body.
class FixedNews final : public HttpClient {
 public:
  FixedNews(EventQueue& queue, std::string body) : queue_(queue), body_(std::move(body)) {}
  void get(const std::string&, std::function<void(bool, std::string)> done) override {
    queue_.post([done = std::move(done), body = body_] { done(false, body); });
  }

 private:
  EventQueue& queue_;
  std::string body_;
};

// One headless launch of the whole game on a data folder, with a fixed bulletin and a levels folder.
struct Launched {
  Launched(const std::string& store, const std::string& dataDir, std::string bulletin = "",
           std::string levelsDir = std::string(LM_SOURCE_DIR) + "/levels", std::int64_t clock = 1700000000) {
    Launch launch;
    launch.options.store = store;
    launch.options.headless = true;
    launch.options.clock = clock;
    launch.dataRoot = LM_SOURCE_DIR;
    launch.levelsDir = std::move(levelsDir);
    launch.dataDir = dataDir;
    std::string error;
    launch.settings.mergeFile(std::string(LM_SOURCE_DIR) + "/settings.json", &error);
    launch.sink = &sink;
    launch.network = [body = std::move(bulletin)](EventQueue& queue, EventSink&) {
      return std::make_unique<FixedNews>(queue, body);
    };
    driven = std::make_unique<DrivenRun>(std::move(launch));
  }
  bool start() {
    // The off-screen target: it writes screenshots, and measures the alert's text as drawn.
    if (!driven->app->openDisplay() || !driven->app->start()) return false;
    driven->engine->runDue();
    return true;
  }
  void run(const nlohmann::json& cmd) { driven->run(cmd); }
  void dismissAlerts() {
    for (int i = 0; i < 5 && alert(); ++i) run({{"cmd", "alert"}, {"dismiss", true}});
  }
  int coins() { return static_cast<int>(driven->game->progressState()["coins"].number()); }
  const AlertInfo* alert() const { return driven->engine->alerts.current(); }

  KeptEvents sink;  // every event of the run, in order
  std::unique_ptr<DrivenRun> driven;
};

void seedStore(const std::string& store, const std::string& dir, const std::vector<std::pair<std::string, Value>>& values) {
  FolderDocuments docs(dir);
  SqliteStoreLibrary library(docs);
  DwData data(storeTarget(store), library, docs);
  for (const auto& [key, value] : values) data.set(key, value);
  ASSERT_TRUE(data.save());
}

// ---- The reward-video network's events ----

// Only the persistence library's targets offer videos (the JSON file's target has no network).
TEST(OutsideVideoEvents, EndsPayOncePerVideoShownWithinTheCap) {
  TempDir dir("video-ends");
  seedStore("google", dir.path, {{"numWins", 1.0}});  // Free Coins is offered once a puzzle was won
  Launched game("google", dir.path);
  ASSERT_TRUE(game.start());
  const int before = game.coins();
  auto end = nlohmann::json{{"cmd", "video"}, {"event", "end"}};
  for (int i = 0; i < 15; ++i) game.run(end);  // no video was asked for
  const int unasked = game.coins() - before;

  game.run({{"cmd", "video"}, {"ready", true}});
  game.dismissAlerts();
  game.run({{"cmd", "tap"}, {"target", "options"}});
  game.run({{"cmd", "tap"}, {"target", "back"}});  // the main menu again, now with Free Coins
  game.run({{"cmd", "wait"}, {"ms", 500}});  // Free Coins slides in
  game.dismissAlerts();
  game.run({{"cmd", "tap"}, {"target", "freecoins"}});
  ASSERT_NE(game.alert(), nullptr) << game.sink.events.back().dump();
  ASSERT_EQ(game.alert()->title, "Free Coins!");
  game.run({{"cmd", "alert"}, {"button", 2}});  // Watch Video
  game.run({{"cmd", "wait"}, {"ms", 1100}});
  ASSERT_EQ(game.sink.of("video").back().value("action", ""), "show");
  game.run({{"cmd", "video"}, {"event", "start"}, {"error", false}});
  for (int i = 0; i < 15; ++i) {
    game.run(end);
    game.run({{"cmd", "alert"}, {"dismiss", true}});
  }
  const int paid = game.coins() - before;
  const nlohmann::json saved = readSavedStore("google", dir.path);
  std::printf("outside_data google: 15 ends before any show paid %d coins; one show and 15 ends paid %d, saved %d, "
              "vungleCount %d\n",
              unasked, paid, saved["coins"].get<int>() - before, saved["vungleCount"].get<int>());
  EXPECT_EQ(unasked, 0);
  EXPECT_EQ(paid, 50);
  EXPECT_EQ(saved["coins"], before + 50);
  EXPECT_EQ(saved["vungleCount"], 1);
}

// ---- The news bulletin ----

struct BulletinCase {
  const char* name;
  std::string body;
  bool shown;
};

std::string lineFeeds(std::size_t n) { return std::string(n, '\n'); }

const BulletinCase bulletins[] = {
    {"a 60 kB line without spaces", "huge\n" + std::string(60000, 'w') + "\nhttps://www.example.com/\nRead it\nSHOWBUTTON", true},
    {"65,000 line feeds", "feeds" + lineFeeds(65000), false},
    {"control characters and invisible marks",
     "ctl\nSale\x01\x07\x1B[5m\x7F \xE2\x80\xAEtoday\xE2\x80\x8B!\t\nhttps://www.example.com/\nGo\x1B\nSHOWBUTTON", true},
    {"a message of nothing but controls", "blank\n\x01\x02 \t\xE2\x80\x8B\nhttps://www.example.com/\nGo", false},
};

class OutsideBulletins : public ::testing::TestWithParam<const char*> {};

TEST_P(OutsideBulletins, OnlyReadableTextIsShownAndItFitsTheAlertAndTheScreen) {
  const std::string store = GetParam();
  for (const BulletinCase& c : bulletins) {
    SCOPED_TRACE(c.name);
    TempDir dir("bulletin");
    { Launched first(store, dir.path, c.body); ASSERT_TRUE(first.start()); }  // a bulletin shows from the second launch
    Launched game(store, dir.path, c.body, std::string(LM_SOURCE_DIR) + "/levels", 1700003600);
    ASSERT_TRUE(game.start());
    game.dismissAlerts();  // anything start-up put up (a welcome)
    game.run({{"cmd", "wait"}, {"ms", 2000}});  // the main menu's check comes 1500 ms after it is built
    const AlertInfo* alert = game.alert();
    const nlohmann::json saved = readSavedStore(store, dir.path);
    if (!c.shown) {
      std::printf("outside_data %s, %s: no alert, numNews %d\n", store.c_str(), c.name, saved["numNews"].get<int>());
      EXPECT_EQ(alert, nullptr) << (alert ? alert->message.substr(0, 80) : "");
      EXPECT_EQ(saved["numNews"], 0);
      continue;
    }
    ASSERT_NE(alert, nullptr);
    const AlertLayout& l = game.driven->engine->alerts.layout();
    std::size_t widest = 0;
    for (const std::string& line : l.messageLines) {
      widest = std::max(widest, line.size());
      for (char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line;
    }
    for (const std::string& b : alert->buttons)
      for (char ch : b) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << b;
    std::printf("outside_data %s, %s: message %zu bytes in %zu lines (widest %zu bytes), box %.0f..%.0f of %.0f\n",
                store.c_str(), c.name, alert->message.size(), l.messageLines.size(), widest, l.box.top, l.box.bottom,
                game.driven->engine->contentHeight);
    EXPECT_LE(alert->message.size(), 4 * maxBulletinTextCodePoints);
    for (char ch : alert->message) EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
    EXPECT_EQ(alert->message.find("\xE2\x80\xAE"), std::string::npos);
    EXPECT_GE(l.box.top, 0);
    EXPECT_LE(l.buttons.back().bottom, game.driven->engine->contentHeight);
    EXPECT_EQ(saved["numNews"], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, OutsideBulletins, ::testing::ValuesIn(stores));

// ---- The level files ----

// The shipped levels with line 7 of level 3 (its seventh puzzle) put in place of what was there.
std::string levelsWith(const std::string& dir, const std::string& line) {
  const fs::path levels = fs::path(dir) / "levels";
  fs::create_directories(levels);
  for (const auto& e : fs::directory_iterator(std::string(LM_SOURCE_DIR) + "/levels"))
    fs::copy_file(e.path(), levels / e.path().filename());
  std::ifstream in(levels / "level03.tsv", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  for (int i = 1; i < 7; ++i) at = text.find('\n', at) + 1;
  text.replace(at, text.find('\n', at) - at, line);
  std::ofstream(levels / "level03.tsv", std::ios::binary | std::ios::trunc) << text;
  return levels.string();
}

class OutsideLevelFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(OutsideLevelFiles, AnAnswerNoTileCanShowStopsStartUpWithItsLine) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string line;
    const char* why;
  } cases[] = {
      {"an upper-case answer", "Fruit\ta sweet part of a plant", "upper-case letter"},
      {"bytes that are not UTF-8", "fr\xC3uit\ta sweet part of a plant", "not UTF-8"},
      {"a NUL", "fr\0uit\ta sweet part of a plant"s, "control character, U+0000"},
      {"a CR inside the answer", "fr\ruit\ta sweet part of a plant", "control character, U+000D"},
      {"a zero-width space", "fr\xE2\x80\x8Buit\ta sweet part of a plant", "invisible character, U+200B"},
      {"a bidi override", "\xE2\x80\xAE" "tiurf\ta sweet part of a plant", "invisible character, U+202E"},
      {"a lone combining mark", "fruit\xCC\x81\ta sweet part of a plant", "combining mark standing alone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("levels");
    fs::create_directories(dir.path + "/data");
    Launched game(GetParam(), dir.path + "/data", "", levelsWith(dir.path, c.line));
    EXPECT_FALSE(game.start());
    const std::vector<nlohmann::json> stopped = game.sink.of("stopped");
    ASSERT_EQ(stopped.size(), 1u);
    const std::string message = stopped[0].value("message", "");
    std::printf("outside_data %s, %s: %s\n", GetParam(), c.name, message.c_str());
    EXPECT_EQ(message.rfind("Level 3, puzzle 7 answer has ", 0), 0u) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
    EXPECT_NE(message.find("level03.tsv, line 7)."), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, OutsideLevelFiles, ::testing::ValuesIn(stores));

// ---- A screenshot's file ----

class OutsideScreenshots : public ::testing::TestWithParam<const char*> {};

TEST_P(OutsideScreenshots, AScreenshotThatDoesNotFitOnTheDiskIsAnErrorAndLeavesNoFileCutShort) {
  SmallDisk disk("size=256k");
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  TempDir dir("shots");
  Launched game(GetParam(), dir.path);
  ASSERT_TRUE(game.start());
  const std::string shot = disk.data() + "/shot.png";
  const long filler = disk.fill();
  game.run({{"cmd", "screenshot"}, {"path", shot}});
  const std::vector<nlohmann::json> errors = game.sink.of("error");
  std::error_code ec;
  const bool left = fs::exists(shot, ec);
  std::printf("outside_data %s: disk filled with %ld bytes; screenshot gave %zu error event(s)%s%s; file left: %s\n",
              GetParam(), filler, errors.size(), errors.empty() ? "" : ": ",
              errors.empty() ? "" : errors.back().value("message", "").c_str(), left ? "yes" : "no");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].value("message", "").find("screenshot " + shot), std::string::npos);
  EXPECT_FALSE(left);

  disk.unfill();
  game.run({{"cmd", "screenshot"}, {"path", shot}});
  EXPECT_EQ(game.sink.of("error").size(), 1u);
  std::ifstream in(shot, std::ios::binary);
  std::string head(8, '\0');
  in.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, OutsideScreenshots, ::testing::ValuesIn(stores));

}  // namespace
}  // namespace lm
