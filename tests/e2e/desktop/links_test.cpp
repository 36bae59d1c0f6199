// Links in a window run go to the desktop's own helpers: an app link to xdg-open only when
// xdg-mime names an application for its scheme, else the web page; an address that nothing could
// open brings up an alert. Stand-ins for xdg-mime and xdg-open on PATH say what each was asked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "x_session.h"

namespace lm::desktop {
namespace {

namespace fs = std::filesystem;

void writeScript(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  fs::permissions(path, fs::perms::owner_all);
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct LinksFixture : ::testing::Test {
  std::unique_ptr<Xvfb> x;
  fs::path dir, bin, opened, exitCode;

  void SetUp() override {
    x = std::make_unique<Xvfb>();
    ASSERT_FALSE(x->display().empty()) << "Xvfb did not start (scripts/install-deps.sh installs xvfb)";
    // A folder of this run's own: test runs side by side on one machine must not share stand-ins.
    std::string pattern = (fs::temp_directory_path() / "lm-links-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    bin = dir / "bin";
    fs::create_directories(bin);
    opened = dir / "opened", exitCode = dir / "exit-code";
    std::ofstream(exitCode) << "0\n";
    // An application is registered for fb: links only.
    writeScript(bin / "xdg-mime",
                "[ \"$1 $2 $3\" = \"query default x-scheme-handler/fb\" ] && echo org.example.social.desktop\n"
                "exit 0\n");
    writeScript(bin / "xdg-open", "echo \"$1\" >> '" + opened.string() + "'\nexit \"$(cat '" + exitCode.string() +
                                      "')\"\n");
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  // The options screen of a google build (whose Like and Follow try the app first), welcome passed.
  std::unique_ptr<WindowGame> launch(const std::string& path) {
    auto game = std::make_unique<WindowGame>(
        LM_GAME_BINARY, x->display(), std::vector<std::string>{"--store", "google", "--data-dir", (dir / "data").string()},
        std::vector<std::string>{"PATH=" + path});
    EXPECT_TRUE(game->waitForScene("mainmenu"));
    game->send({{"cmd", "alert"}, {"button", 1}});
    game->send({{"cmd", "tap"}, {"x", 160}, {"y", 240}});
    game->send({{"cmd", "tap"}, {"x", 160}, {"y", 240}});
    EXPECT_TRUE(game->waitForScene("mainmenu"));
    game->send({{"cmd", "tap"}, {"target", "options"}});
    EXPECT_TRUE(game->waitForScene("options"));
    return game;
  }
  // What the stand-in xdg-open was handed so far, once it holds `lines` lines (or after 5 s).
  std::string openedWhen(std::size_t lines) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
      text = readAll(opened);
      if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return text;
  }
  static bool isAlert(const json& ev) { return ev.value("event", "") == "alert"; }
};

TEST_F(LinksFixture, AppLinksOpenWhereAnApplicationTakesThemAndWebPagesOtherwise) {
  auto game = launch(bin.string() + ":/usr/bin:/bin");
  game->send({{"cmd", "tap"}, {"target", "like"}});
  EXPECT_EQ(openedWhen(1), "fb://profile/541009418919\n");
  game->send({{"cmd", "tap"}, {"target", "follow"}});  // nothing registered for twitter:
  EXPECT_EQ(openedWhen(2), "fb://profile/541009418919\nhttps://twitter.com/LexiMaestro\n");
  // Nothing can open it after all: the opener gives up, and the game says so.
  std::ofstream(exitCode) << "3\n";
  game->send({{"cmd", "tap"}, {"target", "like"}});
  ASSERT_TRUE(game->waitFor(isAlert)) << "no alert when nothing could open the link";
  EXPECT_EQ(game->events().back()["title"], "Cannot Open Link");
  EXPECT_EQ(openedWhen(3), "fb://profile/541009418919\nhttps://twitter.com/LexiMaestro\nfb://profile/541009418919\n");
  std::vector<std::string> urls;
  for (const json& ev : game->events())
    if (ev.value("event", "") == "url") urls.push_back(ev["url"]);
  EXPECT_EQ(urls, (std::vector<std::string>{"fb://profile/541009418919", "twitter://user?screen_name=LexiMaestro",
                                            "https://twitter.com/LexiMaestro", "fb://profile/541009418919"}));
}

TEST_F(LinksFixture, WithoutAnOpenerTheGameSaysSoAtOnce) {
  fs::remove(bin / "xdg-open");
  auto game = launch(bin.string());
  game->send({{"cmd", "tap"}, {"target", "follow"}});
  ASSERT_TRUE(game->waitFor(isAlert, 3000)) << "no alert when there is no xdg-open";
  EXPECT_EQ(game->events().back()["title"], "Cannot Open Link");
  EXPECT_EQ(game->events().back()["message"], "Nothing on this computer could open the web page at twitter.com.");
}

}  // namespace
}  // namespace lm::desktop
