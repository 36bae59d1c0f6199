// The puzzle scene: shows one board, passes taps and keys to it, runs its hints and its win.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/model/board_hintbar.h"
#include "game/context.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/input/touch.h"
#include "platform/event.h"

namespace lm {

struct PuzzleVisit;  // everything one entry to the scene builds (gameplay_visit.h)

class GameplayScene : public Scene {
 public:
  explicit GameplayScene(GameContext& ctx);
  ~GameplayScene() override;

  // Everything is built on entry and dropped on exit, so a reload starts from nothing.
  void enter(Group& view) override;
  void exit(Group& view) override;

  // The board as the automation "state" reports it; null while the scene is not shown.
  EventValue boardState() const;

 private:
  // Play (gameplay.cpp).
  void activateTile(int t);
  void back();
  void showVerdict(Verdict verdict);
  void hideWrongBar();
  // Puts tile t's display where the board says it stands, stopping a jiggle under way.
  void syncTile(int t);
  void jiggleTile(int t);
  std::string rowWord() const;  // the letters in the row, slot by slot, as shown
  // Hints (gameplay_hints.cpp).
  void pressHint(Hint hint);
  void carryOut(Hint hint);
  void countHint(Hint hint);
  void payForHint(Hint hint);  // counts the hint and spends its price, in one save
  // Solved (gameplay_win.cpp): win() runs the steps below in this order.
  void win();
  void coverTheBoard();
  void showTheResult(bool levelWasCompleted);  // praise, prize, score, the continue hint
  void goOnAtAnyTouch();
  void fadeInTheOverlay();
  void announceAnUnlockedLevel();
  std::int64_t countTimeAndWin();  // the seconds the puzzle took
  void logTheWin(bool levelWasCompleted, std::int64_t elapsed);
  void promptNowAndThen();
  void prize();
  void banner(int level);
  void startStars();
  void continueOn();
  // Keyboard (gameplay_keys.cpp).
  bool key(const KeyEvent& ev);

  GameContext& ctx_;
  std::shared_ptr<PuzzleVisit> visit_;  // null outside the scene
};

}  // namespace lm
