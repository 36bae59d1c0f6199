// Start-up benchmark driver: runs the game (LM_EXIT_AFTER_FIRST_FRAME=1) and the two floor
// programs made with SDL alone (a bare window; the main menu's images) in turn, times exec to
// first present and reads peak memory, and prints medians and both ratios.
//
//   startup-bench [--runs N] [--game PATH] [--floor-window PATH] [--floor-images PATH]
//                 [--screen WxH] [--data DIR]
//
// Each run is timed from just before the spawn to the moment its "first-frame" line arrives on
// the pipe (to the microsecond); the figure the program reports itself, counted from the
// kernel's process start in clock ticks, is printed beside it. Measured twice: in a window on an
// X server (DISPLAY, else an Xvfb it starts itself when it can) and with SDL's dummy video driver.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../support/xvfb.h"

extern char** environ;

namespace {

using lm::bench::startXvfb;

struct Sample { double wallMs, selfMs; long maxRssKb; };

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool exists(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0;
}

// Spawns argv with stderr on a pipe; returns the sample once the process has ended.
std::optional<Sample> runOnce(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid;
  double start = nowMs();
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    std::fprintf(stderr, "cannot start %s: %s\n", args[0].c_str(), std::strerror(rc));
    return std::nullopt;
  }
  std::string err;
  double lineAt = -1, selfNs = -1;
  char buf[4096];
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0) break;  // a program that hangs is killed below
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    double t = nowMs();
    err.append(buf, static_cast<std::size_t>(n));
    auto at = err.find("first-frame ");
    if (lineAt < 0 && at != std::string::npos && err.find('\n', at) != std::string::npos) {
      lineAt = t;
      selfNs = std::atof(err.c_str() + at + 12);
    }
  }
  close(fds[0]);
  kill(pid, SIGKILL);  // harmless when it has already exited
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  if (lineAt < 0) {
    std::fprintf(stderr, "%s gave no first-frame line (status %d); its stderr:\n%s\n", args[0].c_str(), status,
                 err.substr(err.size() > 2000 ? err.size() - 2000 : 0).c_str());
    return std::nullopt;
  }
  return Sample{lineAt - start, selfNs / 1e6, ru.ru_maxrss};
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Series {
  std::vector<Sample> samples;
  double wall() const { std::vector<double> v; for (auto& s : samples) v.push_back(s.wallMs); return median(v); }
  double self() const { std::vector<double> v; for (auto& s : samples) v.push_back(s.selfMs); return median(v); }
  double rssMb() const { std::vector<double> v; for (auto& s : samples) v.push_back(s.maxRssKb / 1024.0); return median(v); }
};


}  // namespace

