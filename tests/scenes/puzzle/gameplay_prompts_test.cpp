// The prompts a win brings: when they come up, and where each store target sends the player.
#include <gtest/gtest.h>

#include "scene_rig.h"

namespace lm {
namespace {

// Solves the first puzzle of level 1 with the saved keys given, and waits for a prompt.
void winWith(SceneRig& rig) {
  // Any progress the caller's options saved is already in the rig, so this win is the saved
  // numWins plus one.
  rig.playLevel(1);
  rig.solveByTaps();
  // A fatal assertion here only leaves this helper, not the calling test, so callers check the
  // alert for themselves before reading it.
  ASSERT_TRUE(rig.board()["solved"].get<bool>());
  // The two waits straddle the prompt's delay: nothing may be up 900 ms after the win, and by 1100
  // ms a prompt that is due must show.
  rig.wait(900);
  EXPECT_EQ(rig.alert(), nullptr) << "a prompt waits a second";
  rig.wait(200);
}

// One row of the table: what is saved before the win, and the prompt that win must bring. The win
// itself adds one, so a before of 9 tests the tenth win.
struct WinCount {
  int before;        // numWins saved before this win
  bool didReview;
  bool newsletter;   // submittedNewsletter saved
  const char* title; // the prompt, nullptr for none
};

class PromptAtWin : public ::testing::TestWithParam<WinCount> {};

TEST_P(PromptAtWin, ComesUpOnlyAtItsWins) {
  const WinCount& c = GetParam();
  SceneRig rig(RigOptions{.saved = {{"numWins", c.before}, {"didReview", c.didReview},
                                    {"submittedNewsletter", c.newsletter}}});
  winWith(rig);
  // A win with no prompt due must still have no alert after the full 1100 ms.
  if (!c.title) {
    EXPECT_EQ(rig.alert(), nullptr);
    return;
  }
  ASSERT_NE(rig.alert(), nullptr);
  EXPECT_EQ(rig.alert()->title, c.title);
}

// Rating is asked at wins 10 and 60 while didReview is false, and the newsletter is offered at
// wins 15 and 70 once didReview is true and submittedNewsletter is not. The other rows change one
// condition each: win 11 is off the mark, and win 15 without a review brings neither prompt.
INSTANTIATE_TEST_SUITE_P(Wins, PromptAtWin,
                         ::testing::Values(WinCount{9, false, false, "Having fun?"},
                                           WinCount{59, false, false, "Having fun?"},
                                           WinCount{10, false, false, nullptr},
                                           WinCount{9, true, false, nullptr},
                                           WinCount{14, false, false, nullptr},
                                           WinCount{14, true, false, "Get Dapplewick News!"},
                                           WinCount{69, true, false, "Get Dapplewick News!"},
                                           WinCount{14, true, true, nullptr}));

// Shared by the rating and newsletter tests; the newsletter test never reads rateId.
struct StoreCase {
  const char* store;
  const char* rateId;  // the rate page's id, or nullptr when the store opens a web page instead
  const char* url;     // the address opened, or nullptr
};

class RatingPrompt : public ::testing::TestWithParam<StoreCase> {};

TEST_P(RatingPrompt, RateItNowOpensTheStoresTarget) {
  const StoreCase& c = GetParam();
  SceneRig rig(RigOptions{.store = c.store, .saved = {{"numWins", 9}}});
  winWith(rig);
  ASSERT_NE(rig.alert(), nullptr);
  EXPECT_EQ(rig.alert()->message, "Please help us and spread the love by submitting a 5 star rating! Thanks!");
  EXPECT_EQ(rig.alert()->buttons, (std::vector<std::string>{"No Thanks", "Rate It Now"}));
  // Marking after the win keeps its own sounds and its puzzleCompleted event out of the checks
  // below.
  rig.mark();
  // Buttons count from 1, so 2 is the last one, Rate It Now.
  rig.answerAlert(2);
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"click"});
  EXPECT_EQ(rig.saved()["didReview"], true);
  auto rates = rig.since("rate");
  auto urls = rig.since("url");
  // The pointer decides, not the text: a non-null id expects exactly one rate event, nullptr
  // expects none.
  if (c.rateId) {
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0]["store"], c.store);
    EXPECT_EQ(rates[0]["id"], c.rateId);
  } else {
    EXPECT_TRUE(rates.empty());
  }
  // Fatal, because urls[0] is read next.
  ASSERT_EQ(urls.size(), c.url ? 1u : 0u);
  if (c.url) {
    EXPECT_EQ(urls[0]["url"], c.url);
  }
  auto logged = rig.since("analytics");
  // The windows case makes no claim about analytics.
  if (std::string(c.store) != "windows") {
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["name"], "reviewClicked");
    // The count includes the win just made: 9 saved plus 1.
    EXPECT_EQ(logged[0]["params"], (nlohmann::json{{"numWins", 10}}));
  }
}

