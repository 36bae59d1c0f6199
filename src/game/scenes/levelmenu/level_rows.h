// The level menu's two kinds of row: an open level with its score and progress meter, and a
// locked level with what it takes to open it.
#pragma once
#include <memory>
#include <string>

#include "game/context.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/scene/display.h"

namespace lm {

// A row is a display group centred on its own origin (279 x 106). The builders neither place it
// nor make it touchable; the caller does both and releases the texts when the screen is left.
struct LevelRow : Group {
  static constexpr double width = 279, height = 106;
  static constexpr double meterFullWidth = 103;
  static constexpr double meterEmptyWidth = 0.5;  // a sliver; a zero width is never set

  std::string buttonType;  // "openlevel" or "locklevel"
  int levelNumber = 0;
  int puzzlesNeeded = 0;   // locked rows only: total solved puzzles at which the level opens by itself

  // Open rows have the first four, locked rows the first and the last: a locked row says which
  // level it is too.
  std::shared_ptr<TextObject> levelNumberLabel, scoreLabel, scoreNumber, statusLabel, lockText;
  std::shared_ptr<ImageObject> meterBar;  // open rows: the stretched bar
  // Locked rows: laid over the price and its coin, in the card's own colour, while the balance
  // cannot pay it, so that they show fainter (still 4.5:1 on the card).
  std::shared_ptr<RectObject> priceShade;

  void releaseTexts();
};

std::shared_ptr<LevelRow> createLevelButton(GameContext& ctx, int levelNumber);
std::shared_ptr<LevelRow> createLockButton(GameContext& ctx, int levelNumber, int puzzlesNeeded);

// A locked row's price dimmed, and the reason on the row, while the balance is short of it.
void showAffordance(LevelRow& row, int coins);

// The width of a level's bar for k puzzles solved of 40.
double meterWidth(int solved);

}  // namespace lm
