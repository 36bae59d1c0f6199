// The walk of the display tree as any canvas sees it: what is drawn in which order, with which
// colour, inside which clip, and what a canvas that kept its scene is still asked for.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/null/null_canvas.h"
#include "platform/draw/draw_walk.h"
#include "platform/engine/input/alerts.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

// An empty clip means that clipping is switched off, which is how the walk leaves the canvas after
// the outermost mask.
std::string clipText(const std::optional<PixelRect>& r) {
  if (!r) return "none";
  std::ostringstream s;
  s << r->x << "," << r->y << " " << r->w << "x" << r->h;
  return s.str();
}

// Writes down every call, one line each.
class RecordingCanvas final : public Canvas {
 public:
  // The result tells drawFrame() whether to walk the scene. False means the canvas still holds the
  // scene from before, and the alert and end() are then all that follow.
  bool begin(const Frame& f) override {
    std::ostringstream s;
    s << "begin " << f.outW << "x" << f.outH << " scale " << f.letterbox.scale << (f.alertUp ? " alert" : "");
    calls.push_back(s.str());
    return !keepsScene;
  }
  void image(const std::string& path, const Affine& m, const Rect& local, Color c) override {
    // The transform already includes the letterbox, so the recorded centre is in output pixels,
    // not in content units.
    Point p = m.apply(local.centre());
    std::ostringstream s;
    s << "image " << path << " at " << p.x << "," << p.y << " alpha " << int(c.a);
    calls.push_back(s.str());
  }
  void rect(const Affine&, const Rect&, Color c) override {
    std::ostringstream s;
    s << "rect " << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    calls.push_back(s.str());
  }
  // The canvas gets the text's whole glyph list with each page and has to pick out the glyphs of
  // that page itself; the count shows how many it would draw.
  void glyphs(const Charset&, int page, const std::vector<TextObject::Glyph>& glyphs, const Affine&, Color) override {
    int n = 0;
    for (const auto& g : glyphs) n += g.page == page;
    calls.push_back("glyphs page " + std::to_string(page) + " x" + std::to_string(n));
  }
  void clip(const std::optional<PixelRect>& r) override { calls.push_back("clip " + clipText(r)); }
  // focused is the number of the button to highlight, counted from 1, or 0 for no highlight.
  void alert(const AlertInfo& info, const AlertLayout&, int focused) override {
    calls.push_back("alert " + info.title + " focus " + std::to_string(focused));
  }
  void end() override { calls.push_back("end"); }

