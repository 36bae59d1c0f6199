// The game in a real window on an Xvfb, played with real input events from xdotool: the keyboard
// focus, the wheel over the level list, the window's size kept from one launch to the next, and
// the alert of a second launch on the same folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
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

// A second launch in a window on the folder the first plays on: an alert says so, and once it is
// answered the launch ends with one line and a non-zero status, leaving the first game playing.
TEST_F(DesktopFixture, ASecondLaunchOnTheFolderSaysSoInAnAlertAndExits) {
  auto game = launch();
  std::future<Ran> second = std::async(std::launch::async, [this] {
    return runProgram({LM_GAME_BINARY, "--data-dir", data},
                      {"DISPLAY=" + x->display(), "-SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"}, 30);
  });
  // The alert's title is a UTF-8 name, which xdotool's search by name does not read: every
  // window is asked for its name instead.
  const std::vector<std::string> env{"DISPLAY=" + x->display()};
  std::string box;
  for (int i = 0; i < 400 && box.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::istringstream windows(runProgram({"xdotool", "search", "--class", ""}, env).out);
    for (std::string id; box.empty() && std::getline(windows, id);)
      if (runProgram({"xprop", "-id", id, "_NET_WM_NAME"}, env).out.find("\"Already Running\"") != std::string::npos)
        box = id;
  }
  ASSERT_FALSE(box.empty()) << "no alert came up";
  game->xdo({"windowfocus", "--sync", box});
  game->xdo({"key", "--window", box, "Return"});
  ASSERT_EQ(second.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the alert did not go";
  const Ran ran = second.get();
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  EXPECT_NE(ran.err.find("already running on this data folder"), std::string::npos) << ran.err;
  EXPECT_FALSE(game->state().is_null()) << "the first game plays on";
}

}  // namespace
}  // namespace lm::desktop
