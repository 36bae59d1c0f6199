// The whole game in-process on a data folder, played the few ways the damage tests need: launched
// (again), taken into level 1 or 2 and a puzzle spelt with taps, the prize waited for, and on.
#pragma once

#include <memory>
#include <string>

#include "game/model/board.h"
#include "monkey_game.h"

namespace lm {

class StorePlay {
 public:
  explicit StorePlay(std::string store) : store_(std::move(store)) {}

  // A launch on the folder, an hour after the last; false when start-up stopped.
  bool launch(const std::string& dir) {
    game.reset();
    MonkeyLaunch setup;
    setup.store = store_;
    setup.dataDir = dir;
    setup.clock = clock_ += 3600;
    game = std::make_unique<MonkeyGame>(setup);
    return game->start();
  }
  void run(const nlohmann::json& cmd) { game->run(cmd); }
  // Answers what alerts are up (the save notice, the welcome, the prompts); the titles seen.
  void dismissAlerts() {
    for (int i = 0; i < 5 && game->engine->alerts.active(); ++i) {
      if (const AlertInfo* a = game->engine->alerts.current()) titles += a->title + "|";
      run({{"cmd", "alert"}, {"dismiss", true}});
    }
  }
  // From the hub (or the puzzle after the last) into the level being played, the puzzle spelt
  // with taps, the prize waited for, and on; false when the puzzle could not be reached or solved.
  bool win() {
    dismissAlerts();
    if (game->scene() == "mainmenu") run({{"cmd", "tap"}, {"target", "play"}});
    if (game->scene() == "levelmenu") {
      // Level 1 completed (at 40 from the start in the out-of-range case): on in level 2.
      const bool first = game->store()["level01IsCompleted"] != true;
      run({{"cmd", "tap"}, {"target", first ? "row:1" : "row:2"}});
    }
    if (game->scene() != "gameplay") return false;
    const std::vector<std::string> answer = splitCharacters(game->board()["answer"].get<std::string>());
    for (std::size_t s = 0; s < answer.size(); ++s) {
      const nlohmann::json now = game->board();
      if (now["slots"][s] != 0) continue;
      int pick = 0;
      for (int t = 1; t <= 12 && !pick; ++t)
        if (now["tileLetters"][t - 1] == answer[s] && !now["tiles"][t - 1]["isPlaced"].get<bool>() &&
            !now["tiles"][t - 1]["removed"].get<bool>())
          pick = t;
      if (!pick) return false;
      run({{"cmd", "tap"}, {"target", "tile:" + std::to_string(pick)}});
    }
    if (!game->board()["solved"].get<bool>()) return false;
    run({{"cmd", "wait"}, {"ms", 1200}});
    dismissAlerts();
    run({{"cmd", "tap"}, {"target", "continue"}});
    run({{"cmd", "wait"}, {"ms", 100}});
    dismissAlerts();
    return true;
  }
  int coins() const { return game->progress()["coins"]; }
  int solved() const { return game->progress()["puzzlesCompleted"]; }  // over all levels

  std::unique_ptr<MonkeyGame> game;
  std::string titles;  // of the alerts answered, each followed by "|"

 private:
  std::string store_;
  std::int64_t clock_ = 1700000000;
};

}  // namespace lm
