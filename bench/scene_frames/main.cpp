// Scene frame benchmark: for each scene's busiest stretch, the game's frame (engine step and the
// draw of the display tree into the 640x960 off-screen target) against a floor that replays the
// same SDL calls raw into an identical target. Prints figures only.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/scene_frames/call_report.h"
#include "bench/scene_frames/draw_log.h"
#include "bench/scene_frames/floor_replay.h"
#include "bench/scene_frames/game_run.h"
#include "bench/scene_frames/scenarios.h"
#include "platform/backends/sdl/canvas/offscreen_target.h"

using namespace lm;
using namespace lm::bench;

namespace {

constexpr double kBudgetMs = 1000.0 / 60;

struct Samples {
  std::vector<double> all;                  // ms, every frame of every timed pass
  std::vector<std::vector<double>> byFrame;  // ms, per frame index of the stretch
  void add(std::size_t frame, double ms) {
    all.push_back(ms);
    if (byFrame.size() <= frame) byFrame.resize(frame + 1);
    byFrame[frame].push_back(ms);
  }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

template <class F>
double timeMs(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Share of the pixels the floor drew exactly as the game did, for the same frame.
double samePixels(OffscreenTarget& game, const FloorTarget& floor) {
  long same = 0, total = 0;
  for (int y = 0; y < game.height(); ++y)
    for (int x = 0; x < game.width(); ++x, ++total) same += game.pixel(x, y) == floor.pixel(x, y);
  return total ? 100.0 * static_cast<double>(same) / static_cast<double>(total) : 0;
}

struct Args {
  int samples = 300;
  std::string only;
  int calls = 0;       // how many of the busiest frame's costliest calls to describe
  std::string pngDir;  // where to write each scene's busiest frame, as the floor drew it
  std::string dataRoot = LM_SOURCE_DATA_DIR;
};

Args parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    if (s == "--samples" && i + 1 < argc) a.samples = std::max(1, std::atoi(argv[++i]));
    else if (s == "--scene" && i + 1 < argc) a.only = argv[++i];
    else if (s == "--data" && i + 1 < argc) a.dataRoot = argv[++i];
    else if (s == "--png" && i + 1 < argc) a.pngDir = argv[++i];
    else if (s == "--calls" && i + 1 < argc) a.calls = std::max(0, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: scene-frames [--samples N] [--scene NAME] [--data DIR] [--png DIR] [--calls N]\n");
      std::exit(2);
    }
  }
  return a;
}

bool benchScene(const Scenario& sc, const Args& args) {
  // The first pass logs the stretch's calls and the textures they name; it is not timed, since
  // it decodes every image for the first time.
  DrawLog log;
  startCapture(log);
  std::unique_ptr<GameRun> first = std::make_unique<GameRun>(sc.setup, args.dataRoot);
  if (!first->ok() || !sc.leadIn(*first)) {
    stopCapture();
    std::printf("%-10s  could not reach the stretch\n", sc.name.c_str());
    return false;
  }
  first->render();
  for (int i = 0; i < sc.frames; ++i) {
    beginLoggedFrame();
    first->frame();
  }
  stopCapture();
  FloorTarget floor(first->app().offscreenTarget()->width(), first->app().offscreenTarget()->height(), log);
  if (!floor.ok()) return false;
  floor.replay(log.frames.back());
  double match = samePixels(*first->app().offscreenTarget(), floor);
  first.reset();

  Samples game, bare, steps;
  const int passes = (args.samples + sc.frames - 1) / sc.frames;
  for (int pass = 0; pass < passes; ++pass) {
    GameRun run(sc.setup, args.dataRoot);
    if (!run.ok() || !sc.leadIn(run)) return false;
    run.warmTextures(log.imageFiles);
    run.render();  // the alert's texts are made on their first draw
    // Frame by frame in turn, so that both sides see the same load on the machine.
    for (int i = 0; i < sc.frames; ++i) {
      double step = timeMs([&] { run.step(); });
      steps.add(i, step);
      game.add(i, step + timeMs([&] { run.render(); }));
      bare.add(i, timeMs([&] { floor.replay(log.frames[i]); }));
    }
  }

  std::size_t busiest = 0;
  for (std::size_t i = 0; i < log.frames.size(); ++i)
    if (log.frames[i].drawCount() > log.frames[busiest].drawCount() ||
        (log.frames[i].drawCount() == log.frames[busiest].drawCount() &&
         log.frames[i].vertices.size() > log.frames[busiest].vertices.size()))
      busiest = i;
  const LoggedFrame& top = log.frames[busiest];
  if (!args.pngDir.empty()) {
    floor.replay(top);
    std::string path = args.pngDir + "/" + sc.name + ".png";
    if (!floor.writePng(path)) std::fprintf(stderr, "scene-frames: cannot write %s\n", path.c_str());
  }

  double gMed = percentile(game.all, 50), gP99 = percentile(game.all, 99);
  double fMed = percentile(bare.all, 50), fP99 = percentile(bare.all, 99);
  double bG = percentile(game.byFrame[busiest], 50), bF = percentile(bare.byFrame[busiest], 50);
  std::printf("%-10s %7.3f %7.3f  %7.3f %7.3f  %6.2f  %5.1f%%  %6.3f   #%-3zu %4d %5zu  %7.3f %7.3f %6.2f  %6.2f%%\n",
              sc.name.c_str(), gMed, gP99, fMed, fP99, fMed > 0 ? gMed / fMed : 0, 100 * gP99 / kBudgetMs,
              percentile(steps.all, 50), busiest, top.drawCount(), top.vertices.size(), bG, bF, bF > 0 ? bG / bF : 0,
              match);
  std::printf("%-10s   %s; %zu frames\n", "", sc.what.c_str(), game.all.size());
  if (args.calls > 0) reportCalls(stdout, floor, log, top, args.calls);
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Args args = parse(argc, argv);
  std::printf("scene-frames: 640x960 software off-screen target, about %d frames a scene; times in ms\n",
              args.samples);
  std::printf("game = engine frame + tree draw + flush; floor = the same SDL calls replayed raw\n");
  std::printf("%-10s %15s  %15s  %6s  %6s  %6s   %-15s  %-22s  %s\n", "", "game", "floor", "ratio", "p99 of",
              "engine", "busiest frame", "busiest: game  floor", "same");
  std::printf("%-10s %7s %7s  %7s %7s  %6s  %6s  %6s   %-4s %4s %5s  %7s %7s %6s  %7s\n", "scene", "median", "p99",
              "median", "p99", "median", "16.7ms", "median", "idx", "draw", "verts", "median", "median", "ratio",
              "pixels");
  bool all = true;
  for (const Scenario& sc : scenarios())
    if (args.only.empty() || args.only == sc.name) all = benchScene(sc, args) && all;
  return all ? 0 : 1;
}
