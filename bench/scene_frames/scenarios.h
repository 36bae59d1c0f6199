// The busiest stretch of each scene: the saved state and store target to start from, the commands
// that lead to the stretch, and how many frames it lasts.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "bench/scene_frames/game_run.h"

namespace lm::bench {

struct Scenario {
  std::string name, what;
  RunSetup setup;
  std::function<bool(GameRun&)> leadIn;  // false: the stretch could not be reached
  int frames = 30;
};

std::vector<Scenario> scenarios();

}  // namespace lm::bench
