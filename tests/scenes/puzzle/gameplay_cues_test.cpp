// What the puzzle scene shows besides colour and sound: a wrong answer's cross over the row, at
// every display class's size.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/model/board.h"
#include "scene_rig.h"

namespace lm {
namespace {

const ImageObject* imageNamed(const DisplayObject& obj, const std::string& path) {
  if (const auto* img = dynamic_cast<const ImageObject*>(&obj); img && img->path() == path) return img;
  if (const auto* g = dynamic_cast<const Group*>(&obj))
    for (const auto& child : g->children())
      if (const ImageObject* found = imageNamed(*child, path)) return found;
  return nullptr;
}

// The answer with its last letter swapped for a tile letter the answer does not have.
std::string wrongWord(SceneRig& rig) {
  nlohmann::json b = rig.board();
  const std::vector<std::string> answer = splitCharacters(b["answer"]);
  for (const auto& letter : b["tileLetters"])
    if (std::find(answer.begin(), answer.end(), letter.get<std::string>()) == answer.end()) {
      std::string word;
      for (std::size_t i = 0; i + 1 < answer.size(); ++i) word += answer[i];
      return word + letter.get<std::string>();
    }
  return "";
}

struct Size {
  int width, height;
};

class WrongCross : public ::testing::TestWithParam<Size> {};

TEST_P(WrongCross, AWrongAnswerShowsACrossBetweenTheDividerAndTheRowUntilATileGoesHome) {
  RigOptions o;
  o.width = GetParam().width;
  o.height = GetParam().height;
  SceneRig rig(o);
  rig.playLevel(1);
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
  const double divider = 0.3 * o.height + 100.5;
  EXPECT_GE(c.top, divider);
  EXPECT_NEAR(c.centre().x, o.width / 2.0, 1e-9);
  const nlohmann::json b = rig.board();
  for (const auto& slot : b["slots"]) {
    const auto& tile = b["tiles"][slot.get<int>() - 1];
    const double faceTop = tile["y"].get<double>() - 20 * tile["scale"].get<double>();  // a 40-unit face
    EXPECT_LE(c.bottom, faceTop) << "over tile " << slot;
  }
  rig.tap("tile:" + std::to_string(b["slots"][0].get<int>()));
  EXPECT_FALSE(cross->isShown());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WrongCross, ::testing::Values(Size{320, 480}, Size{320, 570}, Size{360, 480}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace lm
