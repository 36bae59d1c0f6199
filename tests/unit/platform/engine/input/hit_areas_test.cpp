// Hit areas: small art grown to a finger's size, neighbours sharing the room between them, and
// the press control judged on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/controls.h"
#include "platform/engine/input/hit_areas.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

using test::EngineRig;
using P = TouchPhase;

void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.left, want.left, 1e-9);
  EXPECT_NEAR(got.top, want.top, 1e-9);
  EXPECT_NEAR(got.right, want.right, 1e-9);
  EXPECT_NEAR(got.bottom, want.bottom, 1e-9);
}

struct HitFixture : ::testing::Test {
  EngineRig rig;
  std::vector<std::string> acted;

  // A press control of w x h around (x, y) that logs its name when it acts.
  std::shared_ptr<ImageObject> control(const std::string& name, double w, double h, double x, double y,
                                       Group* parent = nullptr) {
    auto img = newImage(parent ? parent : &rig.engine.sceneLayer(), "images/x.png", w, h, x, y);
    img->id = name;
    PressOptions o;
    o.pressScale = 0.9;
    o.action = [this, name] { acted.push_back(name); };
    makePressControl(rig.engine, img, o);
    return img;
  }
  std::string tapped(double x, double y) {
    acted.clear();
    rig.tap(x, y);
    return acted.empty() ? "" : acted.front();
  }
};

TEST_F(HitFixture, WithoutAMinimumTheHitAreaIsTheDrawing) {
  auto arrow = control("back", 51, 24, 40, 22);
  expectRect(rig.engine.touch.hitArea(*arrow), {14.5, 10, 65.5, 34});
  EXPECT_EQ(tapped(40, 9), "");
  EXPECT_EQ(tapped(40, 12), "back");
}

