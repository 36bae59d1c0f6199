// The display tree's change marks: which writes mark the tree, which leave it clean, and how marks
// travel up to the stage and are cleared after a draw.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/scene/display.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

// Checks when a write to a display object marks it and the groups above it as changed, which tells
// whether the tree differs from what was last drawn. Each test starts from a clean tree, makes a
// write and then asks `changed()` at the root or on the way to it. The fixture is a root holding
// one layer with an image and a rectangle, deep enough to show a mark travelling through a group
// in between. The text test uses the stage of an engine rig instead, since a text needs a
// registered charset.
struct Tree {
  std::shared_ptr<Group> root = newGroup(nullptr);
  std::shared_ptr<Group> layer = newGroup(root.get());
  std::shared_ptr<ImageObject> image = newImage(layer.get(), "images/coin.png", 20, 20, 5, 5);
  std::shared_ptr<RectObject> rect = newRect(layer.get(), 0, 0, 10, 10, Color{0, 0, 0, 255});
  // Building the tree marks it, so without this every check for a mark would pass before anything
  // was written. The members above are initialised in order, each parent before its children.
  Tree() { root->clearChanged(); }
};

TEST(DisplayChanges, EveryDrawnPropertyMarksTheTreeUpToTheRoot) {
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
  };
  const Case cases[] = {
      {"x", [](Tree& t) { t.image->x = 6; }},
      {"y", [](Tree& t) { t.image->y += 1; }},
      {"scale", [](Tree& t) { t.image->setScale(2); }},
      {"rotation", [](Tree& t) { t.image->rotation = 45; }},
      {"alpha", [](Tree& t) { t.image->alpha = 0.5; }},
      {"tint", [](Tree& t) { t.image->tint = Color{255, 0, 0, 255}; }},
      {"visibility", [](Tree& t) { t.image->isVisible = false; }},
      {"image file", [](Tree& t) { t.image->path = "images/star.png"; }},
      {"image size", [](Tree& t) { t.image->width = 30; }},
      {"anchor", [](Tree& t) { t.rect->anchorX = 0; }},
      {"fill", [](Tree& t) { t.rect->fill = Color{1, 2, 3, 255}; }},
      {"mask", [](Tree& t) { t.layer->mask = Mask{"m.png", 10, 10, 0, 0, 1, 1}; }},
      {"child added", [](Tree& t) { newRect(t.layer.get(), 1, 1, 1, 1, Color{}); }},
      {"child removed", [](Tree& t) { t.rect->removeSelf(); }},
      {"group cleared", [](Tree& t) { t.layer->clear(); }},
  };
  for (const Case& c : cases) {
    // A new tree for each case, because some of them remove children, and a mark left by one case
    // would hide a failure in the next.
    Tree t;
    ASSERT_FALSE(t.root->changed()) << c.what;
    c.change(t);
    EXPECT_TRUE(t.root->changed()) << c.what;
    EXPECT_TRUE(t.layer->changed()) << c.what;
  }
}

TEST(DisplayChanges, WritingTheSameValueOrWhatIsNotDrawnLeavesTheTreeClean) {
  Tree t;
  auto empty = newGroup(t.layer.get());
  auto stranger = newRect(nullptr, 0, 0, 1, 1, Color{});
  // Adding `empty` to the layer was itself a change, so the marks are cleared once more before the
  // writes under test.
  t.root->clearChanged();
  // This and the writes down to the fill repeat the values the objects already hold: x was built
  // as 5, and scale, alpha and tint are still at their defaults.
  t.image->x = 5;
  t.image->setScale(1);
  t.image->alpha = 1;
  t.image->tint = Color{};
  t.image->path = "images/coin.png";
  t.rect->fill = Color{0, 0, 0, 255};
  t.image->isHitTestable = true;
  t.image->id = "coin";
  t.image->onTouch = [](const TouchEvent&) { return true; };
  empty->clear();                     // nothing to clear
  t.layer->remove(stranger.get());    // not a child: nothing to remove
  // One check covers all the writes above, so a single one that marks the tree fails the test.
  EXPECT_FALSE(t.root->changed());
}

TEST(DisplayChanges, ClearingAfterADrawCleansTheWholeTreeAndMarksComeBackOnTheNextChange) {
  Tree t;
  t.rect->y = 3;
  // Marks go from the rectangle up to the layer and root, never down or across to the image.
  EXPECT_FALSE(t.image->changed());  // a sibling's change is not its own
  t.root->clearChanged();
  EXPECT_FALSE(t.root->changed());
  EXPECT_FALSE(t.layer->changed());
  EXPECT_FALSE(t.rect->changed());
  // The value must differ from the 3 written before, or the write would count as no change.
  t.rect->y = 4;
  EXPECT_TRUE(t.root->changed());
}

TEST(DisplayChanges, AnObjectChangedWhileDetachedMarksTheGroupItJoins) {
  Tree t;
  auto loose = newGroup(nullptr);
  auto child = newImage(loose.get(), "images/coin.png", 1, 1);
  // Removes the mark left by adding the child, so the one that follows comes from the write to x
  // alone.
  loose->clearChanged();
  child->x = 9;  // marks only its own detached tree
  EXPECT_FALSE(t.root->changed());
  t.layer->insert(loose);
  EXPECT_TRUE(t.root->changed());
  t.root->clearChanged();
  // The clear starts at the root and must go down through the joined group to reach the child.
  EXPECT_FALSE(child->changed());  // cleared with the tree it is now drawn in
  t.layer->insert(t.image);  // moving within the tree (to the top) is a change too
  EXPECT_TRUE(t.root->changed());
}

TEST(DisplayChanges, ATextMarksTheTreeWhenItsTextChangesOrItIsReleased) {
  test::EngineRig rig;
  rig.engine.charsets.dataRoot = LM_SOURCE_DIR "/tests/unit/platform";
  rig.engine.charsets.fontDir = "fixtures";
  ASSERT_TRUE(rig.engine.charsets.registerCharset("plain", "MongolianBaitiWhiteLarge"));
  TextOptions opts;
  opts.text = "12";
  auto text = newText(rig.engine.charsets, rig.engine.stage.get(), "plain", opts);
  ASSERT_TRUE(text);
  rig.engine.stage->clearChanged();
  // The same string again, so nothing is marked; only the different string below is a change.
  text->setText("12");
  EXPECT_FALSE(rig.engine.stage->changed());
  text->setText("13");
  EXPECT_TRUE(rig.engine.stage->changed());
  rig.engine.stage->clearChanged();
  // Moving to the position it already has counts as a write of the same value.
  text->moveTo(text->x, text->y);
  EXPECT_FALSE(rig.engine.stage->changed());
  // Releasing takes the text off the stage, which changes the picture just as removing a child
  // does.
  text->release();
  EXPECT_TRUE(rig.engine.stage->changed());
}

}  // namespace
}  // namespace lm
