// The keyboard's share of the puzzle scene: which tile a key means.
#pragma once
#include <string>

#include "game/model/board.h"

namespace lm {

// The key that types a tile's character: the letter itself for a..z, the plain letter for an
// accented one (e for é, c for ç), "space" for a space; anything else as it is.
std::string plainKey(const std::string& character);
// The lowest free tile (in no slot, not removed, not locked) whose character that key types; 0 for none.
int tileForKey(const Board& board, const std::string& key);
// The tile in the highest filled slot that a tap could send home (locked tiles stay); 0 for none.
int tileForBackspace(const Board& board);

}  // namespace lm
