// The game's window under a real window manager (openbox, on an Xvfb of the test's own): the
// window comes back at the same place on every launch, where the manager puts a frame round it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// openbox on a display, ended when the test is done.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display) : display_(display) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      // Its chatter stays out of the test's output; a child that cannot quiet it says nothing either.
      if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(126);
      execlp("openbox", "openbox", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  // The manager has taken the display once it names itself on the root window.
  bool running() const {
    for (int i = 0; i < 200; ++i) {
      Ran r = runProgram({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, {"DISPLAY=" + display_}, 5);
      if (r.status == 0 && r.out.find("window id") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

 private:
  std::string display_;
  pid_t pid_ = -1;
};

struct Place {
  int x = 0, y = 0;
  bool operator==(const Place&) const = default;
};

// Where the window's client area is on the screen, as the X server has it.
Place clientPlace(WindowGame& game) {
  const std::string g = game.xdo({"getwindowgeometry", "--shell", game.window()});
  Place p;
  std::sscanf(g.substr(g.find("X=")).c_str(), "X=%d", &p.x);
  std::sscanf(g.substr(g.find("Y=")).c_str(), "Y=%d", &p.y);
  return p;
}

// The place once the same value has been read a few times running (the manager moves the window
// in its own time), at most a few seconds.
Place settledPlace(WindowGame& game) {
  Place last = clientPlace(game);
  for (int same = 0, i = 0; same < 4 && i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Place now = clientPlace(game);
    same = now == last ? same + 1 : 0;
    last = now;
  }
  return last;
}

// Whether the manager has put its frame round the window (and said how wide it is).
bool framed(const std::string& display, const std::string& window) {
  for (int i = 0; i < 200; ++i) {
    Ran r = runProgram({"xprop", "-id", window, "_NET_FRAME_EXTENTS"}, {"DISPLAY=" + display}, 5);
    if (r.status == 0 && r.out.find(" = ") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

TEST(WindowManagerSession, TheWindowComesBackAtTheSamePlaceOnEveryLaunch) {
  Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start (scripts/install-deps.sh installs xvfb)";
  WindowManager wm(x.display());
  ASSERT_TRUE(wm.running()) << "no window manager (scripts/install-deps.sh installs openbox)";
  const std::string data = testing::TempDir() + "lm-desktop-window-manager";
  fs::remove_all(data);

  std::vector<Place> places;
  for (int launch = 1; launch <= 4; ++launch) {
    WindowGame game(LM_GAME_BINARY, x.display(), {"--data-dir", data});
    ASSERT_TRUE(game.waitForScene("mainmenu")) << "launch " << launch;
    ASSERT_FALSE(game.window().empty()) << "launch " << launch;
    // The manager frames the window and places it in its own time.
    ASSERT_TRUE(framed(x.display(), game.window())) << "launch " << launch;
    Place settled = settledPlace(game);
    if (launch == 1) {
      // Put where a player would drag it; what comes back is that place.
      game.xdo({"windowmove", "--sync", game.window(), "300", "110"});
      settled = settledPlace(game);
    }
    places.push_back(settled);
    EXPECT_EQ(game.finish(), 0) << "launch " << launch;
  }
  std::string seen;
  for (const Place& p : places) seen += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
  std::printf("window_manager: the window's client area on launches 1 to 4:%s\n", seen.c_str());
  for (std::size_t i = 1; i < places.size(); ++i) EXPECT_EQ(places[i], places[0]) << "launch " << i + 1 << ":" << seen;
}

}  // namespace
}  // namespace lm::desktop
