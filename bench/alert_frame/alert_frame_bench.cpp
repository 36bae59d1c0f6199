// Times the draw of one puzzle frame with an alert up (the dimmed screen, the panel, its texts)
// against the same frame without it, software renderer at 640x960 off screen. Plain and alert
// frames are drawn in turn, so both see the same load on the machine; medians and their ratio.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/automation/driver.h"
#include "platform/backends/null/null_http.h"
#include "platform/backends/sdl/canvas/offscreen_target.h"
#include "platform/engine/scene/scenes.h"

namespace {

using namespace lm;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int samples = 400;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--samples") samples = std::max(10, std::atoi(argv[i + 1]));
  const std::string root = LM_SOURCE_DATA_DIR;
  std::string dir = (std::filesystem::temp_directory_path() / "lm-alert-frame-XXXXXX").string();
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
  App app(std::move(launch));
  if (!app.openDisplay() || !app.offscreenTarget()) return 1;
  Engine& engine = *app.engine;
  VirtualClock& clock = *app.virtualClock;
  OffscreenTarget& target = *app.offscreenTarget();
  Game& game = *app.game;
  if (game.start()) return 1;
  engine.runDue();

  DriverHooks hooks;
  ScriptDriver driver(engine, sink, hooks);
  int line = 0;
  auto command = [&](const std::string& json) {
    driver.runLine(json, ++line, static_cast<std::int64_t>(clock.elapsedMs() * 1000));
    engine.runDue();
  };
  auto settle = [&](double ms) {
    for (double t = 0; t < ms; t += 1000.0 / 60) {
      clock.advance(1000.0 / 60);
      engine.runDue();
      engine.frame(1000.0 / 60);
      engine.runDue();
    }
  };
  if (engine.alerts.active()) {  // the first-run welcome
    engine.alerts.dismiss();
    engine.runDue();
  }
  command(R"({"cmd":"tap","target":"play"})");
  settle(1000);
  command(R"({"cmd":"tap","target":"row:1"})");
  settle(1500);
  if (engine.scenes.currentName() != "gameplay") {
    std::fprintf(stderr, "alert-frame-bench: did not reach the puzzle scene\n");
    return 1;
  }

  // The alert the puzzle shows when a hint costs more coins than there are, in its words.
  auto show = [&] {
    engine.alerts.show("Not Enough Coins", "You need more coins to use this hint. Get more coins?",
                               {"No", "Yes"});
  };
  auto time = [&] {
    auto t0 = std::chrono::steady_clock::now();
    target.render();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  // Blocks of frames in turn; the first draw after a change is untimed (the alert's texts are made
  // on it, once per alert).
  constexpr int block = 10;
  std::vector<double> plain, withAlert;
  target.render();
  while (static_cast<int>(plain.size()) < samples) {
    show();
    target.render();
    for (int i = 0; i < block; ++i) withAlert.push_back(time());
    engine.alerts.dismiss();
    engine.runDue();
    target.render();
    for (int i = 0; i < block; ++i) plain.push_back(time());
  }
  std::filesystem::remove_all(dir);

  double p = median(plain), a = median(withAlert);
  std::printf("alert-frame-bench: puzzle frame, software renderer %dx%d, %d of each, drawn in turn\n", pw, ph, samples);
  std::printf("  plain frame (floor)  median %.3f ms\n", p);
  std::printf("  frame with an alert  median %.3f ms\n", a);
  std::printf("  ratio %.2f (target at most 1.2: %s)\n", a / p, a / p <= 1.2 ? "met" : "missed");
  return 0;
}
