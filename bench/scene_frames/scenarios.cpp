// Scenarios: main menu with the welcome alert and Free Coins sliding in, the level menu's first
// scroll, help page 2, options, and the puzzle scene's win with the star burst and the banner.
#include "bench/scene_frames/scenarios.h"

#include "game/services/settings.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/scene/scenes.h"

namespace lm::bench {

namespace {
// A returning player on the first run's menu: no alert, unless a scenario asks for one.
std::map<std::string, Value> returning() { return {{"numOpens", 3.0}, {"showedTutorial", true}}; }

nlohmann::json tap(const std::string& target) { return {{"cmd", "tap"}, {"target", target}}; }
nlohmann::json wait(double ms) { return {{"cmd", "wait"}, {"ms", ms}}; }

Scenario named(std::string name, std::string what) {
  Scenario s;
  s.name = std::move(name);
  s.what = std::move(what);
  return s;
}
}  // namespace

std::vector<Scenario> scenarios() {
  std::vector<Scenario> out;

  // One win and a video ready: Free Coins slides in (250 ms) as soon as the menu is built; no open
  // counted yet and the instructions never shown: the welcome alert is up over it.
  Scenario menu = named("mainmenu", "Free Coins sliding in, welcome alert up (apple)");
  menu.setup.saved = {{"numOpens", 0.0}, {"showedTutorial", false}, {"numWins", 1.0}};
  menu.setup.videoReady = true;
  menu.leadIn = [](GameRun& g) { return g.app().engine->alerts.current() != nullptr; };
  menu.frames = 16;
  out.push_back(menu);

  // Every level open, a few played: the list scrolls from the top to row 25 over 500 ms.
  Scenario levels = named("levelmenu", "initial 500 ms scroll, 25 levels open");
  levels.setup.saved = returning();
  for (int n = 1; n <= 25; ++n) {
    levels.setup.saved[Settings::levelKey(n, "IsUnlocked")] = true;
    levels.setup.saved[Settings::levelKey(n, "PuzzlesCompleted")] = static_cast<double>((n * 7) % 41);
    levels.setup.saved[Settings::levelKey(n, "Score")] = static_cast<double>(((n * 7) % 41) * 97);
  }
  levels.leadIn = [](GameRun& g) {
    g.run(tap("play"));
    return g.app().engine->scenes.currentName() == "levelmenu";
  };
  levels.frames = 32;
  out.push_back(levels);

  Scenario help = named("help", "page 2 (hint legend)");
  help.setup.saved = returning();
  help.leadIn = [](GameRun& g) {
    g.run(tap("help"));
    g.run({{"cmd", "tap"}, {"x", 160}, {"y", 240}});
    return g.app().engine->scenes.currentName() == "help";
  };
  out.push_back(help);

  Scenario options = named("options", "options screen");
  options.setup.saved = returning();
  options.leadIn = [](GameRun& g) {
    g.run(tap("options"));
    return g.app().engine->scenes.currentName() == "options";
  };
  out.push_back(options);

  // Puzzle 30 of level 1 after 29 solved: the win shows the prize and the "LEVEL 2 UNLOCKED!"
  // banner (in 300 ms, 1500 ms stay, out in 600 ms) over the overlay, with the 25-star burst. The
  // stretch starts at the tap of the last letter and ends as the banner is back up.
  Scenario win = named("gameplay", "win: overlay, prize, 25-star burst, banner in and out");
  win.setup.saved = returning();
  win.setup.saved[Settings::levelKey(1, "PuzzlesCompleted")] = 29.0;
  win.leadIn = [](GameRun& g) {
    g.run(tap("play"));
    g.run(tap("row:1"));
    if (!g.spellAnswer(1)) return false;
    g.run(wait(600));  // the tiles settle in their slots
    return g.tapNextLetter();
  };
  win.frames = 165;
  out.push_back(win);
  return out;
}

}  // namespace lm::bench
