// Whole-game benchmark: a fresh player solves all 1000 puzzles by taps in a headless run, level
// after level through the level menu, and the wall time per puzzle is printed per level, so that
// a cost that grows with saved progress shows up as a rising line.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "game_session.h"
#include "play_moves.h"

using lm::play::GameSession;
using lm::play::json;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void send(GameSession& g, json cmd) { g.send(cmd); }

// Brings level row n into the list's window by dragging the list, and taps it.
bool openLevel(GameSession& g, int n) {
  const std::string target = "row:" + std::to_string(n);
  for (int attempt = 0; attempt < 8; ++attempt) {
    json st = g.state();
    if (st.at("scene") == "gameplay") return true;
    json row = lm::play::findControl(st, target);
    for (const auto& c : st.at("controls"))
      if (c.at("target") == target) row = c;
    if (row.is_null()) return false;
    double centre = row["y"].get<double>() + row["height"].get<double>() / 2;
    // The list window starts under the header band; aim the row at the middle of the screen.
    const double wanted = 240;
    if (row.value("visible", true) && centre > 90 && centre < 420) {
      size_t mark = g.mark();
      send(g, {{"cmd", "tap"}, {"target", target}});
      st = g.state();
      if (st.at("scene") == "gameplay") return true;
      if (!g.since(mark, "error").empty()) continue;
    }
    double dy = wanted - centre;
    // Slow drags so the list does not fling past the row.
    double step = dy > 0 ? std::min(dy, 200.0) : std::max(dy, -200.0);
    send(g, {{"cmd", "drag"}, {"from", {160, 260}}, {"to", {160, 260 + step}}, {"ms", 1500}});
    send(g, {{"cmd", "wait"}, {"ms", 3000}});
  }
  return false;
}

// One whole game by a fresh player; fills the wall ms per puzzle of each level. False on a failure.
bool playWholeGame(const std::string& binary, const std::string& store, std::vector<double>& perPuzzle) {
  auto dir = std::filesystem::temp_directory_path() / ("lm-whole-game-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "data");
  {
    FILE* f = std::fopen((dir / "settings.json").c_str(), "w");
    std::fputs("{\"newsHost\": \"http://127.0.0.1:9\"}\n", f);
    std::fclose(f);
  }
  auto total0 = Clock::now();
  GameSession g(binary,
                {"--store", store, "--clock", "1700000000", "--data-dir", (dir / "data").string(), "--settings",
                 (dir / "settings.json").string()},
                (dir / "stderr.txt").string());
  // First launch: welcome, the two help pages, Play.
  send(g, {{"cmd", "alert"}, {"button", 1}});
  send(g, {{"cmd", "tap"}, {"x", 160}, {"y", 240}});
  send(g, {{"cmd", "tap"}, {"x", 160}, {"y", 240}});
  send(g, {{"cmd", "tap"}, {"target", "play"}});
  g.state();

  int solved = 0;
  for (int level = 1; level <= 25; ++level) {
    send(g, {{"cmd", "wait"}, {"ms", 600}});  // the list's opening scroll
    if (!openLevel(g, level)) {
      std::fprintf(stderr, "could not open level %d from the level menu\n", level);
      return false;
    }
    auto t0 = Clock::now();
    for (int p = 1; p <= 40; ++p) {
      json st = lm::play::solveByTaps(g);
      if (st.at("board").is_null() || !st["board"].value("solved", false)) {
        std::fprintf(stderr, "level %d puzzle %d not solved\n", level, p);
        return false;
      }
      send(g, {{"cmd", "wait"}, {"ms", 1000}});  // prize and prompts
      st = g.state();
      if (!st.at("alert").is_null()) send(g, {{"cmd", "alert"}, {"button", 1}});
      send(g, {{"cmd", "tap"}, {"target", "continue"}});
      ++solved;
    }
    json st = g.state();
    perPuzzle.push_back(msSince(t0) / 40);
    if (st.at("scene") != "levelmenu") {
      std::fprintf(stderr, "level %d: not back on the level menu\n", level);
      return false;
    }
  }
  json st = g.state();
  int errors = static_cast<int>(g.since(0, "error").size());
  g.finish();
  std::filesystem::remove_all(dir);

  std::printf("whole game, store %s: %d puzzles solved in %.0f ms wall\n", store.c_str(), solved, msSince(total0));
  std::printf("puzzlesCompleted %d, score %d, coins %d, numWins %d, script errors %d\n",
              st["progress"]["puzzlesCompleted"].get<int>(), st["progress"]["score"].get<int>(),
              st["progress"]["coins"].get<int>(), st["store"]["numWins"].get<int>(), errors);
  return solved == 1000 && errors == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string binary = argc > 1 ? argv[1] : LM_GAME_BINARY;
  std::string store = argc > 2 ? argv[2] : "apple";
  int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  std::vector<std::vector<double>> all;
  for (int r = 0; r < runs; ++r) {
    std::vector<double> perPuzzle;
    if (!playWholeGame(binary, store, perPuzzle)) return 1;
    all.push_back(perPuzzle);
  }
  // The median of the runs per level keeps one busy moment on the machine from making a trend.
  std::vector<double> perPuzzle(25);
  std::printf("level  ms/puzzle (median of %d runs)\n", runs);
  for (size_t i = 0; i < 25; ++i) {
    std::vector<double> v;
    for (const auto& run : all) v.push_back(run[i]);
    std::sort(v.begin(), v.end());
    perPuzzle[i] = v[v.size() / 2];
    std::printf("%5zu  %9.3f\n", i + 1, perPuzzle[i]);
  }
  double first = 0, last = 0;
  for (int i = 0; i < 5; ++i) {
    first += perPuzzle[i] / 5;
    last += perPuzzle[perPuzzle.size() - 5 + i] / 5;
  }
  std::printf("mean ms/puzzle levels 1-5: %.3f, levels 21-25: %.3f, ratio last/first: %.2f (%s)\n", first, last,
              last / first, last / first > 1.25 ? "GROWS" : "flat");
  return 0;
}
