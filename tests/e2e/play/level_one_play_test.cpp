// A fresh player's whole first level, played by taps through the script interface, once per
// store target: first launch, forty puzzles with wrong answers, every hint, the prompts, the
// level menu afterwards and a trip to the background; then the events and the saved progress are
// held against the game's rules.
#include "level_one_play.h"

#include <filesystem>
#include <fstream>

namespace lm::play {

std::vector<json> analyticsNamed(const std::vector<json>& analytics, const std::string& name) {
  std::vector<json> out;
  for (const auto& e : analytics)
    if (e.value("name", "") == name) out.push_back(e);
  return out;
}

void LevelOnePlay::SetUp() {
  std::ofstream(dir_ + "/settings.json") << kSettings.dump();
  std::filesystem::create_directory(dir_ + "/data");
  game_ = std::make_unique<GameSession>(
      LM_GAME_BINARY,
      std::vector<std::string>{"--store", GetParam().store, "--clock", "1700000000", "--data-dir", dir_ + "/data",
                               "--settings", dir_ + "/settings.json"},
      dir_ + "/stderr.txt");
}

namespace {

const StoreCase kStores[] = {
    {"apple", true, false, true, "123456789", false},
    {"amazon", true, false, false, "com.example.playtest.amazon.pkg01", false},
    {"google", true, false, false, "com.example.playtest.google.pkg01", true},
    {"nook", false, false, false, "1234567890123", false},
    {"windows", false, true, false, nullptr, false},
    {"none", false, false, false, "", false},
};

TEST_P(LevelOnePlay, FirstLevelFromFirstLaunchToTheBackground) {
  ASSERT_NO_FATAL_FAILURE(firstLaunch());
  if (GetParam().soundOffSpell) {
    ASSERT_NO_FATAL_FAILURE(switchSoundOff());
  }
  ASSERT_NO_FATAL_FAILURE(openLevelOne());
  for (int p = 1; p <= 40; ++p) {
    SCOPED_TRACE("puzzle " + std::to_string(p));
    ASSERT_NO_FATAL_FAILURE(playPuzzle(p));
  }
  ASSERT_NO_FATAL_FAILURE(levelMenuAfterTheLevel());
  ASSERT_NO_FATAL_FAILURE(savedProgress());
  ASSERT_NO_FATAL_FAILURE(analyticsPerStore());
  ASSERT_NO_FATAL_FAILURE(leaderboardSubmits());
  ASSERT_NO_FATAL_FAILURE(toTheBackgroundAndBack());
  EXPECT_TRUE(game_->since(0, "error").empty()) << game_->since(0, "error").front().dump();
  EXPECT_EQ(game_->finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, LevelOnePlay, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.store); });

}  // namespace
}  // namespace lm::play
