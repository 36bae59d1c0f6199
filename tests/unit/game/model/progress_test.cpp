// The progress rules without a store: what each change asks to be written, saved and told, and
// that a save holding the writes is the save the rules hold.
#include "game/model/progress.h"

#include <gtest/gtest.h>

#include <functional>

namespace lm {
namespace {

// Twenty-five full levels registered, nothing opened yet.
Progress withContent() {
  Progress p;
  Content content;
  content.levels.assign(25, LevelTable(40, PuzzleEntry{"word", "a clue"}));
  EXPECT_EQ(p.registerContent(std::move(content)), std::nullopt);
  return p;
}

Progress opened() {
  Progress p = withContent();
  (void)p.open({});
  return p;
}

SaveState written(SaveState save, const ProgressChange& change) {
  for (const auto& [key, value] : change.writes) save[key] = value;
  return save;
}

// What the settings module does with a change is decided by its flags alone; a flag missing is a
// score never submitted or a balance shown stale, a flag too many a doubled event.
TEST(Progress, EveryChangeWritesWhatTheRulesHoldAndSaysWhoIsTold) {
  struct Told {
    bool coins, solved, unlocked;
    std::optional<bool> sound;
  };
  const struct {
    const char* verb;
    std::function<ProgressChange(Progress&)> run;
    std::vector<std::string> keys;
    Told told;
  } cases[] = {
      {"savePuzzle", [](Progress& p) { return p.savePuzzle(1, 1, 97); },
       {"level01PuzzlesCompleted", "level01Score"}, {false, true, false, {}}},
      {"savePuzzle with its prize", [](Progress& p) { return p.savePuzzle(1, 1, 97, Progress::puzzlePrize); },
       {"coins", "level01PuzzlesCompleted", "level01Score"}, {true, true, false, {}}},
      {"savePuzzle 40", [](Progress& p) { return p.savePuzzle(2, 40, 100); },
       {"level02PuzzlesCompleted", "level02Score", "level02IsCompleted"}, {false, true, false, {}}},
      {"resetLevel", [](Progress& p) { return p.resetLevel(3); },
       {"level03PuzzlesCompleted", "level03Score"}, {false, false, false, {}}},
      {"unlockLevel", [](Progress& p) { return p.unlockLevel(5); }, {"level05IsUnlocked"}, {false, false, true, {}}},
      {"addCoins", [](Progress& p) { return p.addCoins(10); }, {"coins"}, {true, false, false, {}}},
      {"useCoins", [](Progress& p) { return p.useCoins(500); }, {"coins"}, {true, false, false, {}}},
      {"useCoinsForHint", [](Progress& p) { return p.useCoinsForHint(150); }, {"hintsUsed", "coins"},
       {true, false, false, {}}},
      {"setSound", [](Progress& p) { return p.setSound(false); }, {"sound"}, {false, false, false, false}},
      {"incNumOpens", [](Progress& p) { return p.incNumOpens(); }, {"numOpens"}, {false, false, false, {}}},
      {"setNewsTag", [](Progress& p) { return p.setNewsTag("spring"); }, {"newsTag"}, {false, false, false, {}}},
      {"setShowedContinue", [](Progress& p) { return p.setShowedContinue(1); }, {"showedContinue"},
       {false, false, false, {}}},
      {"incVungleCount", [](Progress& p) { return p.incVungleCount(); }, {"vungleCount"}, {false, false, false, {}}},
      // A level outside the content changes nothing, so nothing is saved or told.
      {"savePuzzle 26", [](Progress& p) { return p.savePuzzle(26, 1, 100); }, {}, {false, false, false, {}}},
      {"unlockLevel 0", [](Progress& p) { return p.unlockLevel(0); }, {}, {false, false, false, {}}},
      {"resetLevel 26", [](Progress& p) { return p.resetLevel(26); }, {}, {false, false, false, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verb);
    Progress p = opened();
    const SaveState before = p.saved();
    const ProgressChange change = c.run(p);
    std::vector<std::string> keys;
    for (const auto& write : change.writes) keys.push_back(write.first);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(written(before, change), p.saved()) << "the save would not hold what the rules hold";
    EXPECT_EQ(change.coins, c.told.coins);
    EXPECT_EQ(change.solved, c.told.solved);
    EXPECT_EQ(change.levelUnlocked, c.told.unlocked);
    EXPECT_EQ(change.sound, c.told.sound);
  }
}

TEST(Progress, OpeningWritesOnlyWhatTheSaveLacksOrReadsOtherwise) {
  const Progress fresh = opened();
  EXPECT_EQ(fresh.saved().size(), 14u + 4u * 25u);
  EXPECT_EQ(fresh.coins, Progress::startingCoins);

  SaveState edited = fresh.saved();
  edited["coins"] = 1e12;
  edited["level01PuzzlesCompleted"] = 45.0;
  edited["numWins"] = 7.0;
  edited.erase("vungleDay");
  edited["foreign"] = std::string("kept");
  Progress p = withContent();
  const ProgressChange change = p.open(edited);
  const std::vector<std::pair<std::string, SavedValue>> want = {
      {"vungleDay", 0.0},
      {"coins", static_cast<double>(Progress::maxCoins)},
      {"level01PuzzlesCompleted", 40.0},
  };
  EXPECT_EQ(change.writes, want);
  EXPECT_EQ(written(edited, change), p.saved());
  EXPECT_EQ(p.getNumWins(), 7);
  EXPECT_EQ(p.puzzlesCompleted, 40);

  // Opened again from what was saved, nothing is left to write.
  Progress again = withContent();
  EXPECT_TRUE(again.open(p.saved()).writes.empty());
}

}  // namespace
}  // namespace lm
