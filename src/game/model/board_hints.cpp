// The four hints on the board: reorder, remove a letter, reveal a letter, solve.
#include <utility>

#include "game/model/board.h"

namespace lm {

ReorderOutcome Board::reorder(Random& random, std::int64_t clockSeconds) {
  random.setSeed(static_cast<std::uint64_t>(clockSeconds));
  std::vector<int> free;
  std::vector<Point> places;
  for (int t = 1; t <= tileCount; ++t)
    if (isFree(t)) {
      free.push_back(t);
      places.push_back(tile(t).home);
    }
  const auto k = static_cast<std::int64_t>(free.size());
  for (std::int64_t i = k; i >= 1; --i)
    std::swap(places[static_cast<std::size_t>(i - 1)], places[static_cast<std::size_t>(random.draw(k) - 1)]);

  ReorderOutcome out;
  for (std::size_t j = 0; j < free.size(); ++j) {
    tiles_[static_cast<std::size_t>(free[j] - 1)].home = places[j];
    out.moves.push_back({free[j], places[j]});
  }
  return out;
}

std::array<bool, Board::tileCount> Board::neededMarks() const {
  const int n = answerLength();
  std::array<bool, tileCount> needed{};
  auto mark = [&](int t) -> bool& { return needed[static_cast<std::size_t>(t - 1)]; };
  auto isRight = [&](int s) { return slotTile(s) != 0 && tileLetter(slotTile(s)) == answerLetter(s); };
  std::vector<bool> covered(static_cast<std::size_t>(n + 1), false);

  // Keep first what already stands where it belongs,
  for (int i = 1; i <= n; ++i)
    if (isRight(i)) {
      mark(slotTile(i)) = true;
      covered[static_cast<std::size_t>(i)] = true;
    }
  // then tiles in a wrong slot whose letter another position still wants,
  for (int i = 1; i <= n; ++i) {
    if (isRight(i)) continue;
    for (int j = 1; j <= n; ++j) {
      const int t = slotTile(j);
      if (j == i || t == 0 || isRight(j) || mark(t) || tileLetter(t) != answerLetter(i)) continue;
      mark(t) = true;
      covered[static_cast<std::size_t>(i)] = true;
      break;
    }
  }
  // then, for what is left, the first tile in tile order that carries the letter.
  for (int i = 1; i <= n; ++i) {
    if (covered[static_cast<std::size_t>(i)]) continue;
    for (int t = 1; t <= tileCount; ++t)
      if (!mark(t) && !tile(t).removed && tileLetter(t) == answerLetter(i)) {
        mark(t) = true;
        break;
      }
  }
  return needed;
}

std::vector<int> Board::candidates(bool inSlot, const std::array<bool, tileCount>& needed) const {
  std::vector<int> out;
  for (int t = 1; t <= tileCount; ++t) {
    const Tile& tl = tile(t);
    // A locked tile always stands right, so it is marked needed anyway; refusing it here as well
    // keeps remove from ever touching a revealed letter.
    if (needed[static_cast<std::size_t>(t - 1)] || tl.removed || tl.locked) continue;
    if (tl.isPlaced == inSlot) out.push_back(t);
  }
  return out;
}

bool Board::canRemove() const {
  const auto needed = neededMarks();
  return !candidates(false, needed).empty() || !candidates(true, needed).empty();
}

RemoveOutcome Board::remove(Random& random) {
  const auto needed = neededMarks();
  std::vector<int> pool = candidates(false, needed);
  if (pool.empty()) pool = candidates(true, needed);
  RemoveOutcome out;
  if (pool.empty()) return out;

  const int t = pool[static_cast<std::size_t>(random.draw(static_cast<std::int64_t>(pool.size())) - 1)];
  out.tile = t;
  out.fromSlot = tile(t).answerPosition;
  out.hideWrongBar = out.fromSlot != 0;
  sendHome(t);
  tiles_[static_cast<std::size_t>(t - 1)].removed = true;
  return out;
}

RevealOutcome Board::reveal(Random& random, std::int64_t clockSeconds) {
  RevealOutcome out;
  if (!revealAllowed()) {
    out.refused = true;
    return out;
  }
  random.setSeed(static_cast<std::uint64_t>(clockSeconds));
  const int n = answerLength();
  int s = static_cast<int>(random.draw(n));
  while (slotTile(s) != 0) s = static_cast<int>(random.draw(n));
  out.slot = s;
  const std::string& wanted = answerLetter(s);

  for (int t = tileCount; t >= 1 && out.tile == 0; --t)
    if (isFree(t) && tileLetter(t) == wanted) out.tile = t;

  if (out.tile != 0) {
    tiles_[static_cast<std::size_t>(out.tile - 1)].tinted = true;
  } else {
    // Every letter stays on some tile that is not removed, so with none free one stands in a slot.
    for (int j = 1; j <= n && out.tile == 0; ++j)
      if (slotTile(j) != 0 && tileLetter(slotTile(j)) == wanted) {
        out.tile = slotTile(j);
        out.fromSlot = j;
      }
    if (out.tile == 0) return out;  // unreachable while the invariants hold
    sendHome(out.tile);
  }
  place(out.tile, s);
  tiles_[static_cast<std::size_t>(out.tile - 1)].locked = true;
  out.verdict = judge();
  return out;
}

SolveOutcome Board::solve() {
  SolveOutcome out;
  const int n = answerLength();
  for (int s = 1; s <= n; ++s)
    if (const int t = slotTile(s); t != 0) {
      sendHome(t);
      out.sentHome.push_back(t);
    }
  for (int s = 1; s <= n; ++s) {
    int chosen = 0;
    for (int t = 1; t <= tileCount && chosen == 0; ++t)
      if (isFree(t) && tileLetter(t) == answerLetter(s)) chosen = t;
    if (chosen != 0) place(chosen, s);
    out.placed.push_back(chosen);
  }
  out.verdict = judge();
  return out;
}

}  // namespace lm
