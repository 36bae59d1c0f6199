// Desktop benchmark driver: the game in a real window on an Xvfb of its own, against the
// desktop floor (floor.cpp) showing the same screen, side by side in each run, medians of runs.
//
//   desktop-bench [--runs N] [--seconds S] [--tours N] [--game PATH] [--floor PATH] [--data DIR]
//
// - CPU of a still main menu and of a still puzzle over S seconds (default 8), from the kernel's
//   counts of the process's time on a CPU (clock ticks and the scheduler's nanoseconds, the larger
//   kept); target at most 1 % of a core.
// - Memory (VmRSS) at the end of the still puzzle; target at most 1.5 times the floor's.
// - The longest frame over a scripted tour of every screen, from a first launch (LM_FRAME_REPORT:
//   the loop's work for each present, see frame_report.h); target at most 33 ms. The floor's
//   figure is one frame of its still puzzle, drawn and presented again.
// Both programs pick their renderer the same way; SDL's audio is the dummy driver.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/xvfb.h"

extern char** environ;

namespace {

using lm::bench::startXvfb;

namespace fs = std::filesystem;

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// utime + stime of a live process, in clock ticks; -1 when it cannot be read.
// The nanoseconds every live thread of the process has spent on a CPU (the scheduler's own count,
// far finer than the clock ticks of /proc/PID/stat); -1 when it cannot be read.
long long cpuNs(pid_t pid) {
  std::error_code ec;
  long long sum = 0;
  bool any = false;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    long long ns = 0;
    if (in >> ns) sum += ns, any = true;
  }
  return any ? sum : -1;
}

long long cpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 1));
  std::string f;
  long long ut = 0, st = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) ut = std::atoll(f.c_str());
    if (i == 15) st = std::atoll(f.c_str());
  }
  return ut + st;
}

double rssMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

struct Child {
  pid_t pid = -1;
  int out = -1;  // its stdout
  std::string buffered;
};

// Spawns args with stdout on a pipe and stderr into errPath (or /dev/null).
std::optional<Child> spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                           const std::string& errPath = "/dev/null") {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  Child c;
  int rc = posix_spawn(&c.pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    std::fprintf(stderr, "cannot start %s: %s\n", args[0].c_str(), std::strerror(rc));
    return std::nullopt;
  }
  c.out = fds[0];
  return c;
}

// Reads the child's stdout until a line containing needle arrives; false on end or time-out.
bool waitForLine(Child& c, const std::string& needle, double timeoutMs) {
  double end = nowMs() + timeoutMs;
  char buf[4096];
  for (;;) {
    if (auto at = c.buffered.find(needle); at != std::string::npos) {
      c.buffered.erase(0, at + needle.size());
      return true;
    }
    double left = end - nowMs();
    if (left <= 0) return false;
    pollfd p{c.out, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    ssize_t n = read(c.out, buf, sizeof buf);
    if (n <= 0) return false;
    c.buffered.append(buf, static_cast<std::size_t>(n));
  }
}

// Ends the child: SIGTERM (the window's close), then SIGKILL after two seconds.
void finish(Child& c) {
  if (c.pid <= 0) return;
  kill(c.pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(c.pid, nullptr, WNOHANG) == c.pid) {
      c.pid = -1;
      break;
    }
    usleep(10000);
  }
  if (c.pid > 0) {
    kill(c.pid, SIGKILL);
    waitpid(c.pid, nullptr, 0);
  }
  close(c.out);
  c.pid = -1;
}

