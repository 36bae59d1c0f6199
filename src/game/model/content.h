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
  int line = 0;                             // in its level file, from 1; 0 when it came from no file
};
using LevelTable = std::vector<PuzzleEntry>;

struct Content {
  // Entry n-1 is level n; a level whose file is missing is nullopt.
  std::vector<std::optional<LevelTable>> levels;
  // Entry n-1: why level n's file was refused unread (not a regular file, more than 1 MiB, not
  // readable), or "" when it was read or is simply missing.
  std::vector<std::string> refused;
  // Entry n-1: the file level n was read from, as the messages name it ("" when none).
  std::vector<std::string> files;
};

// The first violation in order, as the message that stops start-up, or nothing:
// "Level N does not exist!", "Level N, puzzle P is missing something.",
// "Level N, puzzle P answer > 11 letters." (length in bytes), and for a file refused unread
// "Level N cannot be read (PATH: WHY)." After those, for each puzzle in order, an answer with a
// character no tile can show (not UTF-8, a control, an invisible mark, a combining mark alone, an
// upper-case letter, or anything but the space and the lower-case letters the tiles are drawn
// in), or a clue with bytes that are not UTF-8, a control or an invisible mark:
// "Level N, puzzle P answer has WHAT (FILE, line L)." ("line L" alone with no file).
std::optional<std::string> validateContent(const Content& content, int totalLevels);

}  // namespace lm
