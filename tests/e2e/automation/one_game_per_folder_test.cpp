// One running game per data folder, end to end: a second launch on a folder another game plays
// on says so in one line and exits 1 at once (its script gets the stopped event), touching
// nothing; the first plays on; and a game killed outright leaves no lock behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"

namespace lm {
namespace {

const std::string kGame = LM_GAME_BINARY;

class OneGamePerFolder : public ::testing::TestWithParam<const char*> {
 protected:
  TempDir data;
  std::vector<std::string> args() {
    std::ofstream(data.file("local.json")) << R"({"newsHost": ""})";
    return {"--headless", "--data-dir", data.path, "--clock", "1700000000", "--store", GetParam(),
            "--settings", data.file("local.json"), "--script", "-"};
  }
  // The first game, at its main menu, with its script still open.
  std::unique_ptr<RunningProgram> first() {
    auto game = std::make_unique<RunningProgram>(kGame, args());
    game->send(R"({"cmd":"state"})");
    EXPECT_TRUE(game->waitForOutput("\"event\":\"state\"", 10)) << "the first game did not start";
    return game;
  }
};

TEST_P(OneGamePerFolder, ASecondLaunchSaysSoInOneLineAndTouchesNothing) {
  auto game = first();
  game->send(R"({"cmd":"alert","dismiss":true})");
  const std::filesystem::path stale = std::filesystem::path(data.path) / ".userSettings.json.lm-tmp-AbC123";
  std::ofstream(stale) << "a save of the first game's, on its way";
  const TimedRun second = runProgramWithin(kGame, args(), "{\"cmd\":\"state\"}\n", 5);
  EXPECT_FALSE(second.timedOut);
  EXPECT_LT(second.seconds, 1.0) << "the second launch is told at once";
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
  EXPECT_NE(second.err.find("already running on this data folder (" + data.path + ")"), std::string::npos)
      << second.err;
  const nlohmann::json stopped = nlohmann::json::parse(second.out.substr(0, second.out.find('\n')), nullptr, false);
  EXPECT_EQ(stopped.value("event", ""), "stopped") << second.out;
  EXPECT_EQ(second.out.find("\"state\""), std::string::npos) << "no command of its script was run";
  EXPECT_TRUE(std::filesystem::exists(stale)) << "the first game's files were left alone";

  // The first game plays on and saves; it ends as a script ends.
  game->send(R"({"cmd":"tap","target":"play"})");
  game->send(R"({"cmd":"state"})");
  const RunResult end = game->finish();
  EXPECT_EQ(end.status, 0) << end.err;
  EXPECT_NE(end.out.find("\"scene\":\"levelmenu\""), std::string::npos);
  std::printf("one game per folder, %s: a second launch exited %d after %.3f s: %s", GetParam(), second.status,
              second.seconds, second.err.c_str());
}

TEST_P(OneGamePerFolder, AKilledGameLeavesNoLockBehind) {
  for (int signal : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(signal);
    auto game = first();
    game->kill(signal);
    game->finish();
    const TimedRun next = runProgramWithin(kGame, args(), "{\"cmd\":\"state\"}\n", 10);
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_NE(next.out.find("\"event\":\"state\""), std::string::npos) << next.out;
  }
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, OneGamePerFolder, ::testing::Values("google", "windows"));

}  // namespace
}  // namespace lm
