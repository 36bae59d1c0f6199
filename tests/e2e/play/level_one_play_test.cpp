// A fresh player's whole first level, played by taps through the script interface, once per
// store target: first launch, forty puzzles with wrong answers, every hint, the prompts, the
// level menu afterwards and a trip to the background; then the events and the saved progress are
// held against the game's rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "game_session.h"
#include "play_moves.h"
#include "tests/support/temp_dir.h"

namespace lm::play {
namespace {

// Ids of our own, so the checks do not lean on the built-in values.
const json kSettings = {
    {"analyticsKey", {{"apple", "APPLEKEY000000000001"}, {"amazon", "AMAZONKEY00000000002"}, {"google", "GOOGLEKEY00000000003"}}},
    {"leaderboardCategory", "com.example.play.test.leaderboard1"},
    {"appStoreId", "123456789"},
    {"nookEan", "1234567890123"},
    {"amazonPackage", "com.example.playtest.amazon.pkg01"},
    {"googlePackage", "com.example.playtest.google.pkg01"},
    {"windowsStoreId", "11111111-2222-3333-4444-555555555555"},
    {"signupForm",
     {{"apple", "https://forms.example/apple"},
      {"amazon", "https://forms.example/amazon"},
      {"google", "https://forms.example/google"},
      {"windows", "https://forms.example/windows"}}},
    // A port nobody listens on: the news request fails at once instead of waiting for a resolver.
    {"newsHost", "http://127.0.0.1:9"},
};

struct StoreCase {
  const char* store;
  bool analyticsStarted;  // analytics-init with the store's key
  bool analyticsSilent;   // not one analytics event may reach the service
  bool leaderboard;
  const char* rateId;     // id passed to the rate page; nullptr when the store opens a web page instead
  bool soundOffSpell;     // play part of the level with the sound switched off
};

std::ostream& operator<<(std::ostream& os, const StoreCase& c) { return os << c.store; }

const StoreCase kStores[] = {
    {"apple", true, false, true, "123456789", false},
    {"amazon", true, false, false, "com.example.playtest.amazon.pkg01", false},
    {"google", true, false, false, "com.example.playtest.google.pkg01", true},
    {"nook", false, false, false, "1234567890123", false},
    {"windows", false, true, false, nullptr, false},
    {"none", false, false, false, "", false},
};

std::vector<json> analyticsNamed(const std::vector<json>& analytics, const std::string& name) {
  std::vector<json> out;
  for (const auto& e : analytics)
    if (e.value("name", "") == name) out.push_back(e);
  return out;
}

class LevelOnePlay : public ::testing::TestWithParam<StoreCase> {
 protected:
  void SetUp() override {
    std::ofstream(dir_ + "/settings.json") << kSettings.dump();
    std::filesystem::create_directory(dir_ + "/data");
    game_ = std::make_unique<GameSession>(
        LM_GAME_BINARY,
        std::vector<std::string>{"--store", GetParam().store, "--clock", "1700000000", "--data-dir", dir_ + "/data",
                                 "--settings", dir_ + "/settings.json"},
        dir_ + "/stderr.txt");
  }

  json tap(const std::string& target) {
    game_->send({{"cmd", "tap"}, {"target", target}});
    return game_->state();
  }
  json alertButton(int n) {
    game_->send({{"cmd", "alert"}, {"button", n}});
    return game_->state();
  }
  json wait(int ms) {
    game_->send({{"cmd", "wait"}, {"ms", ms}});
    return game_->state();
  }
  std::vector<std::string> soundsSince(size_t mark) {
    std::vector<std::string> out;
    for (const auto& e : game_->since(mark, "sound")) out.push_back(e.at("name"));
    return out;
  }
  bool playsSound(size_t mark, const std::string& name) {
    for (const auto& s : soundsSince(mark))
      if (s == name) return true;
    return false;
  }

