// Module utility: the seeded letter and tile shuffle of a puzzle, and the local day number.
// (The level-row builders live in their own files.)
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/time/clock.h"
#include "platform/engine/random.h"

namespace lm {

// One lower-case letter "a".."z" from a single draw of 1..26.
std::string getLetter(Random& random);

// Shuffles the tile letters in place and returns them. Entries 1 and 2 (the answer's first two
// letters) end at least three places apart. Draws m - 2 times, then once, then until the third
// pick is far enough from the second. Lists shorter than six entries, where no such place may
// exist, skip the last step instead of drawing for ever.
std::vector<std::string>& shufflePuzzle(std::vector<std::string>& list, Random& random);

// Local wall-clock seconds since 1 January 1970 00:00: the local calendar date of now as days
// since then, times 86400, plus the local time of day. (Counting from what local midnight of
// 1 January 1970 read as would carry that date's offset, which in London and Lisbon was not the
// one of today's winter, and turn the day at 23:00.)
std::int64_t now(const Clock& clock);
// Whole local days since 1 January 1970; changes at local midnight.
std::int64_t currentDay(const Clock& clock);

}  // namespace lm
