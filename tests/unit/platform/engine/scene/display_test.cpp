// Display tree: transform order, drawn bounds, group bounds under a mask, membership.
#include <gtest/gtest.h>

#include "platform/engine/scene/display.h"

namespace lm {
namespace {

void expectRect(const Rect& r, double l, double t, double rr, double b) {
  EXPECT_NEAR(r.left, l, 1e-9);
  EXPECT_NEAR(r.top, t, 1e-9);
  EXPECT_NEAR(r.right, rr, 1e-9);
  EXPECT_NEAR(r.bottom, b, 1e-9);
}

TEST(DisplayTree, BoundsComposeTranslateRotateScaleDownTheTree) {
  auto root = newGroup(nullptr);
  auto g = newGroup(root.get());
  g->x = 100;
  g->y = 50;
  g->setScale(2);
  auto img = newImage(g.get(), "images/coin.png", 20, 10, 5, 0);
  // Scale applies about the object's own anchor, after its translation in the parent.
  img->xScale = 0.5;
  expectRect(img->contentBounds(), 100 + 2 * (5 - 5), 50 - 10, 100 + 2 * (5 + 5), 50 + 10);
  img->xScale = 1;
  img->rotation = 90;  // the 20 x 10 image stands upright
  expectRect(img->contentBounds(), 110 - 10, 50 - 20, 110 + 10, 50 + 20);
}

TEST(DisplayTree, GroupBoundsUniteChildrenAndAreClippedByTheMask) {
  auto g = newGroup(nullptr);
  g->x = 10;
  newRect(g.get(), 0, 0, 20, 20, {});
  newRect(g.get(), 100, 0, 20, 20, {});
  expectRect(g->contentBounds(), 0, -10, 120, 10);
  g->mask = Mask{"m.png", 50, 100, 0, 0, 1, 1};  // x from -25 to 25 in the group
  expectRect(g->contentBounds(), 0, -10, 35, 10);
  g->mask = Mask{"m.png", 50, 100, 1000, 0, 1, 1};  // clips everything away
  EXPECT_TRUE(g->contentBounds().empty());
}

TEST(DisplayTree, InsertMovesRemoveDetachesAndADeadGroupLetsGoOfItsChildren) {
  auto a = newGroup(nullptr);
  auto b = newGroup(nullptr);
  auto img = newImage(a.get(), "x.png", 1, 1);
  b->insert(img);
  EXPECT_EQ(a->numChildren(), 0u);
  EXPECT_EQ(img->parent(), b.get());
  img->removeSelf();
  img->removeSelf();  // harmless twice
  EXPECT_EQ(img->parent(), nullptr);

  b->insert(img);
  b.reset();
  EXPECT_EQ(img->parent(), nullptr);  // no dangling parent after the group is gone
  EXPECT_NO_THROW(img->contentBounds());
}

TEST(DisplayTree, ShownNeedsVisibilityAndOpacityAllTheWayUp) {
  auto root = newGroup(nullptr);
  auto g = newGroup(root.get());
  auto img = newImage(g.get(), "x.png", 1, 1);
  EXPECT_TRUE(img->isShown());
  g->alpha = 0.5;
  img->alpha = 0.5;
  EXPECT_DOUBLE_EQ(img->worldAlpha(), 0.25);
  root->alpha = 0;
  EXPECT_FALSE(img->isShown());
  root->alpha = 1;
  g->isVisible = false;
  EXPECT_FALSE(img->isShown());
}

}  // namespace
}  // namespace lm