  test::TempDir temp_{"play"};
  std::string dir_{temp_.path};
  std::unique_ptr<GameSession> game_;  // after the folder, so the game ends before it goes
};

TEST_P(LevelOnePlay, FirstLevelFromFirstLaunchToTheBackground) {
  const StoreCase& sc = GetParam();
  bool sound = true;

  // First launch: the welcome alert over the main menu, then help and back.
  json st = game_->state();
  ASSERT_EQ(st.at("scene"), "mainmenu");
  ASSERT_FALSE(st.at("alert").is_null());
  EXPECT_EQ(st["alert"]["title"], "Welcome!");
  EXPECT_EQ(st["alert"]["message"], "Please check out the instructions before you start playing.");
  EXPECT_EQ(st["alert"]["buttons"], json::array({"Continue"}));
  EXPECT_EQ(st["progress"]["coins"], 500);

  size_t mark = game_->mark();
  st = alertButton(1);
  EXPECT_EQ(st.at("scene"), "help");
  EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"click"});
  game_->send({{"cmd", "tap"}, {"x", 160}, {"y", 240}});
  st = game_->state();
  EXPECT_EQ(st.at("scene"), "help");
  game_->send({{"cmd", "tap"}, {"x", 160}, {"y", 240}});
  st = game_->state();
  ASSERT_EQ(st.at("scene"), "mainmenu");
  EXPECT_TRUE(st.at("alert").is_null()) << "the welcome shows once";
  EXPECT_EQ(st["store"]["showedTutorial"], true);
  EXPECT_EQ(st["store"]["numOpens"], 1);

