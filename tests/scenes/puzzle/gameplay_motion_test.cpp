// The puzzle scene with less motion asked for: a wrong answer shows its bar and cross steady, with
// no shake, flash or jiggle; a win has no star burst and the unlock banner fades in place; and
// the rules, sounds and saves are those of a run with every animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/model/board.h"
#include "platform/engine/scene/particles.h"
#include "scene_rig.h"

namespace lm {
namespace {

int emitters(const DisplayObject& obj) {
  int n = dynamic_cast<const ParticleEmitter*>(&obj) ? 1 : 0;
  if (const auto* g = dynamic_cast<const Group*>(&obj))
    for (const auto& child : g->children()) n += emitters(*child);
  return n;
}

const DisplayObject* byId(const DisplayObject& obj, const std::string& id) {
  if (obj.id == id) return &obj;
  if (const auto* g = dynamic_cast<const Group*>(&obj))
    for (const auto& child : g->children())
      if (const DisplayObject* found = byId(*child, id)) return found;
  return nullptr;
}

// How far tile t's face (its image and letter) stands off the tile's place: what a shake moves.
double faceOffset(SceneRig& rig, int t) {
  const auto* tile = dynamic_cast<const Group*>(byId(*rig.engine->stage, "tile:" + std::to_string(t)));
  return tile && tile->numChildren() > 0 ? std::fabs(tile->children()[0]->x) : 0;
}

RigOptions withMotion(bool reduced, std::map<std::string, nlohmann::json> saved = {}) {
  RigOptions o;
  o.reducedMotion = reduced;
  o.saved = std::move(saved);
  return o;
}

class PuzzleMotion : public ::testing::TestWithParam<bool> {
 protected:
  bool reduced() const { return GetParam(); }
};

TEST_P(PuzzleMotion, AWrongAnswerShakesFlashesAndJigglesOnlyWithFullMotion) {
  SceneRig rig(withMotion(reduced()));
  rig.playLevel(1);
  const std::string word = wrongWord(rig);
  ASSERT_FALSE(word.empty());
  rig.spell(word);
  ASSERT_EQ(rig.board()["score"], 99);
  double lowestBar = 1, widestShake = 0, largestScale = 0;
  const double placed = rig.board()["tiles"][rig.board()["slots"][0].get<int>() - 1]["scale"];
  for (int i = 0; i < 40; ++i) {
    const nlohmann::json b = rig.board();
    lowestBar = std::min(lowestBar, b["wrongBar"].get<double>());
    for (const auto& slot : b["slots"]) {
      const int t = slot;
      widestShake = std::max(widestShake, faceOffset(rig, t));
      largestScale = std::max(largestScale, b["tiles"][t - 1]["scale"].get<double>());
    }
    rig.wait(10);
  }
  if (reduced()) {
    EXPECT_EQ(lowestBar, 1) << "the bar flashed";
    EXPECT_EQ(widestShake, 0) << "the row shook";
    EXPECT_EQ(largestScale, placed) << "a tile jiggled";
  } else {
    EXPECT_LT(lowestBar, 0.5);
    EXPECT_GT(widestShake, 3);
    EXPECT_GT(largestScale, placed);
  }
  // Either way the verdict stays shown, and the tiles stand where the board says.
  const nlohmann::json after = rig.board();
  EXPECT_EQ(after["wrongBar"], 1);
  for (const auto& slot : after["slots"]) EXPECT_EQ(faceOffset(rig, slot), 0);
}

TEST_P(PuzzleMotion, AWinBurstsIntoStarsOnlyWithFullMotion) {
  SceneRig rig(withMotion(reduced()));
  rig.playLevel(1);
  rig.mark();
  rig.solveByTaps();
  rig.wait(300);
  EXPECT_EQ(emitters(*rig.engine->stage), reduced() ? 0 : 1);
  auto sounds = rig.sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "right"), sounds.end());
  const nlohmann::json shown = texts(rig);
  EXPECT_NE(findText(shown, "SCORE: 100"), nullptr);
}

TEST_P(PuzzleMotion, TheUnlockBannerSlidesOrFadesInPlace) {
  SceneRig rig(withMotion(reduced(), {{"level01PuzzlesCompleted", 29}}));
  rig.playLevel(1);
  rig.solveByTaps();
  const char* banner = "LEVEL 2 UNLOCKED!";
  // Its text's centre line: where it comes to rest (24) and above the screen (-26).
  struct Sample {
    double atMs;
    bool shown;
    double y;
  };
  const std::vector<Sample> slide = {{150, true, -1}, {400, true, 24}, {1700, true, 24}, {2500, true, -26}};
  const std::vector<Sample> fadeInPlace = {{150, true, 24}, {400, true, 24}, {1700, true, 24}, {2500, false, 0}};
  double now = 0;
  for (const Sample& s : reduced() ? fadeInPlace : slide) {
    rig.wait(s.atMs - now);
    now = s.atMs;
    const nlohmann::json shown = texts(rig);
    const nlohmann::json* t = findText(shown, banner);
    ASSERT_EQ(t != nullptr, s.shown) << "at " << s.atMs << " ms";
    if (!t) continue;
    if (s.y == -1) {
      EXPECT_LT((*t)["y"].get<double>(), 20) << "still sliding at " << s.atMs << " ms";
    } else {
      EXPECT_NEAR((*t)["y"].get<double>(), s.y, 0.01) << "at " << s.atMs << " ms";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Motion, PuzzleMotion, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Less" : "Full"; });

// A stretch of play: a wrong answer taken back, a revealed letter, the rest typed, on to the
// next puzzle, solved with the hint. What it leaves behind, and what it sounded like.
struct Played {
  nlohmann::json saved, progress, board;
  std::vector<std::string> sounds, analytics;
};

Played play(bool reducedMotion) {
  SceneRig rig(withMotion(reducedMotion));
  rig.playLevel(1);
  rig.mark();
  rig.spell(wrongWord(rig));
  rig.wait(500);
  rig.key("backspace");
  rig.tap("reveal");
  rig.answerAlert(1);
  rig.wait(200);
  nlohmann::json b = rig.board();
  const std::vector<std::string> answer = splitCharacters(b["answer"]);
  std::string rest;
  for (std::size_t s = 0; s < answer.size(); ++s)
    if (b["slots"][s] == 0) rest += answer[s];
  rig.spell(rest);
  rig.wait(3000);
  rig.tap("continue");
  rig.tap("solve");
  rig.answerAlert(1);
  rig.wait(3000);
  return {rig.saved(), rig.progress(), rig.board(), rig.sounds(), rig.analytics()};
}

TEST(PuzzleMotionRules, TheSameRulesSoundsAndSavesWhateverTheMotion) {
  const Played full = play(false), less = play(true);
  ASSERT_TRUE(full.board["solved"].get<bool>());
  EXPECT_EQ(full.saved, less.saved);
  EXPECT_EQ(full.progress, less.progress);
  EXPECT_EQ(full.sounds, less.sounds);
  EXPECT_EQ(full.analytics, less.analytics);
  EXPECT_EQ(full.board["score"], less.board["score"]);
  EXPECT_EQ(full.progress["puzzlesCompleted"], 2);
}

}  // namespace
}  // namespace lm
