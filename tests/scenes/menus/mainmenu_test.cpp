// The main menu end to end: which controls each store target has and where the bottom row sits,
// Free Coins, the first-run welcome, the sound toggle, More Games and the leaderboards.
#include <gtest/gtest.h>

#include <set>

#include "menu_run.h"

namespace lm::menus {
namespace {

// Controls that share a target count once in the set. A control without a target adds an empty
// string, so it makes a comparison with the expected names fail.
std::set<std::string> targets(const nlohmann::json& state) {
  std::set<std::string> out;
  for (const auto& c : state["controls"]) out.insert(c.value("target", ""));
  return out;
}

// A control's x and y are its left and top edges, so half its size is added to compare it with a
// layout position.
double centreX(const nlohmann::json& c) { return c["x"].get<double>() + c["width"].get<double>() / 2; }
double centreY(const nlohmann::json& c) { return c["y"].get<double>() + c["height"].get<double>() / 2; }

// A returning player: no welcome alert.
MenuRun& returning(MenuRun& game, std::map<std::string, Value> keys = {}) {
  // An entry already in keys wins over this default, because emplace does not overwrite. The
  // result is the caller's own game, seeded and ready to run.
  keys.emplace("numOpens", 5.0);
  game.seed(keys);
  return game;
}

TEST(MainMenu, ControlsAndBottomRowFollowTheStoreTarget) {
  struct Case {
    std::string store;
    double sound, moreGames, leaderboards;  // centre x, or < 0 when absent
  };
  // The bottom row is spread by how many buttons it has: three stand at 50, 160 and 270, two at 96
  // and 224, and a single one in the middle at 160.
  const Case cases[] = {{"apple", 50, 160, 270},   {"amazon", 96, 224, -1}, {"google", 96, 224, -1},
                        {"nook", 96, 224, -1},      {"none", 96, 224, -1},   {"windows", 160, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    MenuRun game(c.store);
    returning(game);
    const auto st = states(game.run({cmd("state")})).at(0);
    EXPECT_EQ(st["scene"], "mainmenu");
    // Free Coins is not expected on any store here, because no win is seeded.
    std::set<std::string> want = {"play", "help", "options", "sound"};
    if (c.moreGames >= 0) want.insert("moregames");
    if (c.leaderboards >= 0) want.insert("gamecenter");
    // The sets must be equal, so a button that should not be on this store fails the test just as
    // a missing one does.
    EXPECT_EQ(targets(st), want);
    for (const auto& ctl : st["controls"]) {
      const std::string t = ctl["target"];
      // Controls outside the bottom row (play, help and options) are centred on the 320 unit
      // width, hence the fallback of 160.
      double x = t == "sound" ? c.sound : t == "moregames" ? c.moreGames : t == "gamecenter" ? c.leaderboards : 160;
      EXPECT_DOUBLE_EQ(centreX(ctl), x) << t;
      if (t == "sound" || t == "moregames" || t == "gamecenter") {
        EXPECT_DOUBLE_EQ(centreY(ctl), 480 - 35) << t;
      }
    }
    EXPECT_TRUE(st["texts"].empty());  // the menu has no bitmap texts
  }
}

TEST(MainMenu, WithLessMotionFreeCoinsFadesInWhereItComesToRest) {
  MenuRun game("none");
  game.options = {"--reduced-motion"};
  returning(game, {{"numWins", 1.0}});
  // The states are taken at 0, 125 and 250 ms. The position must already be final in all three,
  // which a slide would fail at the first; only the visibility changes over time.
  Events st = states(game.run({cmd("state"), wait(125), cmd("state"), wait(125), cmd("state")}));
  ASSERT_EQ(st.size(), 3u);
  for (const auto& s : st) {
    EXPECT_DOUBLE_EQ(centreY(control(s, "freecoins")), 24);
    EXPECT_DOUBLE_EQ(centreX(control(s, "freecoins")), 320 - 30);
  }
  EXPECT_FALSE(control(st[0], "freecoins")["visible"].get<bool>());  // not yet faded in
  EXPECT_TRUE(control(st[2], "freecoins")["visible"].get<bool>());
}

TEST(MainMenu, FreeCoinsOnlyAfterAWinAndWhereVideosAreOffered) {
  struct Case { std::string store; double wins; bool ready; bool shown; };
  // The "none" target needs only a win. On apple and google a video must be ready as well, and
  // amazon, nook and windows do not show the badge even with both.
  const Case cases[] = {
      {"none", 0, false, false}, {"none", 1, false, true},    {"apple", 1, true, true},  {"apple", 1, false, false},
      {"google", 1, true, true}, {"google", 0, true, false},  {"amazon", 1, true, false}, {"nook", 1, true, false},
      {"windows", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.store << " wins " << c.wins << " ready " << c.ready);
    MenuRun game(c.store);
    returning(game, {{"numWins", c.wins}});
    // Readiness is asked while the menu is built: report it, then build the menu again.
    Events ev = game.run({nlohmann::json{{"cmd", "video"}, {"ready", c.ready}}.dump(), tap("options"), tap("back"),
                          cmd("state"), wait(250), cmd("state")});
    // The first state is taken right after the menu is rebuilt, with the badge still at its
    // starting point, and the second 250 ms later, when the slide has ended.
    Events st = states(ev);
    ASSERT_EQ(st.size(), 2u);
    EXPECT_EQ(!control(st[0], "freecoins").is_null(), c.shown);
    if (c.shown) {
      // The badge slides from 60 above the top edge to 24 below it, 30 in from the right.
      EXPECT_DOUBLE_EQ(centreY(control(st[0], "freecoins")), -60);
      EXPECT_DOUBLE_EQ(centreY(control(st[1], "freecoins")), 24);
      EXPECT_DOUBLE_EQ(centreX(control(st[1], "freecoins")), 320 - 30);
    }
  }
}

TEST(MainMenu, FreeCoinsOffersAVideoAndNoThanksDeclines) {
  MenuRun game("none");
  returning(game, {{"numWins", 3.0}});
  // The first wait lets the badge finish its 250 ms slide from above the screen before it is
  // tapped. Button 1 is No Thanks and button 2 Watch Video, so the declined offer comes first and
  // the accepted one after it.
  Events ev = game.run({wait(300), tap("freecoins"), cmd("state"), alertButton(1), wait(50), cmd("state"),
                        tap("freecoins"), alertButton(2), wait(50), cmd("state")});
  Events st = states(ev);
  ASSERT_EQ(st.size(), 3u);
  EXPECT_EQ(st[0]["alert"]["title"], "Free Coins!");
  EXPECT_EQ(st[0]["alert"]["message"], "Do you want watch a short video and get 50 free coins?");
  EXPECT_EQ(st[0]["alert"]["buttons"], nlohmann::json({"No Thanks", "Watch Video"}));
  // The badge's own click falls before state 0, so only the sound of the declining button is left
  // in this stretch.
  EXPECT_EQ(names(between(ev, 0), "sound", "name"), std::vector<std::string>{"clack"});
  EXPECT_EQ(st[1]["progress"]["coins"], 500);
  // Watch Video on the desktop target: click, then the reward at once.
  EXPECT_EQ(names(between(ev, 1), "sound", "name"), (std::vector<std::string>{"click", "click", "coins"}));
  // The reward is added to the balance that declining left untouched: 500 + 50.
  EXPECT_EQ(st[2]["progress"]["coins"], 550);
  EXPECT_EQ(st[2]["alert"]["title"], "Thanks for watching!");
}

TEST(MainMenu, FreeCoinsPastTheDailyLimitSaysSorry) {
  MenuRun game("none");
  // A stored day ahead of today (the clock was set back) offers nothing until it comes round.
  returning(game, {{"numWins", 3.0}, {"vungleDay", 99999999.0}, {"vungleCount", 10.0}});
  Events ev = game.run({wait(300), tap("freecoins"), cmd("state")});
  const auto alert = states(ev).at(0)["alert"];
  EXPECT_EQ(alert["title"], "Sorry!");
  EXPECT_EQ(alert["message"], "You have exceeded the maximum videos you can watch in a day. Please try again tomorrow!");
  EXPECT_EQ(alert["buttons"], nlohmann::json({"Ok"}));
}

TEST(MainMenu, WelcomeOnlyWhileOpensAreAtMostOneAndTheTutorialWasNeverShown) {
  struct Case { std::map<std::string, Value> keys; bool shown; };
  // Either condition is enough to hold the welcome back. A count of 1 still shows it and 2 does
  // not, and showedTutorial stops it even when no count is stored.
  const Case cases[] = {
      {{}, true},  // the very first launch
      {{{"numOpens", 1.0}}, true},
      {{{"numOpens", 2.0}}, false},
      {{{"showedTutorial", true}}, false},
  };
  for (const Case& c : cases) {
    MenuRun game("none");
    // The empty case skips seeding altogether, so the game starts without a save store, as on a
    // first launch.
    if (!c.keys.empty()) game.seed(c.keys);
    const auto alert = states(game.run({cmd("state")})).at(0)["alert"];
    EXPECT_EQ(!alert.is_null(), c.shown);
    if (c.shown) {
      EXPECT_EQ(alert["title"], "Welcome!");
      EXPECT_EQ(alert["message"], "Please check out the instructions before you start playing.");
      EXPECT_EQ(alert["buttons"], nlohmann::json({"Continue"}));
    }
  }
}

TEST(MainMenu, ContinueGoesToHelpAndTheNextVisitShowsNoWelcome) {
  MenuRun game("none");
  // Help is left by tapping the screen twice, by position and not by target. No store is seeded
  // here, so the welcome is already up when the first line presses its button.
  Events ev = game.run({alertButton(1), wait(50), cmd("state"), tapAt(160, 240), tapAt(160, 240), cmd("state")});
  Events st = states(ev);
  EXPECT_EQ(names(between(ev, -1), "sound", "name"), std::vector<std::string>{"click"});
  EXPECT_EQ(st[0]["scene"], "help");
  // This stored flag is what keeps the welcome from coming back when the main menu is shown again.
  EXPECT_EQ(st[0]["store"]["showedTutorial"], true);
  EXPECT_EQ(st[1]["scene"], "mainmenu");
  EXPECT_TRUE(st[1]["alert"].is_null());
}

TEST(MainMenu, SoundToggleClicksOnlyWhenTurningSoundOff) {
  MenuRun game("none");
  returning(game);
  // Sound starts on. The first tap stores false and is heard, the second stores true and is
  // silent, so the two stretches of events differ by one click.
  Events ev = game.run({tap("sound"), cmd("state"), tap("sound"), cmd("state")});
  Events st = states(ev);
  EXPECT_EQ(names(between(ev, -1), "sound", "name"), std::vector<std::string>{"click"});
  EXPECT_EQ(st[0]["store"]["sound"], false);
  EXPECT_TRUE(named(between(ev, 0), "sound").empty());
  EXPECT_EQ(st[1]["store"]["sound"], true);
  for (const auto& s : st) {
    // More than one control can carry the "sound" target, one for each look of the toggle, so the
    // visible ones are counted: exactly one must show in either setting.
    int shown = 0;
    for (const auto& c : s["controls"])
      if (c["target"] == "sound" && c["visible"] == true) ++shown;
    EXPECT_EQ(shown, 1);
  }
}

TEST(MainMenu, MoreGamesIsAPlaceholderOnTheDesktopAndSilentElsewhere) {
  struct Case { std::string store; bool alert; };
  for (const Case& c : {Case{"none", true}, Case{"google", false}, Case{"apple", false}}) {
    SCOPED_TRACE(c.store);
    MenuRun game(c.store);
    returning(game);
    Events ev = game.run({tap("moregames"), cmd("state")});
    // The whole run is searched, not one stretch of it, so the button must click once on every
    // store, whether or not an alert follows.
    EXPECT_EQ(names(ev, "sound", "name"), std::vector<std::string>{"click"});
    const auto alert = states(ev).at(0)["alert"];
    EXPECT_EQ(!alert.is_null(), c.alert);
    if (c.alert) {
      EXPECT_EQ(alert["title"], "More Games");
      EXPECT_EQ(alert["message"], "On the device More Games would pop up here.");
      EXPECT_EQ(alert["buttons"], nlohmann::json({"Ok"}));
    }
  }
}

TEST(MainMenu, LeaderboardsShowOnApple) {
  MenuRun game("apple");
  returning(game);
  Events ev = game.run({tap("gamecenter")});
  // "init" is expected without any tap asking for it. The tap on the button accounts for "show",
  // and the order matters.
  EXPECT_EQ(names(ev, "leaderboard", "action"), (std::vector<std::string>{"init", "show"}));
}

TEST(MainMenu, PlayHelpOptionsGoToTheirScenes) {
  MenuRun game("none");
  returning(game);
  // Each scene reports itself when it is entered, the starting main menu included. Seven names are
  // therefore expected from three round trips: 1 + 3 * 2.
  Events ev = game.run({tap("play"), tap("back"), tap("help"), tapAt(1, 1), tapAt(1, 1), tap("options"), tap("back")});
  EXPECT_EQ(names(ev, "scene", "name"), (std::vector<std::string>{"mainmenu", "levelmenu", "mainmenu", "help",
                                                                   "mainmenu", "options", "mainmenu"}));
}

}  // namespace
}  // namespace lm::menus
