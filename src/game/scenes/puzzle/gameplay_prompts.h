// The prompts a win may bring up: the store rating and the newsletter sign-up.
#pragma once
#include <string>

#include "game/context.h"

namespace lm {

// Which prompt the W-th win (this one included) brings, given the two flags.
enum class WinPrompt { None, Rating, Newsletter };
WinPrompt promptForWin(int numWins, bool didReview, bool didSubmitNewsletter);

// Where "Rate It Now" leads on a store target: the store's rate page with an id, or (windows) the
// store's web page for the game. Empty id and url with ratePage false: nothing to open.
struct RatingTarget {
  bool ratePage = false;
  std::string id;   // for the rate page
  std::string url;  // for the browser
};
RatingTarget ratingTarget(const GameContext& ctx);

void showRatingPrompt(GameContext& ctx);
void showNewsletterPrompt(GameContext& ctx);

}  // namespace lm
