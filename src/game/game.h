// The whole game: one instance of every module, the start-up sequence, the life-cycle handler and
// the back key. The host builds the platform, then a Game on it, calls start(), and from then on
// delivers events.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/store_target.h"
#include "platform/engine/input/touch.h"
#include "platform/event.h"
#include "platform/platform.h"

namespace lm {

enum class LifecycleEvent { Start, Suspend, Resume, Exit, Open };

class Game {
 public:
  explicit Game(Platform& platform);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The start-up sequence, up to going to the main menu. Returns the message that stops start-up
  // (content validation); the host then reports it and exits 1.
  std::optional<std::string> start();
  // Delivered by the host: start once start() has returned, then suspend and resume.
  void lifecycle(LifecycleEvent event);
  // From a host whose saves reach storage only later (a page's): one did not. The player is told
  // now, once, as the main menu would tell them at the next visit.
  void saveTroubleArrived();

  // For the automation driver's "state": progress, every stored key, and the board (null outside
  // the puzzle scene).
  EventValue progressState() const;
  EventValue storeState() const;
  EventValue boardState() const;

  struct Modules;  // every module of the game, defined in game.cpp
  Modules& modules() { return *m_; }

 private:
  bool onKey(const KeyEvent& ev);  // the hardware back key, where the device has one
  Platform& platform_;
  const StoreTarget& store_;
  std::unique_ptr<Modules> m_;
};

}  // namespace lm
