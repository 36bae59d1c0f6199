// The monkey: a seeded random player. Each call picks one automation command from what is on
// screen now: taps on controls and at random points, raw touches, drags, keys, alert answers,
// suspends and resumes, reward-video and URL answers, and waits of 0 to 2000 ms. In the puzzle
// scene it often plays the right tile, so puzzles get solved and play goes deep.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/random.h"

namespace lm {

class MonkeyGame;

class MonkeyPlayer {
 public:
  explicit MonkeyPlayer(std::uint64_t seed) : random_(seed) {}

  nlohmann::json next(const MonkeyGame& game);
  // Milliseconds of virtual time the last command let pass, for knowing when tweens are over.
  double lastWaitMs() const { return lastWaitMs_; }
  // A raw touch went down and has not been ended or cancelled: a control may be held pressed.
  bool touching() const { return touching_; }

  // How often, in percent, a move in the puzzle scene is the right tile before anything else is
  // considered: 0 is a wild monkey, 60 one that solves puzzle after puzzle.
  void setFocus(int percent) { focus_ = percent; }

 private:
  nlohmann::json alertAnswer(const MonkeyGame& game);
  nlohmann::json tapControl(const MonkeyGame& game);
  nlohmann::json playTile(const MonkeyGame& game);
  nlohmann::json rawTouch(const MonkeyGame& game);
  nlohmann::json drag(const MonkeyGame& game);
  nlohmann::json key(const MonkeyGame& game);
  nlohmann::json lifecycle();
  nlohmann::json service();
  nlohmann::json wait();
  double coordinate(double extent);  // mostly inside the content, now and then just outside
  bool chance(int percent) { return random_.draw(100) <= percent; }
  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) { return items[random_.draw(N) - 1]; }

  Random random_;
  bool touching_ = false;
  bool suspended_ = false;
  double lastWaitMs_ = 0;
  int focus_ = 0;
};

}  // namespace lm
