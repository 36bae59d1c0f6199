// A whole game on a headless engine for scene tests, wired as the binary wires it: a fresh data
// folder (optionally seeded with saved keys), the real services with a sink that keeps every
// event and no network, and the script driver's commands as calls.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driven_run.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/scene/scenes.h"
#include "platform/backends/null/null_http.h"
#include "tests/support/kept_events.h"
#include "tests/support/temp_dir.h"

namespace lm {

struct RigOptions {
  std::string store = "none";
  std::map<std::string, nlohmann::json> saved;  // keys in the save store before start-up
  int width = 320, height = 480;
  bool reducedMotion = false;  // as --reduced-motion
  // A device and screen of their own (the display class follows), instead of the ones above.
  std::string device = "";
  int screenWidth = 0, screenHeight = 0;
  bool screenshots = false;  // an off-screen target for the screenshot command
};

class SceneRig {
 public:
  explicit SceneRig(RigOptions options = {});
  ~SceneRig();

  // Script commands; each handles what is due afterwards, as a script run does.
  void run(const nlohmann::json& command);
  void tap(const std::string& target) { run({{"cmd", "tap"}, {"target", target}}); }
  void wait(double ms) { run({{"cmd", "wait"}, {"ms", ms}}); }
  void key(const std::string& name) { run({{"cmd", "key"}, {"name", name}}); }
  void answerAlert(int button) { run({{"cmd", "alert"}, {"button", button}}); }

  // From the main menu through the level menu into level's puzzle scene.
  void playLevel(int level);
  // Taps the tiles that spell the answer (or the given word), in order.
  void spell(const std::string& word);
  void solveByTaps() { spell(board()["answer"]); }

  nlohmann::json board() const { return eventValueJson(game->boardState()); }
  nlohmann::json tiles() const { return board()["tiles"]; }  // a copy, safe to loop over
  nlohmann::json progress() const { return eventValueJson(game->progressState()); }
  nlohmann::json saved() const { return eventValueJson(game->storeState()); }
  std::string scene() const { return engine->scenes.currentName(); }
  const AlertInfo* alert() const { return engine->alerts.current(); }

  // Events since the last mark (all of them when none was set), optionally of one kind.
  void mark() { mark_ = sink.events.size(); }
  std::vector<nlohmann::json> since(const std::string& kind = "") const;
  std::vector<std::string> sounds() const;  // names of the sounds since the mark
  std::vector<std::string> analytics() const;
  std::vector<std::string> errors() const;

  test::TempDir folder{"scenes"};
  std::string dataDir{folder.path};
  KeptEvents sink;
  std::unique_ptr<DrivenRun> driven;  // the binary's own wiring, with this rig's sink and network
  VirtualClock* clock = nullptr;
  Engine* engine = nullptr;
  Game* game = nullptr;

 private:
  std::size_t mark_ = 0;
};

// The texts on screen, as the state event lists them.
nlohmann::json texts(SceneRig& rig);
// The text of texts that reads exactly text, or null.
const nlohmann::json* findText(const nlohmann::json& texts, const std::string& text);
// The answer with its last letter swapped for a tile letter the answer does not have.
std::string wrongWord(const SceneRig& rig);

}  // namespace lm
