// What the screens show besides colour and sound: a wrong answer's cross over the row at every
// display class's size, and what a balance too small for a hint or a level looks like and says.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/model/board.h"
#include "game/ui/widgets.h"
#include "scene_rig.h"

namespace lm {
namespace {

// Searches depth first, an object before its children, and returns the first image with that path,
// or nullptr. The pointer belongs to the scene's tree and is good only while that object stays in
// it.
const ImageObject* imageNamed(const DisplayObject& obj, const std::string& path) {
  if (const auto* img = dynamic_cast<const ImageObject*>(&obj); img && img->path() == path) return img;
  if (const auto* g = dynamic_cast<const Group*>(&obj))
    for (const auto& child : g->children())
      if (const ImageObject* found = imageNamed(*child, path)) return found;
  return nullptr;
}

struct Size {
  int width, height;
};

// Each test of this fixture runs once for each screen size in the list given to
// INSTANTIATE_TEST_SUITE_P below.
class WrongCross : public ::testing::TestWithParam<Size> {};

TEST_P(WrongCross, AWrongAnswerShowsACrossBetweenTheDividerAndTheRowUntilATileGoesHome) {
  RigOptions o;
  o.width = GetParam().width;
  o.height = GetParam().height;
  SceneRig rig(o);
  rig.playLevel(1);
  // The cross is in the tree from the start, only hidden, so one lookup serves the whole test and
  // the same object is watched as it is shown and hidden.
  const ImageObject* cross = imageNamed(*rig.engine->stage, "images/game_wrongmark.png");
  ASSERT_NE(cross, nullptr);
  EXPECT_FALSE(cross->isShown());
  rig.spell(wrongWord(rig));
  rig.wait(400);
  ASSERT_EQ(rig.board()["wrongBar"], 1);
  EXPECT_TRUE(cross->isShown());
  EXPECT_EQ(cross->worldAlpha(), 1);
  // Whole on the screen, below the lower divider and above every tile in the row.
  const Rect c = cross->contentBounds();
  // The divider moves with the screen's height: 0.3 * 480 + 100.5 = 244.5 at 480, and 271.5 at
  // 570.
  const double divider = 0.3 * o.height + 100.5;
  EXPECT_GE(c.top, divider);
  EXPECT_NEAR(c.centre().x, o.width / 2.0, 1e-9);
  const nlohmann::json b = rig.board();
  for (const auto& slot : b["slots"]) {
    // A slot holds its tile's number counted from 1, hence the - 1. The row is full after a wrong
    // verdict, so no slot holds the 0 that stands for empty.
    const auto& tile = b["tiles"][slot.get<int>() - 1];
    // y is the middle of the tile and grows downwards, so the top edge is half the scaled face
    // above it: 20 units at scale 1, 10 at scale 0.5.
    const double faceTop = tile["y"].get<double>() - 20 * tile["scale"].get<double>();  // a 40-unit face
    EXPECT_LE(c.bottom, faceTop) << "over tile " << slot;
  }
  // Sending home the tile in the first slot must hide the cross at once; there is no wait before
  // the check.
  rig.tap("tile:" + std::to_string(b["slots"][0].get<int>()));
  EXPECT_FALSE(cross->isShown());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WrongCross, ::testing::Values(Size{320, 480}, Size{320, 570}, Size{360, 480}),
                         [](const auto& info) {
                           // Gives names such as 320x480. GoogleTest takes only letters, digits
                           // and underscores here, and no name twice.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Runs the state command and returns the last event in the sink as its answer. The result is a
// copy, so later events do not disturb it.
nlohmann::json state(SceneRig& rig) {
  rig.run({{"cmd", "state"}});
  return rig.sink.events.back();
}
// Returns a null JSON value when no control has that target. contains() is false on null too, so a
// caller that expects a key to be absent should check for null first.
nlohmann::json controlOf(const nlohmann::json& st, const std::string& target) {
  for (const auto& c : st["controls"])
    if (c["target"] == target) return c;
  return nullptr;
}
// The result points into st, so st must outlive it. Passing a temporary works only where the
// pointer is compared with nullptr within the same expression.
const nlohmann::json* textOf(const nlohmann::json& st, const std::string& text) {
  for (const auto& t : st["texts"])
    if (t["text"] == text) return &t;
  return nullptr;
}
// The same depth-first search as imageNamed, by a text's whole content. Released texts are passed
// over, so one the scene has let go of is not taken for the current one.
const TextObject* textObject(const DisplayObject& obj, const std::string& text) {
  if (const auto* t = dynamic_cast<const TextObject*>(&obj); t && t->text() == text && !t->released()) return t;
  if (const auto* g = dynamic_cast<const Group*>(&obj))
    for (const auto& child : g->children())
      if (const TextObject* found = textObject(*child, text)) return found;
  return nullptr;
}

// Every object in the order it is drawn.
void drawOrder(const DisplayObject& obj, std::vector<const DisplayObject*>& out) {
  out.push_back(&obj);
  if (const auto* g = dynamic_cast<const Group*>(&obj))
    for (const auto& child : g->children()) drawOrder(*child, out);
}

TEST(WinBackdrop, ThePrizeIsSeenReachingTheCoinCounter) {
  SceneRig rig;
  rig.playLevel(1);
  rig.solveByTaps();
  rig.wait(800);
  std::vector<const DisplayObject*> order;
  drawOrder(*rig.engine->stage, order);
  // The backdrop: the overlay's nearly opaque black rectangle over the whole screen.
  auto backdrop = std::find_if(order.begin(), order.end(), [](const DisplayObject* o) {
    const auto* r = dynamic_cast<const RectObject*>(o);
    return r && r->width >= 320 && r->alpha > 0.9 && r->isShown();
  });
  ASSERT_NE(backdrop, order.end());
  // The counter is found by its text, so this also checks that the prize has arrived: 500 + 10 =
  // 510.
  const TextObject* counter = textObject(*rig.engine->stage, "510");
  ASSERT_NE(counter, nullptr);
  // Both iterators point into the same vector, so the greater one is the object drawn later. The
  // counter came from the same stage, so the search finds it.
  EXPECT_GT(std::find(order.begin(), order.end(), counter), backdrop) << "the counter is beneath the backdrop";
  EXPECT_EQ(counter->worldAlpha(), 1);
  for (const DisplayObject* o : order) {
    const auto* img = dynamic_cast<const ImageObject*>(o);
    // Coin images whose top is below 40 are skipped, since only the one beside the counter has to
    // be above the backdrop.
    if (!img || img->path() != "images/coin.png" || img->contentBounds().top > 40) continue;  // the counter's coin
    EXPECT_GT(std::find(order.begin(), order.end(), o), backdrop);
  }
}

TEST(WinBackdrop, TheUnlockBannerPassesOverTheCounterNotUnderIt) {
  RigOptions o;
  // One short of the 30 correct answers that open level 2: the win below is the thirtieth and
  // brings down the banner.
  o.saved = {{"level01PuzzlesCompleted", 29}};
  SceneRig rig(o);
  rig.playLevel(1);
  rig.solveByTaps();
  rig.wait(800);  // the banner down at the top, the prize paid
  std::vector<const DisplayObject*> order;
  drawOrder(*rig.engine->stage, order);
  auto banner = std::find_if(order.begin(), order.end(), [](const DisplayObject* o) {
    const auto* img = dynamic_cast<const ImageObject*>(o);
    return img && img->path() == "images/game_levelunlockbg.png";
  });
  ASSERT_NE(banner, order.end());
  const TextObject* counter = textObject(*rig.engine->stage, "510");
  ASSERT_NE(counter, nullptr);
  const Rect b = (*banner)->contentBounds(), c = counter->contentBounds();
  // Two boxes overlap when each starts before the other ends, on both axes. Without this check the
  // draw order below would prove nothing, as the banner might never touch the counter.
  EXPECT_TRUE(b.left < c.right && c.left < b.right && b.top < c.bottom && c.top < b.bottom);  // where they meet,
  EXPECT_LT(std::find(order.begin(), order.end(), counter), banner);  // the banner is on top
}

RigOptions withCoins(double coins) {
  RigOptions o;
  o.saved = {{"coins", coins}};
  return o;
}

// Lookups compare whole strings, so the bar has to be part of the text here.
constexpr const char* shortNote = "NOT ENOUGH|COINS";

TEST(Unaffordable, AHintTheBalanceCannotPayLooksItAndSaysWhyWhenTapped) {
  struct Case {
    double coins;
    bool remove, reveal, solve;  // affordable
  };
  // 40 coins pay for nothing, 100 for the two hints at 50 but not for Solve, and 150 for all
  // three: a balance equal to the price is enough.
  for (const Case& c : {Case{40, false, false, false}, Case{100, true, true, false}, Case{150, true, true, true}}) {
    SCOPED_TRACE(c.coins);
    SceneRig rig(withCoins(c.coins));
    rig.playLevel(1);
    const nlohmann::json st = state(rig);
    const struct {
      const char* id;
      const char* price;
      bool affordable;
    } hints[] = {{"remove", "50", c.remove}, {"reveal", "50", c.reveal}, {"solve", "150", c.solve}};
    for (const auto& h : hints) {
      const nlohmann::json ctl = controlOf(st, h.id);
      ASSERT_FALSE(ctl.is_null());
      // The key must be there exactly when the hint is too dear, so a wrongly marked affordable
      // hint fails as well.
      EXPECT_EQ(ctl.contains("unavailable"), !h.affordable) << h.id;
      if (!h.affordable) {
        EXPECT_EQ(ctl["unavailable"], std::string("Not enough coins: ") + h.price + " needed");
      }
    }
    EXPECT_FALSE(controlOf(st, "reorder").contains("unavailable"));  // free
    // The prices the balance cannot pay are fainter.
    const TextObject* solvePrice = textObject(*rig.engine->stage, "150");
    ASSERT_NE(solvePrice, nullptr);
    EXPECT_EQ(solvePrice->alpha < 1, !c.solve);
  }
}

TEST(Unaffordable, TheTapClicksAndSaysSoBesideTheCounterForAMoment) {
  SceneRig rig(withCoins(100));
  rig.playLevel(1);
  rig.mark();
  rig.tap("solve");
  EXPECT_EQ(rig.alert(), nullptr) << "no alert where the game has none";
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"click"});
  // The refused tap must leave the balance untouched.
  EXPECT_EQ(rig.progress()["coins"], 100);
  nlohmann::json st = state(rig);
  const nlohmann::json* note = textOf(st, shortNote);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ((*note)["charset"], "CubanoWhiteSmall");
  // In the header band, between the back arrow and the counter, touching neither.
  const TextObject* shown = textObject(*rig.engine->stage, shortNote);
  const TextObject* counter = textObject(*rig.engine->stage, "100");
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(counter, nullptr);
  const Rect n = shown->contentBounds(), k = counter->contentBounds();
  nlohmann::json back = controlOf(st, "back");
  // The back control's x is its left edge, so adding the width gives the right edge that the note
  // has to clear.
  EXPECT_GT(n.left, back["x"].get<double>() + back["width"].get<double>());
  EXPECT_LT(n.right, k.left);
  EXPECT_GE(n.top, 0);
  // On the 480-high screen this limit is 144 - 100 = 44.
  EXPECT_LE(n.bottom, 0.3 * 480 - 100);  // above the divider
  // Waits out the note's full showing and fading, with 50 ms to spare. The times are the widget's
  // own constants, so the test follows if they change.
  rig.wait(CoinCounter::shortNoteMs + CoinCounter::shortNoteFadeMs + 50);
  EXPECT_EQ(textOf(state(rig), shortNote), nullptr);
  // Again: it comes back, and a hint the balance can pay asks as ever.
  rig.tap("remove");
  ASSERT_NE(rig.alert(), nullptr);
  EXPECT_EQ(rig.alert()->message, "Remove a letter? (50 coins)");
}

TEST(Unaffordable, APrizeThatMakesAHintAffordableShowsOnItsButton) {
  // 45 coins are 5 short of Remove's price, and the prize of 10 takes the balance to 55, so the
  // button has to change while the scene stays open.
  SceneRig rig(withCoins(45));
  rig.playLevel(1);
  EXPECT_TRUE(controlOf(state(rig), "remove").contains("unavailable"));
  rig.solveByTaps();
  rig.wait(800);  // the prize of 10
  EXPECT_EQ(rig.progress()["coins"], 55);
  EXPECT_FALSE(controlOf(state(rig), "remove").contains("unavailable"));
}

TEST(Unaffordable, ALevelTheBalanceCannotOpenSaysSoOnItsRowAndAfterUseCoins) {
  // One coin short and exactly the price, the two sides of the limit; the same steps run for both
  // and only the expectations differ.
  for (double coins : {499.0, 500.0}) {
    SCOPED_TRACE(coins);
    SceneRig rig(withCoins(coins));
    // The welcome alert may be up on a fresh rig, and has to be gone before Play is tapped.
    if (rig.alert()) rig.run({{"cmd", "alert"}, {"dismiss", true}});
    rig.tap("play");
    const nlohmann::json row = controlOf(state(rig), "row:2");
    EXPECT_EQ(row.contains("unavailable"), coins < 500);
    if (coins < 500) {
      EXPECT_EQ(row["unavailable"], "Not enough coins: 500 needed");
    }
    EXPECT_FALSE(controlOf(state(rig), "row:1").contains("unavailable"));
    rig.tap("row:2");
    rig.answerAlert(1);
    rig.wait(10);
    EXPECT_EQ(textOf(state(rig), shortNote) != nullptr, coins < 500);
    // With 500 coins the level is saved as unlocked and no note appears; with 499 the note appears
    // and the level stays locked.
    EXPECT_EQ(rig.saved()["level02IsUnlocked"], coins >= 500);
  }
}

}  // namespace
}  // namespace lm
