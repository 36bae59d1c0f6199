// The rules the monkey checks after every event: the board's invariants as the state shows them,
// the coin balance, the kinds and ranges of every persisted value, and the derived totals.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace lm {

struct Screen {
  double width = 320, height = 480;  // content units
};

// Each returns "" when every rule holds, else the first broken one.
std::string checkStore(const nlohmann::json& store);
std::string checkProgress(const nlohmann::json& progress, const nlohmann::json& store);
// settled: no tween can be under way on a tile (scales are then exact too).
std::string checkBoard(const nlohmann::json& board, const Screen& screen, bool settled);

}  // namespace lm
