// The rating and newsletter prompts of a win, and where each store sends the player.
#include "game/scenes/puzzle/gameplay_prompts.h"

#include "game/services/dwanalytics.h"
#include "game/services/dwsound.h"
#include "game/services/settings.h"
#include "platform/engine/input/controls.h"
#include "platform/engine/engine.h"
#include "platform/services/system.h"

namespace lm {

namespace {

bool oneOf(int n, std::initializer_list<int> values) {
  for (int v : values)
    if (n == v) return true;
  return false;
}

}  // namespace

// The win being counted is already in numWins, since the scene calls incNumWins before asking.
// Matches are exact, so a milestone that brings no prompt is not made up later. The newsletter
// waits for a review: win 15 without one gives None, and after a review at win 20 the next
// newsletter prompt comes at win 30.
WinPrompt promptForWin(int numWins, bool didReview, bool didSubmitNewsletter) {
  if (!didReview && oneOf(numWins, {10, 20, 40, 60})) return WinPrompt::Rating;
  if (didReview && !didSubmitNewsletter && oneOf(numWins, {15, 30, 50, 70})) return WinPrompt::Newsletter;
  return WinPrompt::None;
}

RatingTarget ratingTarget(const GameContext& ctx) {
  const StoreTarget& store = ctx.store;
  RatingTarget target;
  switch (store.rating) {
    // The id stays empty here, and ratePage alone makes the caller open the page.
    case StoreTarget::Rating::SimulatorPage: target.ratePage = true; break;
    case StoreTarget::Rating::WebPage:
      // The id is appended to the page's address. With an empty id the url stays empty too, so the
      // caller opens nothing rather than an address cut short.
      if (std::string id = ctx.setting(std::string(store.ratingSetting)); !id.empty())
        target.url = std::string(store.ratingWebPage) + id;
      break;
    case StoreTarget::Rating::StorePage:
      target.id = ctx.setting(std::string(store.ratingSetting));
      // A store with no id for the game skips the page rather than opening a blank one.
      target.ratePage = !target.id.empty();
      break;
  }
  return target;
}

void showRatingPrompt(GameContext& ctx) {
  ctx.engine.alerts.show("Having fun?", "Please help us and spread the love by submitting a 5 star rating! Thanks!",
                         {"No Thanks", "Rate It Now"}, onButton([&ctx](int index) {
                           // Buttons count from 1, so 2 is "Rate It Now"; any other index is taken
                           // as a refusal. That records nothing, so the next rating milestone asks
                           // again.
                           if (index != 2) {
                             ctx.dwsound.playSound(ctx.sounds.clack);
                             return;
                           }
                           ctx.dwsound.playSound(ctx.sounds.click);
                           // Recorded before the target is looked up, so the rating prompts end
                           // and the newsletter ones may begin even when there turns out to be
                           // nothing to open.
                           ctx.settings.setReviewed();
                           ctx.dwanalytics.logEvent("reviewClicked", AnalyticsParams{{"numWins", ctx.settings.getNumWins()}});
                           RatingTarget target = ratingTarget(ctx);
                           if (target.ratePage)
                             ctx.platform.system.showRatePage(std::string(ctx.store.name), target.id);
                           else if (!target.url.empty())
                             ctx.platform.system.openUrl(target.url);
                         }));
}

void showNewsletterPrompt(GameContext& ctx) {
  ctx.engine.alerts.show(
      "Get Dapplewick News!", "Sign up for our newsletter and get info on our new games and promotions!",
      {"No Thanks", "Sign Up Now"}, onButton([&ctx](int index) {
        if (index != 2) {
          ctx.dwsound.playSound(ctx.sounds.clack);
          return;
        }
        // Set on the tap itself, not on a completed form: promptForWin then stops offering the
        // newsletter.
        ctx.settings.submittedNewsletter();
        ctx.dwsound.playSound(ctx.sounds.click);
        if (!ctx.store.newsletterForm) return;  // recorded, but there is no form to open
        std::string form = ctx.setting("signupForm");
        if (!form.empty()) ctx.platform.system.openUrl(form);
      }));
}

}  // namespace lm
