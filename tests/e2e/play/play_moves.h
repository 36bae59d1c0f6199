// Moves a script player makes on the puzzle board, decided from the last `state` answer.
#pragma once
#include <string>
#include <vector>

#include "game_session.h"

namespace lm::play {

// The answer split into its characters (UTF-8 aware: "é" is one), as the tiles carry them.
std::vector<std::string> answerLetters(const json& board);

// Tile indices that, tapped in order, fill every empty slot with the right letter; tiles already
// in slots, removed tiles and tiles picked earlier are never chosen.
std::vector<int> rightTaps(const json& board);

// Tile indices that fill every empty slot with the last slot wrong (a free tile whose letter is not
// the one that slot wants); empty when the board offers no such tile.
std::vector<int> wrongTaps(const json& board);

// Sends a tap on each tile, in order.
void tapTiles(GameSession& game, const std::vector<int>& tiles);

// Taps the right tiles for the current board and answers with the state after them.
json solveByTaps(GameSession& game);

json findControl(const json& state, const std::string& target);  // null when absent
bool hasText(const json& state, const std::string& text);
std::string textStartingWith(const json& state, const std::string& prefix);

}  // namespace lm::play
