// Builds the puzzle scene's screen: the layers in their order, the board's elements, the tiles
// and the hint bar, wired to the scene's actions.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/model/board_hintbar.h"
#include "game/context.h"
#include "game/scenes/puzzle/gameplay_visit.h"

namespace lm {

struct PuzzleActions {
  std::function<void(int tile)> tile;  // a tile was activated (its sound is the scene's to choose)
  std::function<void(Hint)> hint;      // after the button's click
  std::function<void()> back;          // after the arrow's clack
};

// The wrong answer's cross ("images/game_wrongmark.png"), square.
inline constexpr double wrongMarkSize = 16;

// Centre x of the hint buttons, as fractions of the content width, left to right.
inline constexpr double hintButtonX[4] = {0.2375, 0.4125, 0.5875, 0.7625};

void buildPuzzleScreen(GameContext& ctx, Group& view, const std::shared_ptr<PuzzleVisit>& visit,
                       const std::string& clue, PuzzleActions actions);

// A hint the balance cannot pay for looks it: the button darker (its icon still 4.5:1 on its face)
// and its price and coin fainter (the price still 4.5:1 on the background), with the reason on
// the button for whoever describes the screen. A tap on it says so beside the coin counter.
inline constexpr Color unaffordableTint{140, 140, 150, 255};
inline constexpr double unaffordableAlpha = 0.55;
void showAffordances(PuzzleVisit& visit, int coins);

// The slots and tiles described as they stand: what each slot holds, where each tile is.
void describeBoard(PuzzleVisit& visit);

// A one-line text centred on (x, y).
TextOptions centredAt(std::string text, double x, double y, double charSpacing);

// A text of the scene that the clean-up releases; nullptr when the charset is unknown.
std::shared_ptr<TextObject> sceneText(GameContext& ctx, PuzzleVisit& visit, Group& parent, const char* charset,
                                      TextOptions opts);

}  // namespace lm
