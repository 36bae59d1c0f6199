// Module utility: getLetter, shufflePuzzle, now and currentDay.
#include "game/model/utility.h"

#include <cstdlib>
#include <utility>

namespace lm {

std::string getLetter(Random& random) {
  static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz";
  return std::string(1, alphabet[random.draw(26) - 1]);
}

std::vector<std::string>& shufflePuzzle(std::vector<std::string>& list, Random& random) {
  const std::int64_t m = static_cast<std::int64_t>(list.size());
  if (m < 2) return list;
  auto at = [&](std::int64_t i) -> std::string& { return list[static_cast<std::size_t>(i - 1)]; };

  // r comes from the whole range 3..m every time, not 3..i: the tile order of every puzzle
  // depends on it, so it must not be "corrected" into a textbook shuffle.
  for (std::int64_t i = m; i >= 3; --i) std::swap(at(i), at(random.draw(m - 2) + 2));

  const std::int64_t j = random.draw(m - 1) + 1;
  std::swap(at(2), at(j));

  auto near = [j](std::int64_t k) { return std::llabs(k - j) <= 2; };
  if (j - 3 < 1 && j + 3 > m) return list;  // no place far enough: only for very short lists
  std::int64_t k = random.draw(m);
  while (near(k)) k = random.draw(m);
  std::swap(at(1), at(k));
  return list;
}

std::int64_t now(const Clock& clock) { return Clock::localWallSeconds(clock.unixSeconds()); }

std::int64_t currentDay(const Clock& clock) {
  const std::int64_t s = now(clock);
  // Rounded down, also before 1970 local (a zone west of Greenwich at the epoch itself); no
  // negation, which the lowest value a clock can hold would overflow.
  return s / 86400 - (s % 86400 < 0 ? 1 : 0);
}

}  // namespace lm
