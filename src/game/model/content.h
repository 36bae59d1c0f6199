// The puzzle content: twenty-five level tables of (answer, clue), and the start-up validation
// with its messages.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lm {

struct PuzzleEntry {
  std::optional<std::string> answer, clue;  // absent when the line lacks it
};
using LevelTable = std::vector<PuzzleEntry>;

struct Content {
  // Entry n-1 is level n; a level whose file is missing is nullopt.
  std::vector<std::optional<LevelTable>> levels;
  // Entry n-1: why level n's file was refused unread (not a regular file, more than 1 MiB, not
  // readable), or "" when it was read or is simply missing.
  std::vector<std::string> refused;
};

// The first violation in order, as the message that stops start-up, or nothing:
// "Level N does not exist!", "Level N, puzzle P is missing something.",
// "Level N, puzzle P answer > 11 letters." (length in bytes), and for a file refused unread
// "Level N cannot be read (PATH: WHY)."
std::optional<std::string> validateContent(const Content& content, int totalLevels);

}  // namespace lm