  size_t soundOffMark = 0;
  if (sc.soundOffSpell) {
    mark = game_->mark();
    st = tap("sound");
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"click"}) << "the click is heard as the sound goes off";
    auto volumes = game_->since(mark, "volume");
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back()["value"], 0);
    EXPECT_EQ(st["store"]["sound"], false);
    sound = false;
    soundOffMark = game_->mark();
  }

  st = tap("play");
  ASSERT_EQ(st.at("scene"), "levelmenu");
  st = tap("row:1");
  ASSERT_EQ(st.at("scene"), "gameplay");

  int coins = 500;
  int levelScore = 0;
  int hints = 0;
  std::vector<int> hintsPerPuzzle;

  for (int p = 1; p <= 40; ++p) {
    SCOPED_TRACE("puzzle " + std::to_string(p));
    st = game_->state();
    ASSERT_EQ(st.at("scene"), "gameplay");
    ASSERT_FALSE(st.at("board").is_null());
    ASSERT_EQ(st["progress"]["puzzleNumber"], p);
    json board = st["board"];
    EXPECT_EQ(board["score"], 100);
    EXPECT_EQ(board["hintsThisPuzzle"], 0);
    EXPECT_EQ(board["tileLetters"].size(), 12u);
    int puzzleScore = 100;
    int puzzleHints = 0;

    if (sc.soundOffSpell && p == 6) {
      // Sound back on: out through both back arrows to the main menu, toggle, and in again.
      EXPECT_TRUE(soundsSince(soundOffMark).empty()) << "sounds played while the switch was off";
      st = tap("back");
      ASSERT_EQ(st.at("scene"), "levelmenu") << "no letter placed: the back arrow leaves at once";
      st = tap("back");
      ASSERT_EQ(st.at("scene"), "mainmenu");
      EXPECT_TRUE(st.at("alert").is_null()) << "the welcome belongs to the first visit";
      EXPECT_TRUE(findControl(st, "freecoins").is_null()) << "no video is ready";
      mark = game_->mark();
      st = tap("sound");
      EXPECT_TRUE(soundsSince(mark).empty()) << "the click is not heard as the sound comes on";
      auto volumes = game_->since(mark, "volume");
      ASSERT_FALSE(volumes.empty());
      EXPECT_EQ(volumes.back()["value"], 1);
      EXPECT_EQ(st["store"]["sound"], true);
      sound = true;
      mark = game_->mark();
      st = tap("play");
      EXPECT_TRUE(playsSound(mark, "click"));
      st = tap("row:1");
      ASSERT_EQ(st.at("scene"), "gameplay");
      ASSERT_EQ(st["progress"]["puzzleNumber"], 6);
      EXPECT_EQ(st["board"]["tileLetters"], board["tileLetters"]) << "the same puzzle shows the same tiles";
      board = st["board"];
    }

    if (p == 1) {
      // 95 seconds on the clock before the answer: 9 tens of seconds.
      st = wait(95000);
      // The tap sound follows the filled count: tap1 for the first letter, tap7 from the seventh on.
      size_t before = game_->mark();
      auto taps = rightTaps(board);
      tapTiles(*game_, std::vector<int>(taps.begin(), taps.end() - 1));
      game_->state();
      std::vector<std::string> expected;
      for (size_t i = 0; i + 1 < taps.size(); ++i) expected.push_back("tap" + std::to_string(std::min<size_t>(i + 1, 7)));
      EXPECT_EQ(soundsSince(before), sound ? expected : std::vector<std::string>{});
    }
    if (p == 2 || p == 7) {
      auto taps = wrongTaps(board);
      ASSERT_FALSE(taps.empty());
      mark = game_->mark();
      tapTiles(*game_, taps);
      st = wait(300);
      EXPECT_EQ(st["board"]["score"], 99) << "a wrong verdict costs a point";
      EXPECT_EQ(st["board"]["solved"], false);
      EXPECT_EQ(st["board"]["wrongBar"], 1);
      if (sound) {
        EXPECT_TRUE(playsSound(mark, "wrong"));
      }
      puzzleScore = 99;
      if (p == 7) {
        mark = game_->mark();
        st = tap("reveal");
        ASSERT_FALSE(st.at("alert").is_null());
        EXPECT_EQ(st["alert"]["title"], "");
        EXPECT_EQ(st["alert"]["message"], "Please clear one or more letters to use Reveal.");
        EXPECT_EQ(st["alert"]["buttons"], json::array({"OK"}));
        st = alertButton(1);
        EXPECT_EQ(st["progress"]["coins"], coins) << "a refused reveal costs nothing";
        EXPECT_EQ(st["board"]["hintsThisPuzzle"], 0);
        EXPECT_TRUE(game_->since(mark, "analytics").empty());
      }
      mark = game_->mark();
      st = tap("tile:" + std::to_string(taps.back()));
      EXPECT_EQ(st["board"]["wrongBar"], 0) << "sending a tile home hides the wrong bar";
      EXPECT_EQ(st["board"]["tiles"][taps.back() - 1]["isPlaced"], false);
      if (sound) {
        EXPECT_TRUE(playsSound(mark, "tap0"));
      }
    }
    if (p == 3) {
      mark = game_->mark();
      std::multiset<std::pair<double, double>> homes;
      for (const auto& t : board["tiles"]) homes.insert({t["x"].get<double>(), t["y"].get<double>()});
      st = tap("reorder");
      EXPECT_TRUE(st.at("alert").is_null()) << "reorder asks nothing";
      std::multiset<std::pair<double, double>> after;
      for (const auto& t : st["board"]["tiles"]) after.insert({t["x"].get<double>(), t["y"].get<double>()});
      EXPECT_EQ(after, homes) << "reorder deals the free tiles the same home positions";
      EXPECT_EQ(st["progress"]["coins"], coins) << "reorder is free";
      EXPECT_EQ(st["board"]["hintsThisPuzzle"], 1);
      EXPECT_EQ(st["store"]["hintsUsed"], hints + 1);
      puzzleHints = 1;
    }
    if (p == 4) {
      st = tap("remove");
      ASSERT_FALSE(st.at("alert").is_null());
      EXPECT_EQ(st["alert"]["message"], "Remove a letter? (50 coins)");
      EXPECT_EQ(st["alert"]["buttons"], json::array({"OK", "Cancel"}));
      st = alertButton(2);
      EXPECT_EQ(st["progress"]["coins"], coins) << "Cancel spends nothing";
      EXPECT_EQ(st["board"]["hintsThisPuzzle"], 0);
      st = tap("remove");
      st = alertButton(1);
      coins -= 50;
      EXPECT_EQ(st["progress"]["coins"], coins);
      EXPECT_TRUE(hasText(st, std::to_string(coins))) << "the coin counter follows the balance";
      int removed = 0;
      for (const auto& t : st["board"]["tiles"])
        if (t["removed"].get<bool>()) {
          ++removed;
          EXPECT_DOUBLE_EQ(t["opacity"].get<double>(), 0.25);
        }
      EXPECT_EQ(removed, 1);
      EXPECT_EQ(st["board"]["hintsThisPuzzle"], 1);
      puzzleHints = 1;
    }
    if (p == 5) {
      st = tap("reveal");
      ASSERT_FALSE(st.at("alert").is_null());
      EXPECT_EQ(st["alert"]["message"], "Reveal a letter? (50 coins)");
      EXPECT_EQ(st["alert"]["buttons"], json::array({"OK", "Cancel"}));
      st = alertButton(1);
      coins -= 50;
      EXPECT_EQ(st["progress"]["coins"], coins);
      int locked = 0;
      auto letters = answerLetters(st["board"]);
      for (const auto& t : st["board"]["tiles"])
        if (t["locked"].get<bool>()) {
          ++locked;
          ASSERT_TRUE(t["isPlaced"].get<bool>());
          int pos = t["answerPosition"].get<int>();
          EXPECT_EQ(st["board"]["tileLetters"][t["index"].get<int>() - 1], letters.at(pos - 1))
              << "a revealed tile stands where its letter belongs";
        }
      EXPECT_EQ(locked, 1);
      puzzleHints = 1;
    }
    if (p == 8) {
      // One letter placed: the back arrow asks first; Cancel stays, "Yes, Go back" leaves.
      auto taps = rightTaps(board);
      tapTiles(*game_, {taps.front()});
      st = tap("back");
      ASSERT_FALSE(st.at("alert").is_null());
      EXPECT_EQ(st["alert"]["title"], "");
      EXPECT_EQ(st["alert"]["message"],
                "Are you sure you want to go back? You will lose all progress for this puzzle.");
      EXPECT_EQ(st["alert"]["buttons"], json::array({"Yes, Go back", "Cancel"}));
      st = alertButton(2);
      EXPECT_EQ(st.at("scene"), "gameplay");
      tap("back");
      st = alertButton(1);
      ASSERT_EQ(st.at("scene"), "levelmenu");
      st = tap("row:1");
      ASSERT_EQ(st.at("scene"), "gameplay");
      EXPECT_EQ(st["progress"]["puzzleNumber"], 8);
      EXPECT_EQ(st["board"]["tileLetters"], board["tileLetters"]);
      for (const auto& s : st["board"]["slots"]) EXPECT_EQ(s, 0) << "the puzzle starts over";
    }

    mark = game_->mark();
    if (p == 6) {
      st = tap("solve");
      ASSERT_FALSE(st.at("alert").is_null());
      EXPECT_EQ(st["alert"]["message"], "Solve the puzzle? (150 coins)");
      EXPECT_EQ(st["alert"]["buttons"], json::array({"OK", "Cancel"}));
      st = alertButton(1);
      coins -= 150;
      puzzleHints = 1;
    } else {
      st = solveByTaps(*game_);
    }
    hints += puzzleHints;
    hintsPerPuzzle.push_back(puzzleHints);

    // The win, before any time passes.
    ASSERT_EQ(st["board"]["solved"], true);
    EXPECT_EQ(st["board"]["hintsThisPuzzle"], puzzleHints);
    EXPECT_EQ(st["progress"]["coins"], coins) << "the prize waits 750 ms";
    levelScore += puzzleScore;
    EXPECT_EQ(st["store"]["level01PuzzlesCompleted"], p);
    EXPECT_EQ(st["store"]["level01Score"], levelScore);
    EXPECT_EQ(st["store"]["numWins"], p);
    EXPECT_EQ(st["store"]["hintsUsed"], hints);
    EXPECT_EQ(st["progress"]["puzzlesCompleted"], p);
    std::string banner = textStartingWith(st, "LEVEL ");
    bool bannerShown = banner.find("UNLOCKED") != std::string::npos;

    st = wait(1000);
    coins += 10;
    EXPECT_EQ(st["progress"]["coins"], coins) << "coins after the prize";
    EXPECT_EQ(st["store"]["coins"], coins);
    EXPECT_TRUE(hasText(st, std::to_string(coins)));
    // The overlay has faded in by now, and the prize line shows from 750 ms on.
    EXPECT_TRUE(hasText(st, "SCORE: " + std::to_string(puzzleScore)));
    EXPECT_TRUE(hasText(st, "+10   ")) << "the prize line on a level not yet completed";
    EXPECT_EQ(hasText(st, "TOUCH ANYWHERE TO CONTINUE"), p == 1) << "the continue hint shows on the first win only";
    if (sound) {
      EXPECT_TRUE(playsSound(mark, "right"));
      EXPECT_TRUE(playsSound(mark, "coins"));
    }
    banner = textStartingWith(st, "LEVEL ");
    bannerShown = bannerShown || banner.find("UNLOCKED") != std::string::npos;
    if (p == 30) {
      EXPECT_TRUE(bannerShown);
      EXPECT_TRUE(hasText(st, "LEVEL 2 UNLOCKED!"));
    } else {
      EXPECT_FALSE(bannerShown) << banner;
    }

    // The prompts: rating at 10 (declined) and 20 (accepted), then only the newsletter, at 30.
    const json& alert = st.at("alert");
    if (p == 10 || p == 20) {
      ASSERT_FALSE(alert.is_null()) << "rating prompt expected";
      EXPECT_EQ(alert["title"], "Having fun?");
      EXPECT_EQ(alert["message"], "Please help us and spread the love by submitting a 5 star rating! Thanks!");
      EXPECT_EQ(alert["buttons"], json::array({"No Thanks", "Rate It Now"}));
      mark = game_->mark();
      st = alertButton(p == 10 ? 1 : 2);
      if (p == 10) {
        EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"clack"});
        EXPECT_TRUE(game_->since(mark, "rate").empty());
        EXPECT_EQ(st["store"]["didReview"], false);
      } else {
        EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"click"});
        EXPECT_EQ(st["store"]["didReview"], true);
        auto rates = game_->since(mark, "rate");
        auto urls = game_->since(mark, "url");
        if (sc.rateId) {
          ASSERT_EQ(rates.size(), 1u);
          EXPECT_EQ(rates[0]["store"], sc.store);
          EXPECT_EQ(rates[0].value("id", ""), sc.rateId);
          EXPECT_TRUE(urls.empty());
        } else {
          EXPECT_TRUE(rates.empty());
          ASSERT_EQ(urls.size(), 1u) << "windows opens the store's web page";
          EXPECT_NE(urls[0]["url"].get<std::string>().find("11111111-2222-3333-4444-555555555555"), std::string::npos);
        }
      }
    } else if (p == 30) {
      ASSERT_FALSE(alert.is_null()) << "newsletter prompt expected";
      EXPECT_EQ(alert["title"], "Get Dapplewick News!");
      EXPECT_EQ(alert["message"], "Sign up for our newsletter and get info on our new games and promotions!");
      EXPECT_EQ(alert["buttons"], json::array({"No Thanks", "Sign Up Now"}));
      mark = game_->mark();
      st = alertButton(2);
      EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"click"});
      EXPECT_EQ(st["store"]["submittedNewsletter"], true);
      auto urls = game_->since(mark, "url");
      if (kSettings["signupForm"].contains(sc.store)) {
        ASSERT_EQ(urls.size(), 1u);
        EXPECT_EQ(urls[0]["url"], kSettings["signupForm"][sc.store]);
      } else {
        EXPECT_TRUE(urls.empty()) << "no form on this store";
      }
    } else {
      EXPECT_TRUE(alert.is_null()) << "no prompt at win " << p << ": " << alert.dump();
    }

    mark = game_->mark();
    if (p % 5 == 0) {
      // A touch anywhere continues as well as the control does.
      game_->send({{"cmd", "tap"}, {"x", 20}, {"y", 200}});
      st = game_->state();
    } else {
      st = tap("continue");
    }
    if (sound) {
      EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"clack"});
    }
    ASSERT_EQ(st.at("scene"), p < 40 ? "gameplay" : "levelmenu");
  }

  // The level menu after the fortieth: level 2 open, level 1 full, level 3 still locked.
  EXPECT_TRUE(hasText(st, "LEVEL 1"));
  EXPECT_TRUE(hasText(st, "LEVEL 2"));
  EXPECT_TRUE(hasText(st, "40/40"));
  EXPECT_TRUE(hasText(st, "0/40"));
  EXPECT_TRUE(hasText(st, "LEVEL 3"));  // its row says which level it is, locked as it is
  EXPECT_TRUE(hasText(st, "GET 60 CORRECT  OR  500  "));
  EXPECT_FALSE(findControl(st, "row:2").is_null());
  st = tap("row:1");
  ASSERT_FALSE(st.at("alert").is_null());
  EXPECT_EQ(st["alert"]["title"], "Level Already Completed");
  st = alertButton(2);
  EXPECT_EQ(st.at("scene"), "levelmenu");

  // Saved progress against the rules.
  const json& store = st["store"];
  EXPECT_EQ(st["progress"]["coins"], 500 + 40 * 10 - 50 - 50 - 150);
  EXPECT_EQ(st["progress"]["coins"], coins);
  EXPECT_EQ(st["progress"]["puzzlesCompleted"], 40);
  EXPECT_EQ(st["progress"]["score"], 40 * 100 - 2);
  EXPECT_EQ(store["level01Score"], 40 * 100 - 2);
  EXPECT_EQ(store["level01PuzzlesCompleted"], 40);
  EXPECT_EQ(store["level01IsCompleted"], true);
  EXPECT_EQ(store["level02PuzzlesCompleted"], 0);
  EXPECT_EQ(store["level02IsUnlocked"], false) << "a level opened by the count stores nothing";
  EXPECT_EQ(store["numWins"], 40);
  EXPECT_EQ(store["hintsUsed"], 4);
  EXPECT_EQ(store["showedContinue"], 1);
  int totalTime = store["totalTime"].get<int>();
  EXPECT_GE(totalTime, 95);
  EXPECT_LT(totalTime, 95 + 40);

  // Analytics, per store target.
  auto inits = game_->since(0, "analytics-init");
  auto analytics = game_->since(0, "analytics");
  if (sc.analyticsStarted) {
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0]["key"], kSettings["analyticsKey"][sc.store]);
  } else {
    EXPECT_TRUE(inits.empty()) << "the service is not started on " << sc.store;
  }
  if (sc.analyticsSilent) {
    EXPECT_TRUE(analytics.empty()) << "windows sends nothing";
  }
  if (sc.analyticsStarted) {
    auto completed = analyticsNamed(analytics, "puzzleCompleted");
    ASSERT_EQ(completed.size(), 40u);
    EXPECT_EQ(completed[0]["params"]["totalTimeSeconds"], 9) << "95 s give 9 tens";
    for (size_t i = 0; i < completed.size(); ++i)
      EXPECT_EQ(completed[i]["params"]["hintsUsed"], hintsPerPuzzle[i]) << "puzzle " << i + 1;
    for (size_t i = 0; i < analytics.size(); ++i) {
      if (analytics[i]["name"] == "levelCompleted01") {
        ASSERT_GT(i, 0u);
        EXPECT_EQ(analytics[i - 1]["name"], "puzzleCompleted") << "the level follows its last puzzle";
      }
    }
    auto level = analyticsNamed(analytics, "levelCompleted01");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0]["params"]["totalTimeMinutes"], totalTime / 60);
    for (const char* hint : {"reorder", "remove", "reveal", "solve"}) {
      auto h = analyticsNamed(analytics, hint);
      ASSERT_EQ(h.size(), 1u) << hint;
      EXPECT_TRUE(h[0]["params"].empty()) << hint;
    }
    auto review = analyticsNamed(analytics, "reviewClicked");
    ASSERT_EQ(review.size(), 1u);
    EXPECT_EQ(review[0]["params"]["numWins"], 20);
    EXPECT_TRUE(analyticsNamed(analytics, "LEVEL_UNLOCKED").empty()) << "level 2 opened by the count";
    EXPECT_EQ(analytics.size(), 40u + 1 + 4 + 1);
  }

  // The leaderboard: apple only, the running total after every solve.
  std::vector<json> submits;
  for (const auto& e : game_->since(0, "leaderboard"))
    if (e.value("action", "") == "submit") submits.push_back(e);
  if (sc.leaderboard) {
    ASSERT_EQ(submits.size(), 40u);
    EXPECT_EQ(submits.back()["score"], 40 * 100 - 2);
    EXPECT_EQ(submits.front()["score"], 100);
    EXPECT_EQ(submits.back()["category"], kSettings["leaderboardCategory"]);
  } else {
    EXPECT_TRUE(game_->since(0, "leaderboard").empty());
  }

  // To the background and back: p = 40 gives N = 20 for level 3.
  size_t before = game_->mark();
  game_->send({{"cmd", "suspend"}});
  st = game_->state();
  auto notes = game_->since(before, "notification");
  ASSERT_EQ(notes.size(), 3u);
  const int delays[] = {259200, 604800, 1209600};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(notes[i]["action"], "schedule");
    EXPECT_EQ(notes[i]["delay"], delays[i]);
    EXPECT_EQ(notes[i]["text"], "Complete 20 more puzzles to unlock the next level!");
    EXPECT_EQ(notes[i]["sound"], "sounds/right.wav");
  }
  before = game_->mark();
  game_->send({{"cmd", "resume"}});
  st = game_->state();
  notes = game_->since(before, "notification");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]["action"], "cancelAll");
  EXPECT_EQ(st["store"]["numOpens"], 2);

  EXPECT_TRUE(game_->since(0, "error").empty()) << game_->since(0, "error").front().dump();
  EXPECT_EQ(game_->finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, LevelOnePlay, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.store); });

}  // namespace
}  // namespace lm::play
