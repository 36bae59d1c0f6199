// The description the page's accessible layer is handed: its words and states as the layer reads
// them, the alert's buttons under the keys that act on them, and the same text for a screen that
// changed nothing a player could be told (the page is only told of a change).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/automation/described_json.h"

namespace lm {
namespace {

// Checks the JSON text describedJson makes of a ScreenDescription: the members each item gets, how
// edges become whole units, how alert buttons are keyed and which changes alter the text.
// describedPuzzle builds the screen the tests start from, and they reach its items by position, so
// a new item belongs at the end. Each call returns a separate description, which a test can alter
// and compare with the untouched one.
ScreenDescription describedPuzzle() {
  ScreenDescription d;
  DescribedItem heading;
  heading.kind = DescribedItem::Kind::Heading;
  heading.key = "text:Level 1, puzzle 1";
  heading.name = "Level 1, puzzle 1";
  heading.bounds = {0, 0, 320, 480};
  DescribedItem solve;
  solve.kind = DescribedItem::Kind::Button;
  solve.key = "solve";
  solve.name = "Solve, 150 coins";
  solve.reason = "Not enough coins: 150 needed";
  solve.list = "Hints";
  solve.bounds = {216.2, 489.2, 272.2, 548.2};
  DescribedItem tile;
  tile.kind = DescribedItem::Kind::Button;
  tile.key = "tile:3";
  tile.name = "R, removed";
  tile.list = "Letters";
  tile.disabled = true;
  DescribedItem sound;
  sound.kind = DescribedItem::Kind::Switch;
  sound.key = "sound";
  sound.name = "Sound";
  d.items = {heading, solve, tile, sound};
  d.focused = "solve";
  return d;
}

TEST(DescribedJson, ItemsSayTheirKindNameAndStateAndOnlyWhatTheyHave) {
  const auto j = nlohmann::json::parse(describedJson(describedPuzzle()));
  ASSERT_EQ(j["items"].size(), 4u);
  // Comparing the whole object also proves that nothing extra is written: a heading has no reason,
  // list, disabled or on member.
  EXPECT_EQ(j["items"][0], (nlohmann::json{{"key", "text:Level 1, puzzle 1"}, {"kind", "heading"}, {"name", "Level 1, puzzle 1"},
                                           {"bounds", {0, 0, 320, 480}}}));
  EXPECT_EQ(j["items"][1]["reason"], "Not enough coins: 150 needed");
  EXPECT_EQ(j["items"][1]["list"], "Hints");
  // The edges are made whole before the size is taken: 216.2 and 272.2 give 216 and a width of 56,
  // 489.2 and 548.2 give 489 and a height of 59.
  EXPECT_EQ(j["items"][1]["bounds"], (nlohmann::json{216, 489, 56, 59}));
  // An enabled item leaves the member out instead of writing false. The test asks contains because
  // j is const, and indexing a const json with a missing key is undefined.
  EXPECT_FALSE(j["items"][1].contains("disabled"));
  EXPECT_EQ(j["items"][2]["disabled"], true);
  EXPECT_EQ(j["items"][3]["kind"], "switch");
  EXPECT_EQ(j["items"][3]["on"], false) << "a switch says it is off, not nothing";
  EXPECT_EQ(j["focused"], "solve");
  EXPECT_TRUE(j["alert"].is_null());
}

TEST(DescribedJson, AnAlertsButtonsCarryTheKeysThatAnswerThem) {
  ScreenDescription d = describedPuzzle();
  d.alert = DescribedAlert{7, "", "Reveal a letter for 50 coins?", {"OK", "Cancel"}, 2, 1, {25, 180, 295, 300},
                           {{25, 260, 160, 300}, {160, 260, 295, 300}}};
  // Plain auto copies the alert out of the parsed temporary, which is gone after this statement.
  const auto a = nlohmann::json::parse(describedJson(d))["alert"];
  EXPECT_EQ(a["message"], "Reveal a letter for 50 coins?");
  EXPECT_EQ(a["defaultButton"], 2);
  EXPECT_EQ(a["focusedButton"], 1);
  ASSERT_EQ(a["buttons"].size(), 2u);
  // Position 1 in the array is button 2 in the key, since alert buttons count from one; 7 is the
  // alert's own number.
  EXPECT_EQ(a["buttons"][1]["key"], alertButtonKey(7, 2));
  EXPECT_EQ(a["buttons"][1]["name"], "Cancel");
  EXPECT_EQ(a["buttons"][1]["bounds"], (nlohmann::json{160, 260, 135, 40}));
}

TEST(DescribedJson, TheSameScreenGivesTheSameTextAndAChangeAnother) {
  const std::string before = describedJson(describedPuzzle());
  EXPECT_EQ(describedJson(describedPuzzle()), before);
  ScreenDescription nudged = describedPuzzle();
  // Both edges move together, to 216.4 and 272.4, and still come out as 216 and 272.
  nudged.items[1].bounds.left += 0.2;  // a press's shrink or a tween's last fraction of a unit
  nudged.items[1].bounds.right += 0.2;
  EXPECT_EQ(describedJson(nudged), before) << "less than a unit is not news";
  struct DescribedChange {
    const char* what;
    void (*apply)(ScreenDescription&);
  };
  const DescribedChange changes[] = {
      {"a name", [](ScreenDescription& d) { d.items[2].name = "R"; }},
      {"a state", [](ScreenDescription& d) { d.items[2].disabled = false; }},
      {"a reason gone", [](ScreenDescription& d) { d.items[1].reason.clear(); }},
      {"the focus", [](ScreenDescription& d) { d.focused = "tile:3"; }},
      {"a move of a unit", [](ScreenDescription& d) { d.items[1].bounds.top += 1; d.items[1].bounds.bottom += 1; }},
      {"a switch", [](ScreenDescription& d) { d.items[3].on = true; }},
  };
  for (const DescribedChange& c : changes) {
    // Every change starts from a fresh screen, so one that fails to show can't hide behind an
    // earlier one.
    ScreenDescription d = describedPuzzle();
    c.apply(d);
    EXPECT_NE(describedJson(d), before) << c.what;
  }
}

}  // namespace
}  // namespace lm