  bool keepsScene = false;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// Opacity multiplies down the tree and is rounded once at the end. An object that is hidden or has
// no opacity left causes no call at all, so hidden.png and b.png are missing from the record.
TEST(DrawWalk, DrawsInTreeOrderWithOpacityAndTintMultipliedDown) {
  test::EngineRig rig;
  auto group = newGroup(rig.engine.stage.get());
  group->alpha = 0.5;
  group->x = 10;
  newImage(group.get(), "images/a.png", 20, 20, 5, 5)->alpha = 0.5;   // 255 * 0.25
  auto rect = newRect(group.get(), 0, 0, 10, 10, {200, 100, 50, 255});
  rect->tint = {255, 0, 128, 128};  // fill times tint, then opacity
  auto hidden = newImage(group.get(), "images/hidden.png", 5, 5);
  hidden->isVisible = false;
  newImage(rig.engine.stage.get(), "images/b.png", 10, 10, 100, 100)->alpha = 0;
  newImage(rig.engine.stage.get(), "images/c.png", 10, 10, 1, 2)->alpha = 3;  // more than opaque is opaque
  RecordingCanvas canvas;
  drawFrame(rig.engine, canvas, 640, 960);
  // a.png sits at (10 + 5, 5) units, which is 30,10 at scale 2, and 255 * 0.5 * 0.5 = 63.75 rounds
  // to 64. The rectangle's blue is 50 * 128 / 255 = 25, and its alpha is 128 from the tint, halved
  // to 64 by the group.
  EXPECT_EQ(canvas.calls, (Calls{"begin 640x960 scale 2", "image images/a.png at 30,10 alpha 64", "rect 200,0,25,64",
                                 "image images/c.png at 2,4 alpha 255", "end"}));
}

// Each mask is cut to the one above it before it reaches the canvas, and leaving a group sets the
// clip back to the rectangle that held before it, not straight to none.
TEST(DrawWalk, MasksClipInWholePixelsWithinTheMaskAboveAndAreUndoneAfter) {
  struct Case {
    const char* what;
    Mask inner;
    Calls expected;
  };
  // The outer mask: 20 x 20 units around (100, 100) at scale 2, pixels 180..220.
  const Case cases[] = {
      {"inside the outer", Mask{"m.png", 10, 10, 100, 100},
       {"clip 180,180 40x40", "clip 190,190 20x20", "rect 0,255,0,255", "clip 180,180 40x40", "clip none"}},
      {"across its edge", Mask{"m.png", 20, 20, 110, 110},
       {"clip 180,180 40x40", "clip 200,200 20x20", "rect 0,255,0,255", "clip 180,180 40x40", "clip none"}},
      {"outside it: nothing of the group is drawn", Mask{"m.png", 10, 10, 150, 150},
       {"clip 180,180 40x40", "clip none"}},
      {"of no size", Mask{"m.png", 0, 10, 100, 100}, {"clip 180,180 40x40", "clip none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::EngineRig rig;
    auto outer = newGroup(rig.engine.stage.get());
    outer->mask = Mask{"m.png", 20, 20, 100, 100};
    auto inner = newGroup(outer.get());
    inner->mask = c.inner;
    // The rectangle is larger than the masks around it, so what decides whether it is drawn is the
    // clip and not its own place.
    newRect(inner.get(), 100, 100, 50, 50, {0, 255, 0, 255});
    RecordingCanvas canvas;
    drawFrame(rig.engine, canvas, 640, 960);
    Calls expected{"begin 640x960 scale 2"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    expected.push_back("end");
    EXPECT_EQ(canvas.calls, expected);
  }
}

// Glyphs are grouped by page to save texture changes, so C is drawn together with A and before B,
// although it comes last in the text. Page 1 belongs to the font but has no glyph in this text and
// gets no call.
TEST(DrawWalk, ATextsGlyphsGoPageByPageLeavingOutPagesItDoesNotUse) {
  test::EngineRig rig;
  auto font = std::make_shared<BmFont>();
  font->lineHeight = font->base = 8;
  font->scaleW = font->scaleH = 8;
  const int pages[] = {0, 2, 0};  // A on page 0, B on page 2, C on page 0
  for (int i = 0; i < 3; ++i) {
    BmGlyph g;
    g.id = 'A' + i;
    g.width = g.height = g.xadvance = 8;
    g.page = pages[i];
    font->glyphs[g.id] = g;
  }
  Charset charset{"Pages", font, "fonts/p0.png", 1, {"fonts/p0.png", "fonts/p1.png", "fonts/p2.png"}};
  TextOptions opts;
  opts.text = "ABC";
  auto text = std::make_shared<TextObject>(charset, opts);
  rig.engine.stage->insert(text);
  RecordingCanvas canvas;
  drawFrame(rig.engine, canvas, 320, 480);
  EXPECT_EQ(canvas.calls, (Calls{"begin 320x480 scale 1", "glyphs page 0 x2", "glyphs page 2 x1", "end"}));
  text->removeSelf();
}

TEST(DrawWalk, TheAlertComesOverTheSceneAndAloneOverAKeptOne) {
  struct Case {
    bool keepsScene, keyboard;
    Calls expected;
  };
  // With no key pressed the canvas is told focus 0, although Enter would already press a button;
  // the highlight is drawn once the keyboard has been used. From the first button, right moves it
  // to 2.
  const Case cases[] = {
      {false, false, {"begin 320x480 scale 1 alert", "rect 1,2,3,255", "alert Title focus 0", "end"}},
      {true, false, {"begin 320x480 scale 1 alert", "alert Title focus 0", "end"}},
      {false, true, {"begin 320x480 scale 1 alert", "rect 1,2,3,255", "alert Title focus 2", "end"}},
  };
  for (const Case& c : cases) {
    test::EngineRig rig;
    newRect(rig.engine.stage.get(), 10, 10, 5, 5, {1, 2, 3, 255});
    rig.engine.alerts.show("Title", "Message", {"No", "Yes"});
    if (c.keyboard) rig.engine.alerts.key("right");
    RecordingCanvas canvas;
    canvas.keepsScene = c.keepsScene;
    drawFrame(rig.engine, canvas, 320, 480);
    EXPECT_EQ(canvas.calls, c.expected);
  }
}

// The counters add up over frames, so two frames with one object of each kind give 2 everywhere.
// The second frame walks the scene again, which means this canvas never claims to have kept it.
TEST(DrawWalk, TheNullCanvasIsAskedForWhatAnyOtherWouldBe) {
  test::EngineRig rig;
  newRect(rig.engine.stage.get(), 10, 10, 5, 5, {1, 2, 3, 255});
  newImage(rig.engine.stage.get(), "images/a.png", 5, 5);
  rig.engine.alerts.show("Title", "Message", {"OK"});
  NullCanvas canvas;
  drawFrame(rig.engine, canvas, 320, 480);
  drawFrame(rig.engine, canvas, 320, 480);
  EXPECT_EQ(canvas.frames, 2u);
  EXPECT_EQ(canvas.rects, 2u);
  EXPECT_EQ(canvas.images, 2u);
  EXPECT_EQ(canvas.alerts, 2u);
}

}  // namespace
}  // namespace lm