int main(int argc, char** argv) {
  int runs = 9;
  std::string game = LM_GAME_BINARY, floorWindow = LM_FLOOR_WINDOW_BINARY, floorImages = LM_FLOOR_IMAGES_BINARY,
              screen = "640x960", data = LM_SOURCE_DATA_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--game") game = argv[i + 1];
    else if (a == "--floor-window") floorWindow = argv[i + 1];
    else if (a == "--floor-images") floorImages = argv[i + 1];
    else if (a == "--screen") screen = argv[i + 1];
    else if (a == "--data") data = argv[i + 1];
  }

  const char* menu[] = {"background", "main_lm", "main_play", "main_help", "main_options", "divider",
                        "main_soundon", "main_moregames"};
  std::vector<std::string> missing;
  for (const char* m : menu)
    if (!exists(data + "/images/" + m + ".png")) missing.push_back(std::string("images/") + m + ".png");
  if (!missing.empty()) {
    std::printf("images missing under %s (%zu of %zu):", data.c_str(), missing.size(), std::size(menu));
    for (auto& m : missing) std::printf(" %s", m.c_str());
    std::printf("\n  the game and the images floor decode only what exists; figures are not yet representative\n");
  }
  bool haveGame = access(game.c_str(), X_OK) == 0;
  if (!haveGame) std::printf("game binary not found at %s: timing the floors only\n", game.c_str());

  std::vector<std::string> base;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "LM_EXIT_AFTER_FIRST_FRAME=", 26) != 0 && std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 &&
        std::strncmp(*e, "DISPLAY=", 8) != 0)
      base.push_back(*e);
  base.push_back("LM_EXIT_AFTER_FIRST_FRAME=1");
  // Both ways a window can be had here, one after the other: an X server (the current display,
  // else an Xvfb of our own) and SDL's dummy video driver.
  pid_t xvfb = -1;
  struct Mode { std::string name; std::vector<std::string> env; };
  std::vector<Mode> modes;
  if (const char* d = std::getenv("DISPLAY"); d && *d) {
    modes.push_back({std::string("display ") + d, base});
    modes.back().env.push_back(std::string("DISPLAY=") + d);
  } else if (std::string display; (xvfb = startXvfb(display)) > 0) {
    modes.push_back({"Xvfb on " + display, base});
    modes.back().env.push_back("DISPLAY=" + display);
  } else {
    std::printf("video: no X server (Xvfb not available): the dummy driver only\n");
  }
  modes.push_back({"SDL dummy video driver", base});
  modes.back().env.push_back("SDL_VIDEODRIVER=dummy");

  char dataDir[] = "/tmp/lm-startup-XXXXXX";
  if (!mkdtemp(dataDir)) return 1;
  // The game first, then the floors; each round starts one further along, so none is always
  // first after another's run.
  struct Program { std::vector<std::string> args; bool present; Series series; };
  std::vector<Program> programs = {
      {{game, "--screen", screen, "--data-dir", dataDir}, haveGame, {}},
      {{floorWindow, "--screen", screen}, true, {}},
      {{floorImages, "--screen", screen, "--data", data}, true, {}},
  };
  int failures = 0;
  for (const Mode& mode : modes) {
    const std::vector<std::string>& env = mode.env;
    std::printf("video: %s\n", mode.name.c_str());
    // One warm-up each: the page cache, and the game's first-launch welcome out of the way.
    for (Program& p : programs) {
      p.series.samples.clear();
      if (p.present) runOnce(p.args, env);
    }
    for (int i = 0; i < runs; ++i) {
      for (std::size_t k = 0; k < programs.size(); ++k) {
        Program& p = programs[(i + k) % programs.size()];
        if (!p.present) continue;
        auto s = runOnce(p.args, env);
        if (!s) { ++failures; continue; }
        p.series.samples.push_back(*s);
      }
    }
    std::printf("runs: %d each, screen %s\n", runs, screen.c_str());
    std::printf("%-30s %14s %18s %14s\n", "", "first frame", "self-reported", "peak memory");
    auto row = [](const char* name, const Series& s) {
      if (s.samples.empty()) { std::printf("%-30s %14s\n", name, "no runs"); return; }
      std::printf("%-30s %11.2f ms %15.1f ms %11.1f MB\n", name, s.wall(), s.self(), s.rssMb());
    };
    const Series &g = programs[0].series, &w = programs[1].series, &im = programs[2].series;
    row("plain SDL window", w);
    row("plain SDL with the images", im);
    if (haveGame) row("game", g);
    if (g.samples.empty()) continue;
    if (!w.samples.empty())
      std::printf("ratio game/plain SDL window (%s): %.2fx\n", mode.name.c_str(), g.wall() / w.wall());
    if (!im.samples.empty()) {
      double ratio = g.wall() / im.wall();
      std::printf("ratio game/plain SDL with the images (%s): %.2fx (target at most 1.30x: %s)\n", mode.name.c_str(),
                  ratio, ratio <= 1.3 ? "met" : "not met");
    }
  }
  if (xvfb > 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  if (failures) std::printf("%d run(s) failed\n", failures);
  return failures ? 1 : 0;
}
