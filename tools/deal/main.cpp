// lm-deal: prints the twelve tile letters the game deals for each puzzle, made by the game's own
// board set-up (same seed, fillers and shuffle), so the content checker sees exactly what a player
// sees. Reads "level TAB puzzle TAB answer" lines on standard input and writes
// "level TAB puzzle TAB tile1 TAB ... TAB tile12" lines (a tile may be a space or a two-byte letter).
#include <cstdio>
#include <iostream>
#include <string>

#include "game/model/board.h"
#include "platform/engine/random.h"

namespace {

bool parsePositive(const std::string& text, int& out) {
  if (text.empty() || text.size() > 6) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return v > 0;
}

}  // namespace

int main() {
  lm::Random random;
  std::string line;
  int lineNumber = 0;
  while (std::getline(std::cin, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    const auto a = line.find('\t');
    const auto b = a == std::string::npos ? a : line.find('\t', a + 1);
    int level = 0, puzzle = 0;
    if (b == std::string::npos || !parsePositive(line.substr(0, a), level) ||
        !parsePositive(line.substr(a + 1, b - a - 1), puzzle)) {
      std::fprintf(stderr, "lm-deal: line %d is not 'level TAB puzzle TAB answer'\n", lineNumber);
      return 2;
    }
    const lm::Board board(line.substr(b + 1), level, puzzle, random, 0, 320, 480);
    std::cout << level << '\t' << puzzle;
    for (int t = 1; t <= lm::Board::tileCount; ++t) std::cout << '\t' << board.tileLetter(t);
    std::cout << '\n';
  }
  return 0;
}
