// Times one frame of the puzzle scene while the stars fly: the engine's frame step (tweens,
// particles) and the software renderer drawing 640x960 off screen. Each round solves a puzzle
// by keyboard, then times every frame of the four seconds the burst lives.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/backends/null/null_http.h"
#include "platform/automation/driver.h"
#include "platform/backends/sdl/canvas/offscreen_target.h"
#include "platform/engine/scene/scenes.h"

namespace {

using namespace lm;

// CPU time of the calling thread alone, in milliseconds. Only the difference between two calls
// means anything, and work done on other threads is not in it.
double cpuMs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Sorts its own copy, so the caller's samples keep their order, and takes the nearest rank without
// interpolating. With 1920 samples and p = 0.99, 0.99 * 1919 + 0.5 is 1900.31, so index 1900 is
// returned. v must hold at least one sample, since size() - 1 wraps round on an empty one.
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main() {
  const std::string root = LM_SOURCE_DATA_DIR;
  std::string dir = (std::filesystem::temp_directory_path() / "lm-frame-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in place, so dir is usable as a path only
  // after this call.
  if (!mkdtemp(dir.data())) return 1;

  constexpr int pw = 640, ph = 960;
  NullEventSink sink;
  Launch launch;
  launch.options.headless = true;
  launch.options.screenWidth = pw;
  launch.options.screenHeight = ph;
  launch.options.clock = 1700000000;
  launch.dataRoot = root;
  launch.levelsDir = root + "/levels";
  launch.dataDir = dir;
  std::string error;
  if (!launch.settings.mergeFile(root + "/settings.json", &error)) std::fprintf(stderr, "settings: %s\n", error.c_str());
  launch.sink = &sink;
  launch.network = [](EventQueue& queue, EventSink&) { return std::make_unique<NullHttp>(queue); };
  // launch is moved from here and must not be read again. It carries a pointer to sink, which is
  // declared earlier and so outlives app.
  App app(std::move(launch));
  if (!app.openDisplay() || !app.offscreenTarget()) return 1;
  Engine& engine = *app.engine;
  VirtualClock& clock = *app.virtualClock;
  OffscreenTarget& target = *app.offscreenTarget();
  Game& game = *app.game;
  if (game.start()) return 1;
  engine.runDue();

  DriverHooks hooks;
  hooks.board = [&game] { return game.boardState(); };
  ScriptDriver driver(engine, sink, hooks);
  int line = 0;
  auto command = [&](const std::string& json) {
    driver.runLine(json, ++line, static_cast<std::int64_t>(clock.elapsedMs() * 1000));
    engine.runDue();
  };
  const double dt = 1000.0 / 60;
  // One frame of virtual time: the clock moves by dt however long the work really takes, so 240
  // steps are 240 * 1000 / 60 = 4000 ms on any machine.
  auto step = [&] {
    clock.advance(dt);
    engine.runDue();
    engine.frame(dt);
    engine.runDue();
  };
  if (engine.alerts.active()) {  // the first-run welcome
    engine.alerts.dismiss();
    engine.runDue();
  }
  command(R"({"cmd":"tap","target":"play"})");
  command(R"({"cmd":"tap","target":"row:1"})");
  if (engine.scenes.currentName() != "gameplay") {
    std::fprintf(stderr, "frame-bench: did not reach the puzzle scene\n");
    return 1;
  }

  constexpr int rounds = 8, framesPerRound = 240;  // the burst's four seconds
  std::vector<double> ms, cpu, before;
  // The same frame before any win, for comparison (the first one loads the textures).
  target.render();
  for (int f = 0; f < 120; ++f) {
    double c0 = cpuMs();
    step();
    target.render();
    before.push_back(cpuMs() - c0);
  }
  for (int r = 0; r < rounds; ++r) {
    // Read afresh in each round, not kept from the first. The letters go in with no frame stepped
    // between them and before any timer starts, so the typing itself is not in the samples.
    std::string answer = game.boardState()["answer"].string();
    for (char c : answer) {
      engine.keys.dispatch({std::string(1, c), true});
      engine.runDue();
    }
    for (int f = 0; f < framesPerRound; ++f) {
      auto t0 = std::chrono::steady_clock::now();
      double c0 = cpuMs();
      step();
      target.render();
      auto t1 = std::chrono::steady_clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      cpu.push_back(cpuMs() - c0);
    }
    // Outside the timed loop, so neither the key's work nor the step after it counts towards the
    // figures.
    engine.keys.dispatch({"enter", true});
    engine.runDue();
    step();
  }
  std::filesystem::remove_all(dir);

  // About 16.67 ms, so the 15 % target is 2.5 ms: a p99 of 2.4 ms prints as 14.4 % and is met.
  const double budget = 1000.0 / 60;
  double median = percentile(ms, 0.5), p99 = percentile(ms, 0.99);
  std::printf("frame-bench: puzzle scene with the star burst, software renderer %dx%d, %zu frames\n", pw, ph,
              ms.size());
  std::printf("  median %.3f ms (%.1f %% of %.1f ms)\n", median, 100 * median / budget, budget);
  std::printf("  p99    %.3f ms (%.1f %% of the budget; target under 15 %%: %s)\n", p99, 100 * p99 / budget,
              p99 < 0.15 * budget ? "met" : "missed");
  std::printf("  thread CPU time: median %.3f ms, p99 %.3f ms (less what other processes take)\n",
              percentile(cpu, 0.5), percentile(cpu, 0.99));
  std::printf("  before the win, thread CPU time: median %.3f ms, p99 %.3f ms\n", percentile(before, 0.5),
              percentile(before, 0.99));
  // p = 1.0 lands on the last index, the slowest frame.
  std::printf("  max    %.3f ms\n", percentile(ms, 1.0));
  // A missed target is only printed; the exit status stays 0.
  return 0;
}
