// The help screen's two pages and the options screen's links, end to end.
#include <gtest/gtest.h>

#include <optional>

#include "game/scenes/help/help.h"
#include "menu_run.h"

namespace lm::menus {
namespace {

// Drives the help and options screens with scripts and checks the events they produce. Each test
// seeds a saved open count through this helper, runs a list of commands, and places "state"
// commands as markers: states() gives the snapshots, and between(ev, 0) the events from the first
// marker to the second. Sounds and opened addresses are therefore tied to the single step between
// two snapshots.
MenuRun& returning(MenuRun& game) {
  game.seed({{"numOpens", 5.0}});
  return game;
}

TEST(Help, TwoReleasesLeaveEachWithAClick) {
  MenuRun game("none");
  returning(game);
  // The two taps are far apart, at (300, 20) and (10, 470), so the page has to turn wherever the
  // touch lands.
  Events ev = game.run({tap("help"), cmd("state"), tapAt(300, 20), cmd("state"), tapAt(10, 470), cmd("state")});
  Events st = states(ev);
  // Stops the test here when a snapshot is missing, since the lines below index all three.
  ASSERT_EQ(st.size(), 3u);
  EXPECT_EQ(st[0]["scene"], "help");
  EXPECT_TRUE(hasText(st[0], "INSTRUCTIONS", "CubanoWhite60"));
  EXPECT_TRUE(hasText(st[0], HelpScene::bodyText, "CubanoWhiteLevel"));
  EXPECT_TRUE(hasText(st[0], "Touch Anywhere To Continue", "CubanoWhiteSmall"));
  // "Reorder" belongs to page two, so its absence shows that the pages are not drawn over each
  // other.
  EXPECT_FALSE(hasText(st[0], "Reorder"));

  EXPECT_EQ(names(between(ev, 0), "sound", "name"), std::vector<std::string>{"click"});
  EXPECT_EQ(st[1]["scene"], "help");
  EXPECT_FALSE(hasText(st[1], "INSTRUCTIONS"));
  EXPECT_TRUE(hasText(st[1], "Use hints if you|get stuck!", "CubanoWhiteLevel"));
  for (const char* label : {"Reorder", "Remove", "Reveal", "Solve"}) EXPECT_TRUE(hasText(st[1], label, "CubanoWhite20"));
  EXPECT_TRUE(hasText(st[1], "Touch Anywhere To Continue"));

  EXPECT_EQ(names(between(ev, 1), "sound", "name"), std::vector<std::string>{"click"});
  EXPECT_EQ(st[2]["scene"], "mainmenu");
  EXPECT_TRUE(st[2]["texts"].empty());  // every help text was released
}

TEST(Help, ACancelledTouchDoesNotTurnThePage) {
  MenuRun game("none");
  returning(game);
  // The touch begins and is cancelled at one point without an ending, so only the cancel can
  // decide the outcome.
  Events ev = game.run({tap("help"), cmd("state"), touch("began", 160, 240), touch("cancelled", 160, 240),
                        cmd("state")});
  EXPECT_TRUE(named(between(ev, 0), "sound").empty());
  EXPECT_TRUE(hasText(states(ev)[1], "INSTRUCTIONS"));
}

TEST(Help, AComingBackStartsOnPageOne) {
  MenuRun game("google");  // its back key leaves help from page 2
  returning(game);
  // The tap turns to page two before the back key leaves. The first snapshot is taken only after
  // that, so st[0] is the main menu and st[1] the second visit to help.
  Events ev = game.run({tap("help"), tapAt(160, 240), nlohmann::json{{"cmd", "key"}, {"name", "back"}}.dump(),
                        cmd("state"), tap("help"), cmd("state")});
  Events st = states(ev);
  EXPECT_EQ(st[0]["scene"], "mainmenu");
  EXPECT_EQ(st[1]["scene"], "help");
  EXPECT_TRUE(hasText(st[1], "INSTRUCTIONS"));
  EXPECT_FALSE(hasText(st[1], "Reorder"));
}

TEST(Options, LinksFollowTheStoreTarget) {
  struct Case {
    std::string store, target;
    std::optional<bool> answer;  // how the system answers the first address the game opens
    // The exact addresses expected, in order; an empty list means that the button clicks but opens
    // nothing.
    std::vector<std::string> urls;
  };
  const Case cases[] = {
      {"nook", "newsletter", true, {}},
      {"none", "newsletter", true, {}},
      {"apple", "newsletter", true, {"https://signup.test/apple"}},
      {"windows", "newsletter", true, {"https://signup.test/windows"}},
      {"windows", "like", true, {"https://facebook.test/123456789012"}},
      {"windows", "follow", true, {"https://twitter.test/MaestroTest"}},
      // The app link is the first attempt and takes the answer: an app that takes it ends there,
      // a refusal leads to the web address, once.
      {"google", "like", true, {"fb://profile/123456789012"}},
      {"amazon", "follow", std::nullopt, {"twitter://user?screen_name=MaestroTest"}},
      {"apple", "follow", false, {"twitter://user?screen_name=MaestroTest", "https://twitter.test/MaestroTest"}},
      {"none", "like", false, {"fb://profile/123456789012", "https://facebook.test/123456789012"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store + " " + c.target);
    // A new game for each case, so an answer set for one cannot reach the next.
    MenuRun game(c.store);
    returning(game);
    std::vector<std::string> script{tap("options")};
    // The answer is set before the link is tapped, and before the first snapshot, so it stays out
    // of the events examined. Without a value no answer is sent at all.
    if (c.answer) script.push_back(nlohmann::json{{"cmd", "url"}, {"opened", *c.answer}}.dump());
    for (std::string line : {cmd("state"), tap(c.target), cmd("state")}) script.push_back(line);
    Events ev = game.run(script);
    Events after = between(ev, 0);
    EXPECT_EQ(names(after, "sound", "name"), std::vector<std::string>{"click"});
    // Compares the whole list, so a second attempt after an accepted link, or a repeated one,
    // fails the case.
    EXPECT_EQ(names(after, "url", "url"), c.urls);
    EXPECT_EQ(states(ev)[1]["scene"], "options");  // the game stays on this screen
  }
}

TEST(Options, ScreenHasItsButtonsAndCreditsAndBackLeaves) {
  MenuRun game("none");
  returning(game);
  Events ev = game.run({tap("options"), cmd("state"), tap("back"), cmd("state")});
  Events st = states(ev);
  for (const char* label : {"NEWSLETTER", "LIKE", "FOLLOW"}) EXPECT_TRUE(hasText(st[0], label, "CubanoWhiteMid"));
  EXPECT_TRUE(hasText(st[0], "Dapplewick", "CubanoWhite60"));
  // The count is exact: the four texts checked above and two more, so a missing or extra text
  // fails.
  EXPECT_EQ(st[0]["texts"].size(), 6u);
  for (const char* id : {"back", "newsletter", "like", "follow"}) EXPECT_FALSE(control(st[0], id).is_null()) << id;
  // Leaving with the back button plays "clack", where the links play "click".
  EXPECT_EQ(names(between(ev, 0), "sound", "name"), std::vector<std::string>{"clack"});
  EXPECT_EQ(st[1]["scene"], "mainmenu");
  // The options texts must be gone once the main menu is showing.
  EXPECT_TRUE(st[1]["texts"].empty());
}

}  // namespace
}  // namespace lm::menus
