// Alerts and the screens around them in words: an alert is modal (nothing beneath it acts or takes
// the focus), its highlighted button follows the keys and a screen reader's focus alike and is
// where its box is drawn; and what is gone (a screen left, a letter removed, a board solved) is
// refused by its old key, never pressed elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "described_rig.h"
#include "platform/engine/input/alerts.h"
#include "scene_rig.h"

namespace lm {
namespace {

using namespace described;

TEST(DescribedAlerts, AnAlertIsModalAndItsHighlightFollowsKeysAndFocusAlike) {
  SceneRig rig;
  rig.playLevel(1);
  actOn(rig, "Reveal, 50 coins");
  ScreenDescription d = describeScreen(*rig.engine);
  ASSERT_TRUE(d.alert.has_value());
  const DescribedAlert a = *d.alert;
  EXPECT_EQ(a.title, "");
  EXPECT_EQ(a.buttons, (std::vector<std::string>{"OK", "Cancel"}));
  EXPECT_EQ(a.focusedButton, a.defaultButton) << "it comes up on the button Enter presses";
  EXPECT_EQ(a.buttons[static_cast<std::size_t>(a.defaultButton - 1)], "Cancel") << "and that one spends nothing";
  // Where it is drawn: each button inside the box.
  ASSERT_EQ(a.buttonBounds.size(), 2u);
  EXPECT_GT(a.box.width(), 0);
  for (const Rect& b : a.buttonBounds) {
    EXPECT_GE(b.left, a.box.left);
    EXPECT_LE(b.right, a.box.right);
    EXPECT_GE(b.top, a.box.top);
    EXPECT_LE(b.bottom, a.box.bottom);
  }
  // Nothing beneath it acts or takes the focus.
  const DescribedItem* back = named(d, "Back");
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(focusDescribed(*rig.engine, back->key));
  EXPECT_FALSE(actOnDescribed(*rig.engine, back->key));
  EXPECT_FALSE(actOnDescribed(*rig.engine, alertButtonKey(a.id + 1, 1))) << "a button of another alert";
  EXPECT_FALSE(actOnDescribed(*rig.engine, alertButtonKey(a.id, 3))) << "a button it does not have";
  EXPECT_EQ(rig.scene(), "gameplay");
  ASSERT_NE(rig.alert(), nullptr);
  // A screen reader's focus on OK moves the highlight there, as an arrow key would; the keys move
  // it back, and the description says so each time.
  EXPECT_TRUE(focusDescribed(*rig.engine, alertButtonKey(a.id, 1)));
  EXPECT_EQ(describeScreen(*rig.engine).alert->focusedButton, 1);
  EXPECT_TRUE(rig.engine->alerts.keyboardUsed()) << "the highlight is drawn";
  rig.key("right");
  EXPECT_EQ(describeScreen(*rig.engine).alert->focusedButton, 2);
  // Enter presses what is highlighted: Cancel, so nothing is spent.
  rig.key("enter");
  rig.wait(50);
  EXPECT_EQ(rig.alert(), nullptr);
  EXPECT_EQ(rig.progress()["coins"], 500);
}

TEST(DescribedAlerts, WhatIsGoneIsRefusedByItsOldKey) {
  SceneRig rig;
  rig.playLevel(1);
  // A key of the level menu, once the puzzle has taken its place.
  rig.tap("back");
  rig.wait(50);
  ASSERT_EQ(rig.scene(), "levelmenu");
  const ScreenDescription screen1 = describeScreen(*rig.engine);
  const DescribedItem* row = named(screen1, "Level 1: 0 of 40 solved, score 0");
  ASSERT_NE(row, nullptr);
  const std::string rowKey = row->key;
  actOn(rig, "Level 1: 0 of 40 solved, score 0");
  ASSERT_EQ(rig.scene(), "gameplay");
  EXPECT_FALSE(actOnDescribed(*rig.engine, rowKey));
  EXPECT_FALSE(focusDescribed(*rig.engine, rowKey));
  EXPECT_FALSE(actOnDescribed(*rig.engine, "no such key"));
  // A text is read, not pressed.
  const ScreenDescription screen2 = describeScreen(*rig.engine);
  const DescribedItem* coins = named(screen2, "500 coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_FALSE(actOnDescribed(*rig.engine, coins->key));
  EXPECT_FALSE(focusDescribed(*rig.engine, coins->key));
  // Solved: the letters in the row are still read, but none of them acts any more, and the hints
  // beneath the result are gone from the description.
  rig.solveByTaps();
  const ScreenDescription won = describeScreen(*rig.engine);
  said(rig);
  int letters = 0;
  for (const DescribedItem& item : won.items) {
    if (item.list != "Letters") continue;
    ++letters;
    EXPECT_TRUE(item.disabled) << item.name;
    EXPECT_FALSE(actOnDescribed(*rig.engine, item.key)) << item.name;
  }
  EXPECT_GT(letters, 0);
  EXPECT_FALSE(actOnDescribed(*rig.engine, "solve"));
  rig.wait(50);
  EXPECT_TRUE(rig.board()["solved"].get<bool>());
  EXPECT_EQ(rig.scene(), "gameplay");
}

TEST(DescribedAlerts, TheLevelMenuAndTheHelpPageReadInTheirOrder) {
  RigOptions o;
  o.saved = {{"showedTutorial", true}, {"level01PuzzlesCompleted", 12}, {"level01Score", 1180}, {"puzzlesCompleted", 12}};
  SceneRig rig(o);
  rig.tap("play");
  rig.wait(50);
  ScreenDescription d = describeScreen(*rig.engine);
  std::vector<std::string> all = names(d);
  ASSERT_GE(all.size(), 29u) << ::testing::PrintToString(all);
  // What the screen is, the way back, the coins, then every level in order and the line under them.
  EXPECT_EQ(d.items[0].kind, DescribedItem::Kind::Heading);
  EXPECT_EQ(all[0], "Levels");
  EXPECT_EQ(all[1], "Back");
  EXPECT_EQ(all[2], "500 coins");
  const std::vector<std::string> levels = names(d, "Levels");
  ASSERT_EQ(levels.size(), 25u);
  EXPECT_EQ(levels[0], "Level 1: 12 of 40 solved, score 1180");
  EXPECT_EQ(levels[1], "Level 2, locked: get 30 correct or 500 coins");
  EXPECT_EQ(levels[24], "Level 25, locked: get 720 correct or 500 coins");
  EXPECT_EQ(std::vector<std::string>(all.begin() + 3, all.begin() + 28), levels) << "the rows together, in order";
  EXPECT_EQ(d.items[28].kind, DescribedItem::Kind::Text);
  EXPECT_TRUE(d.items[3].reason.empty()) << "an open level wants no coins";
  EXPECT_TRUE(d.items[4].reason.empty()) << "500 coins pay for a locked one";

  rig.tap("back");
  rig.tap("help");
  rig.wait(50);
  d = describeScreen(*rig.engine);
  ASSERT_EQ(d.items.size(), 3u) << ::testing::PrintToString(names(d));
  EXPECT_EQ(d.items[0].kind, DescribedItem::Kind::Heading);
  EXPECT_EQ(d.items[0].name, "INSTRUCTIONS");
  EXPECT_EQ(d.items[1].kind, DescribedItem::Kind::Text);
  EXPECT_EQ(d.items[1].name.find('|'), std::string::npos) << "its lines read as one text";
  EXPECT_EQ(d.items[2].kind, DescribedItem::Kind::Continue);
}

}  // namespace
}  // namespace lm
