// The hint bar's decision table and its alert texts.
#include "game/model/board_hintbar.h"

#include "game/model/progress.h"

namespace lm {

const char* hintName(Hint hint) {
  switch (hint) {
    case Hint::Reorder: return "reorder";
    case Hint::Remove: return "remove";
    case Hint::Reveal: return "reveal";
    case Hint::Solve: return "solve";
  }
  // Reached only by a value outside the four enumerators.
  return "";
}

int hintPrice(Hint hint) {
  switch (hint) {
    case Hint::Reorder: return 0;
    case Hint::Remove: return Progress::removePrice;
    case Hint::Reveal: return Progress::revealPrice;
    case Hint::Solve: return Progress::solvePrice;
  }
  return 0;
}

HintDecision decideHint(Hint hint, int coins, const Board& board) {
  // Leaves before the price and balance are looked at, so reorder goes ahead at any balance.
  if (hint == Hint::Reorder) return {HintResponse::CarryOut, {}, {}};
  const int price = hintPrice(hint);
  // With too few coins and a full row, reveal gives ShortOfCoins, not Refuse.
  if (!canAfford(coins, price)) return {HintResponse::ShortOfCoins, {}, {}};
  if (hint == Hint::Reveal && !board.revealAllowed()) return {HintResponse::Refuse, clearForRevealMessage, {"OK"}};
  // Reorder has already returned, so the last branch means Solve; a hint added to the enum would
  // get that question too.
  const char* question = hint == Hint::Remove   ? "Remove a letter? ("
                         : hint == Hint::Reveal ? "Reveal a letter? ("
                                                : "Solve the puzzle? (";
  // The 2 is defaultButton, counted from 1: "Cancel".
  return {HintResponse::Confirm, question + std::to_string(price) + " coins)", {"OK", "Cancel"}, 2};
}

// Names the whole price, not the shortfall: a price of 150 reads "150 needed" even with 100 coins
// in hand.
std::string shortOfCoinsReason(int price) { return "Not enough coins: " + std::to_string(price) + " needed"; }

}  // namespace lm
