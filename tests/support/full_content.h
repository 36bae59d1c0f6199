// Content a Settings can start on without the shipped level files: 25 levels of 40 puzzles each.
#pragma once
#include "game/model/content.h"

namespace lm::test {

inline Content fullContent() {
  Content c;
  for (int level = 0; level < 25; ++level) c.levels.push_back(LevelTable(40, PuzzleEntry{"word", "a clue"}));
  return c;
}

}  // namespace lm::test
