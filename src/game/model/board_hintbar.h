// What a hint button does for a given balance and board, and the hint alerts' texts: pure rules
// the puzzle scene follows (it spends the coins, counts the hint and logs the event itself).
#pragma once
#include <string>
#include <vector>

#include "game/model/board.h"

namespace lm {

// Carrying a hint out, in the scene (after "OK" for the paid ones):
//   reorder: count it, then board.reorder(random, clock seconds); move the tiles in the outcome.
//   remove:  board.remove(random); none() -> the noMoreLettersMessage alert, nothing spent or
//            counted; otherwise fade the tile, hide the bar if asked, then spend and count.
//   reveal:  count and spend, then board.reveal(random, clock seconds); jiggle the tile, tint it
//            with revealTint when fromSlot is 0, then act on the verdict.
//   solve:   count and spend, then board.solve(); hide the bar, jiggle the placed tiles, win.
// Counting = board.countHint(), settings.incHintsUsed() and the analytics event hintName(hint);
// counting and spending together = settings.useCoinsForHint(price) in place of both, one save.
enum class Hint { Reorder, Remove, Reveal, Solve };

// The button id and the analytics event name: "reorder", "remove", "reveal", "solve".
const char* hintName(Hint hint);
// removePrice, revealPrice, solvePrice; 0 for the free reorder.
int hintPrice(Hint hint);
// A balance equal to the price is enough.
inline bool canAfford(int balance, int price) { return balance >= price; }

enum class HintResponse {
  ShortOfCoins,  // balance too low: no alert, nothing spent; the scene says the balance is short
  CarryOut,      // reorder: at once, no alert
  Confirm,       // the confirmation alert; "OK" (button 1) carries the hint out
  Refuse,        // reveal with no empty slot: the single-button alert, nothing else
};

struct HintDecision {
  HintResponse response = HintResponse::ShortOfCoins;
  std::string message;               // the alert's message (its title is empty)
  std::vector<std::string> buttons;  // in order
  // The button Enter presses: never the one that spends coins ("OK" spends, so "Cancel").
  int defaultButton = 1;
};

// The hint bar's table: balance first, then (reveal only) an empty slot.
HintDecision decideHint(Hint hint, int coins, const Board& board);

// What a control that costs more than the balance says of itself ("Not enough coins: 150 needed"),
// for whoever describes the screen.
std::string shortOfCoinsReason(int price);

inline constexpr const char* noMoreLettersMessage = "Sorry, there are no more letters to remove.";
inline constexpr const char* clearForRevealMessage = "Please clear one or more letters to use Reveal.";

}  // namespace lm
