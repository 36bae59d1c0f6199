// The screens in words, as a player who cannot see them is told them: every screen's controls and
// texts by name, in reading order, what the game says aloud as play goes on, and a game played
// through the descriptions alone (no tap at any point).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/model/board.h"
#include "platform/engine/engine.h"
#include "platform/engine/input/announcements.h"
#include "platform/engine/input/focus.h"
#include "platform/engine/input/screen_description.h"
#include "described_rig.h"
#include "scene_rig.h"

namespace lm {
namespace {

using namespace described;

using Kind = DescribedItem::Kind;

// The slot count comes from splitting the answer into characters, not from the string's byte
// length, so the expected row has one slot for each letter even where a letter takes several
// bytes.
TEST(DescribedScreens, APuzzleIsItsHeadingClueSlotsLettersAndHintsInThatOrder) {
  SceneRig rig;
  rig.playLevel(1);
  const ScreenDescription d = describeScreen(*rig.engine);
  const auto board = rig.board();
  const int n = static_cast<int>(splitCharacters(board["answer"]).size());
  // Guards the fixed indexes below: items[0] and names(d)[1] to [3] would read past the end of a
  // shorter description.
  ASSERT_GE(d.items.size(), 4u);
  EXPECT_EQ(d.items[0].kind, Kind::Heading);
  EXPECT_EQ(d.items[0].name, "Level 1, puzzle 1");
  EXPECT_EQ(names(d)[1], "Back");
  EXPECT_EQ(names(d)[2], "500 coins");
  EXPECT_EQ(names(d)[3], "Clue: " + board["clue"].get<std::string>());
  std::vector<std::string> slots;
  // Slots are numbered from 1 and name the total, so a seven-letter answer expects "Slot 1 of 7:
  // empty" up to "Slot 7 of 7: empty".
  for (int s = 1; s <= n; ++s) slots.push_back("Slot " + std::to_string(s) + " of " + std::to_string(n) + ": empty");
  EXPECT_EQ(names(d, "Answer"), slots);
  std::vector<std::string> letters;
  for (const auto& t : board["tiles"]) letters.push_back(t["letter"]);
  EXPECT_EQ(names(d, "Letters"), letters) << "every tile by its letter, in tile order";
  EXPECT_EQ(names(d, "Hints"),
            (std::vector<std::string>{"Reorder, free", "Remove, 50 coins", "Reveal, 50 coins", "Solve, 150 coins"}));
  // The lists follow one another, each whole: the answer row, the letters, the hints.
  std::vector<std::string> order;
  // A list's name is recorded only when it differs from the last one recorded, so a run of items
  // gives one entry. A list broken in two would be recorded twice, as Answer, Letters, Answer, and
  // fail the comparison. Items outside a list are skipped.
  for (const auto& item : d.items)
    if (!item.list.empty() && (order.empty() || order.back() != item.list)) order.push_back(item.list);
  EXPECT_EQ(order, (std::vector<std::string>{"Answer", "Letters", "Hints"}));
  for (const auto& item : d.items) {
    // Comparing two booleans checks both directions: the letters, the hints and Back must be
    // buttons, and the heading, coins, clue and slots must not be.
    const bool control = item.list == "Letters" || item.list == "Hints" || item.name == "Back";
    EXPECT_EQ(item.kind == Kind::Button, control) << item.name;
    EXPECT_FALSE(item.disabled) << item.name;
    EXPECT_TRUE(item.reason.empty()) << item.name;
  }
}

TEST(DescribedScreens, PlacingAndSendingHomeIsSaidAndTheRowReadsWhatItHolds) {
  SceneRig rig;
  rig.playLevel(1);
  // Empties the queue of announcements, so that the exact comparisons below see only what the two
  // actions say.
  said(rig);
  const auto tiles = rig.board()["tiles"];
  const std::string first = tiles[0]["letter"];
  const int n = static_cast<int>(splitCharacters(rig.board()["answer"]).size());
  const std::string of = " of " + std::to_string(n);
  // The lookup returns the first item of that name, so this reaches tile 0 even if its letter
  // occurs again further along.
  actOn(rig, first);
  ScreenDescription d = describeScreen(*rig.engine);
  EXPECT_EQ(names(d, "Answer")[0], "Slot 1" + of + ": " + first);
  // A placed tile keeps its index in the Letters list and only its name changes, which is why
  // index 0 is still the same tile.
  EXPECT_EQ(names(d, "Letters")[0], first + ", in slot 1");
  EXPECT_EQ(said(rig), (std::vector<std::string>{first + ", slot 1" + of}));
  // Items are matched by their whole name, so the placed tile has to be addressed by its new one;
  // the bare letter would miss it or find another tile of the same letter.
  actOn(rig, first + ", in slot 1");
  // A description is a snapshot. It has to be made again after each action, or it would still show
  // the slot as filled.
  d = describeScreen(*rig.engine);
  EXPECT_EQ(names(d, "Answer")[0], "Slot 1" + of + ": empty");
  EXPECT_EQ(names(d, "Letters")[0], first);
  EXPECT_EQ(said(rig), (std::vector<std::string>{first + ", back with the letters"}));
}

TEST(DescribedScreens, AWrongAnswerIsSaidWithTheWordTheRowHolds) {
  SceneRig rig;
  rig.playLevel(1);
  const std::string wrong = wrongWord(rig);
  spellByName(rig, wrong);
  std::string shown;
  // The verdict quotes the letters as the screen shows them, so the expected word is put together
  // from shownLetter rather than from the word that was spelled.
  for (const std::string& c : splitCharacters(wrong)) shown += shownLetter(c);
  const auto lines = said(rig);
  ASSERT_FALSE(lines.empty());
  // Each placement has queued its own line before the verdict, so the verdict is looked for at the
  // end.
  EXPECT_EQ(lines.back(), shown + " is not the answer");
  // Another letter with every slot filled says why nothing moves.
  const auto d = describeScreen(*rig.engine);
  // A tile in a slot reads "X, in slot 1" and a removed one "X, removed", so a Letters name
  // without a comma belongs to a tile that is still free. The puzzle needs more tiles than slots
  // for one to be left.
  const auto free = std::find_if(d.items.begin(), d.items.end(), [](const DescribedItem& i) {
    return i.list == "Letters" && i.name.find(',') == std::string::npos;
  });
  ASSERT_NE(free, d.items.end());
  // The action reports true although no tile moves: a refusal that is spoken counts as handled,
  // unlike acting on a disabled item.
  ASSERT_TRUE(actOnDescribed(*rig.engine, free->key));
  EXPECT_EQ(said(rig), (std::vector<std::string>{"Every slot is filled: send a letter back first"}));
}

TEST(DescribedScreens, AHintTheBalanceCannotPaySaysWhyAndActingOnItSaysSo) {
  RigOptions o;
  // 100 coins lie between the prices: enough for Reveal at 50, too few for Solve at 150, so one
  // screen shows both cases.
  o.saved = {{"coins", 100}};
  SceneRig rig(o);
  rig.playLevel(1);
  said(rig);
  const ScreenDescription d = describeScreen(*rig.engine);
  EXPECT_EQ(named(d, "100 coins")->kind, Kind::Text);
  EXPECT_EQ(named(d, "Solve, 150 coins")->reason, "Not enough coins: 150 needed");
  EXPECT_EQ(named(d, "Reveal, 50 coins")->reason, "");
  EXPECT_FALSE(named(d, "Solve, 150 coins")->disabled) << "it still answers, by saying why";
  actOn(rig, "Solve, 150 coins");
  EXPECT_EQ(rig.alert(), nullptr);
  EXPECT_EQ(said(rig), (std::vector<std::string>{"Not enough coins: 150 needed"}));
  // Reveal is paid for: its confirmation is an alert, answered by its buttons' keys.
  actOn(rig, "Reveal, 50 coins");
  ScreenDescription up = describeScreen(*rig.engine);
  ASSERT_TRUE(up.alert.has_value());
  // defaultButton counts from 1, as the button numbers given to alertButtonKey do, so 1 is taken
  // off to index the vector.
  EXPECT_EQ(up.alert->buttons[static_cast<std::size_t>(up.alert->defaultButton - 1)], "Cancel");
  // The screen's items are still described while the alert is up, so Back is found, but acting on
  // its key returns false.
  EXPECT_FALSE(actOnDescribed(*rig.engine, named(up, "Back")->key)) << "the screen beneath an alert does not act";
  answerAlert(rig, "OK");
  const auto lines = said(rig);
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  // The first number is the price and the second what is left: 100 - 50 = 50. The payment is said
  // before the hint's result.
  EXPECT_EQ(lines[0], "50 coins spent: 50 coins");
  // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
  // line depends on what was revealed.
  EXPECT_EQ(lines[1].rfind("Reveal: ", 0), 0u) << lines[1];
  const ScreenDescription screen1 = describeScreen(*rig.engine);
  const auto locked = startingWith(screen1, "Slot 1 of");
  EXPECT_NE(locked, nullptr);
}

TEST(DescribedScreens, ARemovedLetterReadsRemovedAndTakesNoAction) {
  SceneRig rig;
  rig.playLevel(1);
  actOn(rig, "Remove, 50 coins");
  answerAlert(rig, "OK");
  const ScreenDescription d = describeScreen(*rig.engine);
  // ", removed" is nine characters long. The size check comes first because size() - 9 is unsigned
  // and would wrap round for a shorter name.
  const auto removed = std::find_if(d.items.begin(), d.items.end(), [](const DescribedItem& i) {
    return i.name.size() > 9 && i.name.compare(i.name.size() - 9, 9, ", removed") == 0;
  });
  ASSERT_NE(removed, d.items.end());
  EXPECT_TRUE(removed->disabled);
  EXPECT_FALSE(actOnDescribed(*rig.engine, removed->key));
  const auto lines = said(rig);
  // Cutting the nine-character ending leaves the bare letter, so "X, removed" expects "Remove: X
  // is taken away". The line is searched for anywhere among those said.
  EXPECT_TRUE(saidOne(lines, "Remove: " + removed->name.substr(0, removed->name.size() - 9) + " is taken away"))
      << ::testing::PrintToString(lines);
}

// The rig is left where it starts, without playLevel, so the welcome alert is the first thing to
// answer. Each scene is asserted before going on, so a failure stops at the step that went astray.
TEST(DescribedScreens, AGameIsPlayedThroughTheDescriptionsAloneFromTheWelcomeToTheNextPuzzle) {
  SceneRig rig;
  ScreenDescription d = describeScreen(*rig.engine);
  ASSERT_TRUE(d.alert.has_value());
  EXPECT_EQ(d.alert->title, "Welcome!");
  answerAlert(rig, "Continue");
  ASSERT_EQ(rig.scene(), "help");
  d = describeScreen(*rig.engine);
  EXPECT_EQ(d.items.front().kind, Kind::Heading);
  EXPECT_EQ(d.items.front().name, "INSTRUCTIONS");
  EXPECT_EQ(d.items.back().kind, Kind::Continue);
  // Help has two pages whose way on has the same name: this Continue turns the page and the next
  // one leaves for the main menu.
  actOn(rig, "Continue");
  // The temporary description lives until the whole comparison has been evaluated, so reading a
  // name straight from it is fine; keeping a reference to it for a later line would not be.
  EXPECT_EQ(describeScreen(*rig.engine).items.front().name, "Use hints if you get stuck!");
  actOn(rig, "Continue");
  ASSERT_EQ(rig.scene(), "mainmenu");
  d = describeScreen(*rig.engine);
  EXPECT_EQ(names(d), (std::vector<std::string>{"Lexi Maestro", "Play", "Help", "Options", "Sound", "More Games"}));
  actOn(rig, "Play");
  ASSERT_EQ(rig.scene(), "levelmenu");
  d = describeScreen(*rig.engine);
  const auto levels = names(d, "Levels");
  ASSERT_EQ(levels.size(), 25u);
  EXPECT_EQ(levels[0], "Level 1: 0 of 40 solved, score 0");
  EXPECT_EQ(levels[1], "Level 2, locked: get 30 correct or 500 coins");
  actOn(rig, levels[0]);
  ASSERT_EQ(rig.scene(), "gameplay");
  said(rig);
  spellByName(rig, rig.board()["answer"]);
  ASSERT_TRUE(rig.board()["solved"].get<bool>());
  d = describeScreen(*rig.engine);
  // The result over the board: the praise, the row, the score and the way on; the clue and the
  // hints lie beneath the backdrop.
  EXPECT_EQ(d.items.front().kind, Kind::Heading);
  EXPECT_EQ(named(d, "SCORE: 100")->kind, Kind::Text);
  EXPECT_EQ(startingWith(d, "Clue:"), nullptr);
  EXPECT_EQ(startingWith(d, "Solve"), nullptr);
  EXPECT_EQ(d.items.back().kind, Kind::Continue);
  // The tiles are still listed after the win, but each must be disabled, so that none can be moved
  // in a solved row.
  for (const auto& item : d.items) {
    if (item.list == "Letters") {
      EXPECT_TRUE(item.disabled) << item.name;
    }
  }
  std::vector<std::string> lines = said(rig);
  ASSERT_FALSE(lines.empty());
  // The praise is read from the heading instead of being fixed here. The lambda, called on the
  // spot, spells the answer as shown, giving the praise, the word and then the score.
  EXPECT_EQ(lines.back(), d.items.front().name + " " + [&] {
              std::string w;
              for (const std::string& c : splitCharacters(rig.board()["answer"])) w += shownLetter(c);
              return w;
            }() + ". SCORE: 100");
  rig.wait(800);  // the prize is paid out
  // The verdict lines were taken above, so only the payment is left in the queue: 500 + 10 = 510.
  EXPECT_EQ(said(rig), (std::vector<std::string>{"10 coins won: 510 coins"}));
  const ScreenDescription screen2 = describeScreen(*rig.engine);
  EXPECT_NE(named(screen2, "+10 coins"), nullptr);
  actOn(rig, "Continue");
  EXPECT_EQ(describeScreen(*rig.engine).items.front().name, "Level 1, puzzle 2");
}

TEST(DescribedScreens, MenusAlertsAndTheLevelListActThroughTheirNames) {
  RigOptions o;
  o.saved = {{"showedTutorial", true}};  // no welcome on every visit to the menu
  SceneRig rig(o);
  rig.playLevel(1);
  actOn(rig, "Back");
  ASSERT_EQ(rig.scene(), "levelmenu");
  actOn(rig, "Back");
  ASSERT_EQ(rig.scene(), "mainmenu");
  ScreenDescription d = describeScreen(*rig.engine);
  // The pointer looks into d, so it must be read before d is assigned again further down; the
  // state after the switch is looked up in a new description.
  const DescribedItem* sound = named(d, "Sound");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->kind, Kind::Switch);
  EXPECT_TRUE(sound->on);
  actOn(rig, "Sound");
  const ScreenDescription screen3 = describeScreen(*rig.engine);
  EXPECT_FALSE(named(screen3, "Sound")->on);
  actOn(rig, "Options");
  d = describeScreen(*rig.engine);
  EXPECT_EQ(names(d), (std::vector<std::string>{"Options", "Back", "Newsletter", "Like", "Follow", "A GAME BY",
                                                "Dapplewick", "DejaVu Fonts License Words: WordNet 3.0, SCOWL"}));
  actOn(rig, "Back");
  actOn(rig, "Play");
  // The last level, locked and far below the list's window: acting on it brings it up and asks.
  d = describeScreen(*rig.engine);
  const auto levels = names(d, "Levels");
  // levels holds copies of the names, so it stays usable whatever happens to d.
  actOn(rig, levels.back());
  ASSERT_NE(rig.alert(), nullptr);
  EXPECT_EQ(rig.alert()->title, "Level Locked");
  // Drops what was said up to the alert, so that the comparison below holds only what the answer
  // causes.
  said(rig);
  answerAlert(rig, "Use Coins");
  EXPECT_EQ(rig.scene(), "levelmenu");
  // Level 25 costs the whole starting balance, 500 - 500 = 0, which is what makes level 24
  // unaffordable in the next step.
  EXPECT_EQ(said(rig), (std::vector<std::string>{"500 coins spent: 0 coins", "LEVEL 25 UNLOCKED!"}));
  d = describeScreen(*rig.engine);
  EXPECT_EQ(names(d, "Levels").back(), "Level 25: 0 of 40 solved, score 0");
  // The next one cannot be paid for now: its row says so, and so does its alert's Use Coins.
  const DescribedItem* next = startingWith(d, "Level 24, locked");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->reason, "Not enough coins: 500 needed");
  // A row the balance cannot pay for still opens its alert; the refusal comes only after Use Coins
  // is chosen.
  actOn(rig, next->name);
  answerAlert(rig, "Use Coins");
  EXPECT_EQ(said(rig), (std::vector<std::string>{"Not enough coins: 500 needed"}));
  // The answer closed the alert, and the row is as locked as before.
  EXPECT_FALSE(describeScreen(*rig.engine).alert.has_value());
  const ScreenDescription screen4 = describeScreen(*rig.engine);
  EXPECT_NE(startingWith(screen4, "Level 24, locked"), nullptr);
}

TEST(DescribedScreens, TheKeyboardRingAndTheDescribedFocusAreOne) {
  SceneRig rig;
  rig.playLevel(1);
  ScreenDescription d = describeScreen(*rig.engine);
  // focused holds the key of an item, and is empty while nothing has the focus.
  EXPECT_EQ(d.focused, "");
  const DescribedItem* hint = named(d, "Reveal, 50 coins");
  ASSERT_TRUE(focusDescribed(*rig.engine, hint->key));
  rig.wait(20);
  // The key was taken from an earlier description, so this also requires keys to stay the same
  // from one description to the next.
  EXPECT_EQ(describeScreen(*rig.engine).focused, hint->key);
  rig.key("right");
  // The arrow key moves on from where the described focus was put: from Reveal to its neighbour
  // Solve, not from the start of the ring.
  EXPECT_EQ(describeScreen(*rig.engine).focused, named(d, "Solve, 150 coins")->key);
  EXPECT_FALSE(focusDescribed(*rig.engine, "no such key"));
}

}  // namespace
}  // namespace lm