// Runs to the end (the script's last line), draining stdout; false if it took over timeoutMs.
bool runToEnd(Child& c, double timeoutMs) {
  double end = nowMs() + timeoutMs;
  char buf[4096];
  for (;;) {
    double left = end - nowMs();
    if (left <= 0) break;
    pollfd p{c.out, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    if (read(c.out, buf, sizeof buf) <= 0) {
      int status = 0;
      waitpid(c.pid, &status, 0);
      close(c.out);
      c.pid = -1;
      return true;
    }
  }
  finish(c);
  return false;
}


void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The tour: from the first-launch welcome through the help pages, the options, the level list
// (scrolled), a puzzle (letters placed, tiles shuffled, a hint's alert, going back through its
// alert), and back to the menu.
const char* const kTour = R"({"cmd":"wait","ms":1200}
{"cmd":"alert","button":1}
{"cmd":"wait","ms":700}
{"cmd":"tap","x":160,"y":240}
{"cmd":"wait","ms":700}
{"cmd":"tap","x":160,"y":240}
{"cmd":"wait","ms":700}
{"cmd":"tap","target":"options"}
{"cmd":"wait","ms":700}
{"cmd":"tap","target":"back"}
{"cmd":"wait","ms":700}
{"cmd":"tap","target":"help"}
{"cmd":"wait","ms":700}
{"cmd":"tap","x":160,"y":240}
{"cmd":"wait","ms":700}
{"cmd":"tap","x":160,"y":240}
{"cmd":"wait","ms":700}
{"cmd":"tap","target":"play"}
{"cmd":"wait","ms":700}
{"cmd":"drag","from":[160,400],"to":[160,150],"ms":300}
{"cmd":"wait","ms":1200}
{"cmd":"drag","from":[160,150],"to":[160,450],"ms":300}
{"cmd":"wait","ms":1200}
{"cmd":"tap","target":"row:1"}
{"cmd":"wait","ms":900}
{"cmd":"tap","target":"tile:1"}
{"cmd":"wait","ms":400}
{"cmd":"tap","target":"tile:2"}
{"cmd":"wait","ms":400}
{"cmd":"tap","target":"reorder"}
{"cmd":"wait","ms":700}
{"cmd":"tap","target":"solve"}
{"cmd":"wait","ms":700}
{"cmd":"alert","button":2}
{"cmd":"wait","ms":700}
{"cmd":"tap","target":"back"}
{"cmd":"wait","ms":700}
{"cmd":"alert","button":1}
{"cmd":"wait","ms":900}
{"cmd":"tap","target":"back"}
{"cmd":"wait","ms":900}
{"cmd":"quit"}
)";

}  // namespace

