// One run of the whole game in this process, headless, as the binary builds it: a fresh data folder
// seeded with saved keys, the script driver's commands as calls, and frames stepped one at a time
// and drawn into the off-screen target.
#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driven_run.h"
#include "platform/services/storage.h"

namespace lm::bench {

struct RunSetup {
  std::string store = "apple";
  std::map<std::string, Value> saved;  // keys in the save store before start-up
  bool videoReady = false;
};

class GameRun {
 public:
  GameRun(const RunSetup& setup, const std::string& dataRoot);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool ok() const { return ok_; }
  // One script command, with what is due afterwards and the time it takes, as a script run does.
  void run(const nlohmann::json& command);
  // Taps the tiles that spell the answer of the puzzle on screen, all but the last n letters.
  bool spellAnswer(std::size_t leaveOut);
  // Taps the tile of the first letter of the answer not yet in a slot.
  bool tapNextLetter();
  // The game's frame: time up to the end of the next frame (what is due, then the frame's tweens,
  // callbacks and particles) and the draw of the tree into the off-screen target, flushed.
  void frame() { step(); render(); }
  void step();    // the engine's part of the frame
  void render();  // the draw alone, changing nothing in the game
  void warmTextures(const std::vector<std::string>& files);  // files under the data root

  App& app() { return *run_->app; }

 private:
  std::string dataRoot_, dataDir_;
  std::unique_ptr<DrivenRun> run_;
  bool ok_ = false;
};

}  // namespace lm::bench