// The lambda names each case after its store, so names must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Stores, RatingPrompt,
    ::testing::Values(StoreCase{"apple", "100751241", nullptr}, StoreCase{"nook", "2944040353076", nullptr},
                      StoreCase{"amazon", "com.dapplewick.lexmaestro.amazon", nullptr},
                      StoreCase{"google", "com.dapplewick.lexmaestro.google", nullptr},
                      StoreCase{"windows", nullptr,
                                "https://www.microsoft.com/store/apps/2333580a-1912-f19a-258d-903f2e00e6bd"},
                      StoreCase{"none", "", nullptr}),
    [](const auto& info) { return std::string(info.param.store); });

TEST(RatingPrompt, NoThanksOnlyClacks) {
  SceneRig rig(RigOptions{.saved = {{"numWins", 9}}});
  winWith(rig);
  rig.mark();
  rig.answerAlert(1);
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"clack"});
  // Declining leaves didReview false, so a later rating win such as the sixtieth can ask again.
  EXPECT_EQ(rig.saved()["didReview"], false);
  EXPECT_TRUE(rig.since("rate").empty());
}

class NewsletterPrompt : public ::testing::TestWithParam<StoreCase> {};

TEST_P(NewsletterPrompt, SignUpNowRecordsItAndOpensTheStoresForm) {
  const StoreCase& c = GetParam();
  // didReview must be true here, since a fifteenth win without it brings no prompt.
  SceneRig rig(RigOptions{.store = c.store, .saved = {{"numWins", 14}, {"didReview", true}}});
  winWith(rig);
  ASSERT_NE(rig.alert(), nullptr);
  EXPECT_EQ(rig.alert()->message, "Sign up for our newsletter and get info on our new games and promotions!");
  EXPECT_EQ(rig.alert()->buttons, (std::vector<std::string>{"No Thanks", "Sign Up Now"}));
  rig.mark();
  rig.answerAlert(2);
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"click"});
  // Expected for every store, even those that open no form.
  EXPECT_EQ(rig.saved()["submittedNewsletter"], true);
  auto urls = rig.since("url");
  ASSERT_EQ(urls.size(), c.url ? 1u : 0u);
  if (c.url) {
    EXPECT_EQ(urls[0]["url"], c.url);
  }
}

// For nook and none the sign-up is recorded but no address may be opened.
INSTANTIATE_TEST_SUITE_P(
    Stores, NewsletterPrompt,
    ::testing::Values(StoreCase{"apple", nullptr, "https://www.dapplewick.example/newsletter/apple"},
                      StoreCase{"amazon", nullptr, "https://www.dapplewick.example/newsletter/amazon"},
                      StoreCase{"google", nullptr, "https://www.dapplewick.example/newsletter/google"},
                      StoreCase{"windows", nullptr, "https://www.dapplewick.example/newsletter/windows"},
                      StoreCase{"nook", nullptr, nullptr}, StoreCase{"none", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.store); });

}  // namespace
}  // namespace lm