int main(int argc, char** argv) {
  int runs = 3, tours = 3;
  double seconds = 8;
  std::string game = LM_GAME_BINARY, floorBin = LM_FLOOR_BINARY, data = LM_SOURCE_DATA_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--tours") tours = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--seconds") seconds = std::max(1.0, std::atof(argv[i + 1]));
    else if (a == "--game") game = argv[i + 1];
    else if (a == "--floor") floorBin = argv[i + 1];
    else if (a == "--data") data = argv[i + 1];
  }
  std::string display;
  pid_t xvfb = startXvfb(display);
  if (xvfb <= 0) {
    std::printf("desktop-bench: skipped, no Xvfb to open the windows in (install the xvfb package)\n");
    return 0;
  }
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) && std::strncmp(*e, "SDL_VIDEODRIVER=", 16) &&
        std::strncmp(*e, "SDL_AUDIODRIVER=", 16) && std::strncmp(*e, "LM_", 3))
      env.push_back(*e);
  env.push_back("DISPLAY=" + display);
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<std::string> tourEnv = env;
  tourEnv.push_back("LM_FRAME_REPORT=1");

  std::string scratch = (fs::temp_directory_path() / "lm-desktop-XXXXXX").string();
  if (!mkdtemp(scratch.data())) return 1;
  const long hz = sysconf(_SC_CLK_TCK);
  int failures = 0;

  // A returning player's data folder: one run through the first-launch welcome first.
  std::string dataDir = scratch + "/data";
  fs::create_directories(dataDir);
  writeFile(scratch + "/welcome.jsonl",
            "{\"cmd\":\"alert\",\"button\":1}\n{\"cmd\":\"tap\",\"x\":160,\"y\":240}\n{\"cmd\":\"wait\",\"ms\":400}\n"
            "{\"cmd\":\"tap\",\"x\":160,\"y\":240}\n{\"cmd\":\"wait\",\"ms\":400}\n{\"cmd\":\"quit\"}\n");
  if (auto c = spawn({game, "--data-dir", dataDir, "--script", scratch + "/welcome.jsonl"}, env)) runToEnd(*c, 20000);

  const std::string hold = std::to_string(static_cast<long>(seconds * 1000 + 40000));
  writeFile(scratch + "/menu.jsonl", "{\"cmd\":\"wait\",\"ms\":1500}\n{\"cmd\":\"state\"}\n{\"cmd\":\"wait\",\"ms\":" +
                                         hold + "}\n{\"cmd\":\"quit\"}\n");
  writeFile(scratch + "/puzzle.jsonl",
            "{\"cmd\":\"tap\",\"target\":\"play\"}\n{\"cmd\":\"wait\",\"ms\":800}\n{\"cmd\":\"tap\",\"target\":\"row:1\"}\n"
            "{\"cmd\":\"wait\",\"ms\":1500}\n{\"cmd\":\"state\"}\n{\"cmd\":\"wait\",\"ms\":" +
                hold + "}\n{\"cmd\":\"quit\"}\n");

  struct Still { std::vector<double> cpu, rss; };
  // The still screens are measured side by side: in each run the game and the floor on both
  // screens at once, four windows over one window of `seconds`. A still screen takes next to no
  // CPU, so they do not crowd each other, and all four see the same machine at the same moment
  // (the floor is the measure of that moment). Each game has a data folder of its own, as a second
  // copy on one folder would refuse to start.
  struct Watched {
    Child child;
    std::string readyLine;
    Still* into;
    long long t0 = -1, n0 = -1;
  };
  Still gameMenu, floorMenu, gamePuzzle, floorPuzzle;
  for (int i = 0; i < runs; ++i) {
    std::vector<Watched> watched;
    for (const char* screen : {"menu", "puzzle"}) {
      bool puzzle = std::strcmp(screen, "puzzle") == 0;
      std::string ownData = scratch + "/data-" + screen;
      fs::remove_all(ownData);
      fs::copy(dataDir, ownData, fs::copy_options::recursive);
      if (auto c = spawn({game, "--data-dir", ownData, "--script", scratch + "/" + screen + ".jsonl"}, env))
        watched.push_back({*c, "\"event\":\"state\"", puzzle ? &gamePuzzle : &gameMenu});
      else ++failures;
      if (auto c = spawn({floorBin, "--screen", screen, "--data", data}, env))
        watched.push_back({*c, "ready", puzzle ? &floorPuzzle : &floorMenu});
      else ++failures;
    }
    // The window opens once every game says its state (its script has waited 1.5 s on its screen,
    // so the puzzle's window still covers the silence in which the game closes its audio device)
    // and every floor has settled for as long (1.5 s after its first frame).
    std::vector<Watched*> ready;
    auto settled = std::chrono::steady_clock::now();
    for (Watched& w : watched) {
      if (waitForLine(w.child, w.readyLine, 30000)) {
        ready.push_back(&w);
        if (w.readyLine == "ready") settled = std::max(settled, std::chrono::steady_clock::now() + std::chrono::milliseconds(1500));
      } else {
        ++failures;
        finish(w.child);
      }
    }
    std::this_thread::sleep_until(settled);
    for (Watched* w : ready) {
      w->t0 = cpuTicks(w->child.pid);
      w->n0 = cpuNs(w->child.pid);
    }
    usleep(static_cast<useconds_t>(seconds * 1e6));
    for (Watched* w : ready) {
      long long t1 = cpuTicks(w->child.pid), n1 = cpuNs(w->child.pid);
      double rss = rssMb(w->child.pid);
      if (w->t0 < 0 || t1 < 0) {
        ++failures;
        continue;
      }
      // The ticks count every thread, those that ended within the window too, but only in steps
      // of 1/hz; the scheduler's nanoseconds are exact for the threads still there. The larger
      // is kept.
      double byTicks = static_cast<double>(t1 - w->t0) / static_cast<double>(hz);
      double byNs = w->n0 >= 0 && n1 >= w->n0 ? static_cast<double>(n1 - w->n0) / 1e9 : 0;
      w->into->cpu.push_back(100.0 * std::max(byTicks, byNs) / seconds);
      w->into->rss.push_back(rss);
    }
    for (Watched* w : ready) finish(w->child);
  }

  // The tour, each from a fresh data folder, so the first-launch welcome and every first decode
  // are in it. The first present (start-up's, timed by the start-up benchmark) is left out.
  std::vector<double> longest, over;
  std::size_t frames = 0;
  for (int t = 0; t < tours; ++t) {
    std::string fresh = scratch + "/tour" + std::to_string(t);
    fs::create_directories(fresh);
    writeFile(scratch + "/tour.jsonl", kTour);
    std::string err = scratch + "/tour.err";
    auto c = spawn({game, "--data-dir", fresh, "--script", scratch + "/tour.jsonl"}, tourEnv, err);
    if (!c || !runToEnd(*c, 60000)) {
      ++failures;
      continue;
    }
    std::ifstream in(err);
    std::string word;
    long long us;
    std::vector<double> ms;
    while (in >> word)
      if (word == "frame" && in >> us) ms.push_back(static_cast<double>(us) / 1000);
    if (ms.size() < 2) {
      ++failures;
      continue;
    }
    ms.erase(ms.begin());
    frames += ms.size();
    longest.push_back(*std::max_element(ms.begin(), ms.end()));
    over.push_back(static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 33; })));
  }
  std::vector<double> floorFrames;
  if (auto c = spawn({floorBin, "--screen", "puzzle", "--data", data, "--redraw", "120"}, env)) {
    char buf[65536];
    std::string out;
    for (ssize_t n; (n = read(c->out, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    waitpid(c->pid, nullptr, 0);
    close(c->out);
    std::istringstream in(out);
    std::string word;
    long long us;
    while (in >> word)
      if (word == "frame" && in >> us) floorFrames.push_back(static_cast<double>(us) / 1000);
  }
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  std::error_code ec;
  fs::remove_all(scratch, ec);

  std::printf("desktop-bench: windows on Xvfb %s, %d run(s) of each still screen (%.0f s), %d tour(s)\n",
              display.c_str(), runs, seconds, tours);
  auto cpuRow = [](const char* what, const Still& g, const Still& f) {
    double gc = median(g.cpu);
    std::printf("  CPU, still %-9s game %6.2f %% of a core   floor %6.2f %%   (target at most 1 %%: %s)\n", what, gc,
                median(f.cpu), !g.cpu.empty() && gc <= 1 ? "met" : "missed");
  };
  cpuRow("main menu", gameMenu, floorMenu);
  cpuRow("puzzle", gamePuzzle, floorPuzzle);
  double gr = median(gamePuzzle.rss), fr = median(floorPuzzle.rss);
  std::printf("  RSS in a puzzle         game %6.1f MB            floor %6.1f MB   ratio %.2f (target at most 1.5: %s)\n",
              gr, fr, fr > 0 ? gr / fr : 0, fr > 0 && gr / fr <= 1.5 ? "met" : "missed");
  double lm = median(longest);
  std::printf("  longest frame, tour     game %6.1f ms (median of tours; worst %.1f ms; %.0f frame(s) over 33 ms in "
              "%zu)   floor frame %.1f ms (longest %.1f)   (target at most 33 ms: %s)\n",
              lm, longest.empty() ? 0 : *std::max_element(longest.begin(), longest.end()), median(over), frames,
              median(floorFrames), floorFrames.empty() ? 0 : *std::max_element(floorFrames.begin(), floorFrames.end()),
              !longest.empty() && lm <= 33 ? "met" : "missed");
  if (failures) std::printf("  %d run(s) failed\n", failures);
  return failures ? 1 : 0;
}