TEST_F(HitFixture, SmallArtIsGrownToTheMinimumAboutItsCentre) {
  rig.engine.touch.minHitSize = 44;
  auto arrow = control("back", 51, 24, 40, 22);
  auto big = control("play", 142, 60, 160, 200);
  expectRect(rig.engine.touch.hitArea(*arrow), {14.5, 0, 65.5, 44});  // only the short side grows
  expectRect(rig.engine.touch.hitArea(*big), {89, 170, 231, 230});     // large enough already
  struct Case { double x, y; bool acts; };
  const Case cases[] = {{40, 1, true},   {40, 43, true},  {18, 2, true},   {62, 42, true},
                        {40, -1, false}, {40, 45, false}, {14, 22, false}, {66, 22, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(tapped(c.x, c.y), c.acts ? "back" : "");
  }
}

TEST_F(HitFixture, NeighboursTooCloseForTheMinimumSplitWhatLiesBetweenThem) {
  rig.engine.touch.minHitSize = 44;
  struct Case {
    const char* name;
    Rect a, b;          // drawn
    Rect wantA, wantB;  // hit areas
    Point inA, inB;     // either side of where they meet
  };
  const Case cases[] = {
      // 30 x 30 side by side with 4 between: each grows to 44 tall and meets the other at the middle.
      {"side by side", {0, 0, 30, 30}, {34, 0, 64, 30}, {-7, -7, 32, 37}, {32, -7, 71, 37}, {31.5, 15}, {32.5, 15}},
      // Tiles 46 wide, 45 apart: they overlap by 1 and share it half and half.
      {"overlapping drawings", {0, 0, 46, 46}, {45, 0, 91, 46}, {0, 0, 45.5, 46}, {45.5, 0, 91, 46}, {44.5, 23}, {46.5, 23}},
      // A short control under a large one that needs no growing: the short one comes up past the
      // middle of the gap to the large one's edge, and into its drawing as far as the large one
      // can spare and still keep a finger's size (46 tall: 2 to spare, of which 1 is taken).
      {"small beside large", {0, 50, 51, 74}, {0, 0, 100, 46}, {0, 45, 51, 84}, {0, 0, 100, 45}, {25, 46}, {25, 44.5}},
      // A header's arrow above a list that begins just below it: the list gives up what the arrow
      // lacks of a finger's size. (A tap at the list's new edge presses it but, as at any edge of
      // a large control, the press scale takes that margin off: it is tried further in.)
      {"arrow above a list", {0, 10, 51, 34}, {0, 41, 280, 400}, {0, 0, 51, 44}, {0, 44, 280, 400}, {25, 43.5}, {25, 70}},
      // One above the other, 10 apart, both short: the gap is split at its middle.
      {"stacked", {0, 0, 100, 30}, {0, 40, 100, 70}, {0, -7, 100, 35}, {0, 35, 100, 77}, {50, 34.5}, {50, 35.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.engine.sceneLayer().clear();
    auto a = control("a", c.a.width(), c.a.height(), c.a.centre().x, c.a.centre().y);
    auto b = control("b", c.b.width(), c.b.height(), c.b.centre().x, c.b.centre().y);
    Rect ha = rig.engine.touch.hitArea(*a), hb = rig.engine.touch.hitArea(*b);
    expectRect(ha, c.wantA);
    expectRect(hb, c.wantB);
    // Just either side of where they meet, a tap goes to the one on its side.
    EXPECT_EQ(tapped(c.inA.x, c.inA.y), "a");
    EXPECT_EQ(tapped(c.inB.x, c.inB.y), "b");
  }
}

TEST_F(HitFixture, WhatIsHiddenOrMaskedOffOrBeneathDoesNotTakeRoom) {
  rig.engine.touch.minHitSize = 44;
  auto arrow = control("back", 51, 24, 40, 22);
  // A control faded out beside it, and one in a list whose window starts below the header.
  auto faded = control("faded", 30, 30, 40, 52);
  faded->alpha = 0;
  auto list = newGroup(&rig.engine.sceneLayer());
  Mask m;
  m.width = 320;
  m.height = 400;
  m.x = 160;
  m.y = 250;  // the window: y 50 to 450
  list->mask = m;
  control("row", 279, 106, 160, 40, list.get());  // y -13..93, of which only 50.. is seen
  expectRect(rig.engine.touch.hitArea(*arrow), {14.5, 0, 65.5, 44});
  EXPECT_EQ(tapped(40, 43), "back");
  EXPECT_EQ(tapped(40, 49), "");  // above the window: the row is not there
  EXPECT_EQ(tapped(40, 51), "row");

  // A button on a panel that takes touches too: the button is on top, as drawn, and grows over it.
  rig.engine.sceneLayer().clear();
  control("panel", 300, 200, 160, 240);
  control("button", 30, 30, 160, 240);
  EXPECT_EQ(tapped(160, 261), "button");
  EXPECT_EQ(tapped(160, 263), "panel");
}

TEST_F(HitFixture, ATapAnywhereInTheGrownAreaActsThoughThePressShrinksTheArt) {
  rig.engine.touch.minHitSize = 44;
  control("back", 51, 24, 40, 22);
  // The press scale takes 2.55 off each end of the long side: a tap there still does nothing (the
  // drawing is larger than a finger that way), and the short side's grown 44 is kept whole.
  struct Case { double x, y; bool acts; };
  const Case cases[] = {{40, 0.5, true}, {40, 43.5, true}, {18, 22, true}, {15, 22, false}, {64.5, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(tapped(c.x, c.y), c.acts ? "back" : "");
  }
  // A press that slides out of the grown area and back acts, as on the drawing.
  acted.clear();
  rig.touch(P::Began, 40, 40);
  rig.touch(P::Moved, 40, 60);
  rig.touch(P::Moved, 40, 40);
  rig.touch(P::Ended, 40, 40);
  EXPECT_EQ(acted, std::vector<std::string>{"back"});
}

}  // namespace
}  // namespace lm
