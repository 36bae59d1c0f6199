// Helpers shared by the board tests: building boards and finding tiles by letter.
#pragma once
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/model/board.h"

namespace lm::boardtest {

inline constexpr double W = 320, H = 480;

inline Board makeBoard(const std::string& answer, int level = 1, int puzzle = 1, std::int64_t now = 1000) {
  Random random;
  return Board(answer, level, puzzle, random, now, W, H);
}

// Tile indices carrying the character, in tile order; optionally only those passing keep.
inline std::vector<int> tilesWith(const Board& b, const std::string& c,
                                  const std::function<bool(int)>& keep = {}) {
  std::vector<int> out;
  for (int t = 1; t <= Board::tileCount; ++t)
    if (b.tileLetter(t) == c && (!keep || keep(t))) out.push_back(t);
  return out;
}

inline int freeTileWith(const Board& b, const std::string& c) {
  auto v = tilesWith(b, c, [&](int t) { return b.isFree(t); });
  return v.empty() ? 0 : v.front();
}

// A free tile whose letter the answer does not have at all.
inline int freeStranger(const Board& b) {
  for (int t = 1; t <= Board::tileCount; ++t) {
    bool inAnswer = false;
    for (int i = 1; i <= b.answerLength(); ++i) inAnswer = inAnswer || b.answerLetter(i) == b.tileLetter(t);
    if (!inAnswer && b.isFree(t)) return t;
  }
  return 0;
}

// The first puzzle of level 1..25 whose board satisfies want (tests need letters in given counts).
inline Board findBoard(const std::string& answer, const std::function<bool(const Board&)>& want) {
  for (int level = 1; level <= 25; ++level)
    for (int puzzle = 1; puzzle <= 40; ++puzzle) {
      Board b = makeBoard(answer, level, puzzle);
      if (want(b)) return b;
    }
  throw std::runtime_error("no puzzle seed gives the board this test needs");
}

inline int count(const Board& b, const std::string& c) { return static_cast<int>(tilesWith(b, c).size()); }

// Places the answer's letters in order (from free tiles); returns the last outcome.
inline TapOutcome spell(Board& b, const std::string& letters) {
  TapOutcome last;
  for (const std::string& c : splitCharacters(letters)) last = b.activateTile(freeTileWith(b, c));
  return last;
}

}  // namespace lm::boardtest
