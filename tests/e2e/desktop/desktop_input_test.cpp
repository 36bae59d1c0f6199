// The game in a real window on an Xvfb, played with real input events from xdotool: the keyboard
// focus, the wheel over the level list, and the window's size kept from one launch to the next.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "x_session.h"

namespace lm::desktop {
namespace {

namespace fs = std::filesystem;

struct DesktopFixture : ::testing::Test {
  std::unique_ptr<Xvfb> x;
  std::string data;

  void SetUp() override {
    x = std::make_unique<Xvfb>();
    ASSERT_FALSE(x->display().empty()) << "Xvfb did not start (scripts/install-deps.sh installs xvfb)";
    ASSERT_EQ(runProgram({"xdotool", "version"}, {"DISPLAY=" + x->display()}).status, 0) << "no xdotool (scripts/install-deps.sh installs it)";
    data = testing::TempDir() + "lm-desktop-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(data);
  }
  std::unique_ptr<WindowGame> launch() {
    auto game = std::make_unique<WindowGame>(LM_GAME_BINARY, x->display(), std::vector<std::string>{"--data-dir", data});
    EXPECT_TRUE(game->waitForScene("mainmenu")) << "no main menu";
    EXPECT_FALSE(game->window().empty()) << "no window found";
    return game;
  }
  // The first launch greets with an alert and the help pages; the script passes them.
  std::unique_ptr<WindowGame> launchPastWelcome() {
    auto game = launch();
    game->send({{"cmd", "alert"}, {"button", 1}});
    EXPECT_TRUE(game->waitForScene("help"));
    game->send({{"cmd", "tap"}, {"x", 160}, {"y", 240}});
    game->send({{"cmd", "tap"}, {"x", 160}, {"y", 240}});
    EXPECT_TRUE(game->waitForScene("mainmenu"));
    // Keys go to the window under focus; without a window manager nobody else gives it.
    game->xdo({"windowfocus", "--sync", game->window()});
    return game;
  }
};

TEST_F(DesktopFixture, TabThenEnterOnTheMainMenuOpensTheLevelMenu) {
  auto game = launchPastWelcome();
  game->xdo({"key", "Tab"});
  game->xdo({"key", "Return"});
  EXPECT_TRUE(game->waitForScene("levelmenu", 10000)) << "Tab then Enter did not open the level menu";
}

TEST_F(DesktopFixture, EscapeIsTheBackArrow) {
  auto game = launchPastWelcome();
  game->send({{"cmd", "tap"}, {"target", "options"}});
  ASSERT_TRUE(game->waitForScene("options"));
  game->xdo({"key", "Escape"});
  EXPECT_TRUE(game->waitForScene("mainmenu")) << "Escape did not go back";
}

TEST_F(DesktopFixture, TheWheelMovesTheLevelList) {
  auto game = launchPastWelcome();
  game->send({{"cmd", "tap"}, {"target", "play"}});
  ASSERT_TRUE(game->waitForScene("levelmenu"));
  auto rowTop = [](const json& state) {
    json row = controlOf(state, "row:1");
    return row.is_null() ? 0.0 : row["y"].get<double>();
  };
  const double before = rowTop(game->state());
  // Over the middle of the window, which shows the list.
  game->xdo({"mousemove", "--window", game->window(), "320", "600"});
  game->xdo({"click", "--repeat", "3", "5"});  // button 5: the wheel turned towards the player
  json down = game->stateWhen([&](const json& s) { return rowTop(s) < before - 100; });
  EXPECT_LT(rowTop(down), before - 100) << "three notches down did not scroll the list";
  const double scrolled = rowTop(down);
  game->xdo({"click", "--repeat", "1", "4"});
  json up = game->stateWhen([&](const json& s) { return rowTop(s) > scrolled + 20; });
  EXPECT_GT(rowTop(up), scrolled + 20) << "a notch up did not scroll back";
}

TEST_F(DesktopFixture, AResizedWindowComesBackAtThatSize) {
  const std::string memory = data + "/window.json";
  {
    auto game = launch();
    game->xdo({"windowsize", "--sync", game->window(), "500", "700"});
    // The game writes its window's size a moment after the last change.
    std::string text;
    for (int i = 0; i < 200 && text.find("\"width\":500") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      std::ifstream in(memory);
      std::stringstream ss;
      ss << in.rdbuf();
      text = ss.str();
    }
    EXPECT_NE(text.find("\"width\":500,\"height\":700"), std::string::npos) << text;
    EXPECT_EQ(game->finish(), 0);
  }
  auto again = launch();
  std::string geometry = again->xdo({"getwindowgeometry", "--shell", again->window()});
  EXPECT_NE(geometry.find("WIDTH=500\n"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("HEIGHT=700\n"), std::string::npos) << geometry;
}

TEST_F(DesktopFixture, TheWindowCannotBeMadeSmallerThanTheGameCanShow) {
  auto game = launch();
  game->xdo({"windowsize", "--sync", game->window(), "100", "100"});
  std::string hints = runProgram({"xprop", "-id", game->window(), "WM_NORMAL_HINTS"}, {"DISPLAY=" + x->display()}).out;
  EXPECT_NE(hints.find("minimum size: 240 by 360"), std::string::npos) << hints;
}

}  // namespace
}  // namespace lm::desktop
