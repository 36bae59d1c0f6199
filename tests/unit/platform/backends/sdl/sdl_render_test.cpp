// Off-screen drawing of the display tree: letterbox placement, determinism, visibility, masks,
// image variants, bitmap text, the alert dialog and the picture kept of the scene beneath it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/backends/sdl/canvas/offscreen_target.h"
#include "platform/backends/sdl/canvas/ttf_text_measurer.h"
#include "platform/draw/draw_walk.h"
#include "platform/engine/input/controls.h"
#include "tests/support/engine_rig.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::readFile;
// Pixels are compared as 0xAARRGGBB words, the same layout as SDL_PIXELFORMAT_ARGB8888. kBlack
// also stands for "nothing drawn here": bands and empty areas are expected to read as opaque
// black.
constexpr std::uint32_t kRed = 0xFFFF0000, kBlack = 0xFF000000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// The colour goes to SDL_FillRect unconverted because the surface format has the same ARGB layout.
// A failed ASSERT leaves just this helper, not the test that called it, so the test goes on and
// fails again later, where it needs the file.
void writeSolidPng(const fs::path& path, int w, int h, std::uint32_t argb) {
  fs::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, argb);
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

// Member order matters. The root path is built from dir, so it follows it, and the target is
// declared last so that it is destroyed first, while the engine it was built on and the directory
// it reads from still exist.
class SdlRenderTest : public ::testing::Test {
 protected:
  // Each call replaces the previous target, so a reference returned earlier dangles afterwards and
  // must not be used again. The check is an EXPECT because ASSERT macros need a function that
  // returns void.
  OffscreenTarget& target(int w, int h) {
    out = std::make_unique<OffscreenTarget>(w, h, rig.engine, root.string());
    EXPECT_TRUE(out->ok());
    return *out;
  }
  std::shared_ptr<RectObject> topLeftRect(Group* parent, double x, double y, double w, double h, Color c) {
    auto r = newRect(parent, x, y, w, h, c);
    // With both anchors at 0, x and y name the top-left corner. Without this they would be the
    // centre, as in the tests here that call newRect directly.
    r->anchorX = r->anchorY = 0;
    return r;
  }

  test::EngineRig rig;
  test::TempDir dir{"sdl-render"};
  fs::path root{dir.path};
  std::unique_ptr<OffscreenTarget> out;
};

TEST_F(SdlRenderTest, RectLandsWhereTheLetterboxPutsIt) {
  struct Case {
    int outW, outH;
    double x, y;           // content, top-left of a 20 x 10 rectangle
    int left, top, right, bottom;  // expected pixels, inclusive
  };
  // The content area is 320 x 480 units. For 960 x 960 the scale is min(960/320, 960/480) = 2, the
  // content is 640 px wide and each side band is (960 - 640) / 2 = 160 px. A left edge at 10 units
  // lands on 160 + 10 * 2 = 180, and 20 units of width end at 180 + 40 - 1 = 219.
  const Case cases[] = {
      {640, 960, 10, 20, 20, 40, 59, 59},      // scale 2, no bands
      {960, 960, 10, 20, 180, 40, 219, 59},    // scale 2, bands left and right of 160 px
      {640, 1280, 10, 20, 20, 200, 59, 219},   // scale 2, bands above and below of 160 px
      {960, 960, -20, 20, 120, 40, 159, 59},   // outside the content area: drawn into the band
      {320, 480, 10, 20, 10, 20, 29, 29},      // scale 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH << " at " << c.x << "," << c.y);
    // The engine is shared by all cases, so the rectangle of the previous case has to go first.
    rig.engine.stage->clear();
    topLeftRect(rig.engine.stage.get(), c.x, c.y, 20, 10, {255, 0, 0, 255});
    OffscreenTarget& t = target(c.outW, c.outH);
    t.render();
    // Two opposite corners must be red and the pixel just beyond each of the four sides black, so
    // an error of one pixel in position or size shows.
    EXPECT_EQ(t.pixel(c.left, c.top), kRed);
    EXPECT_EQ(t.pixel(c.right, c.bottom), kRed);
    EXPECT_EQ(t.pixel(c.left - 1, c.top), kBlack);
    EXPECT_EQ(t.pixel(c.right + 1, c.bottom), kBlack);
    EXPECT_EQ(t.pixel(c.left, c.top - 1), kBlack);
    EXPECT_EQ(t.pixel(c.right, c.bottom + 1), kBlack);
  }
}

TEST_F(SdlRenderTest, SameTreeGivesByteIdenticalScreenshots) {
  writeSolidPng(root / "images/dot.png", 8, 8, 0xFF3366CC);
  Group* stage = rig.engine.stage.get();
  newRect(stage, 160, 240, 300, 400, {40, 90, 200, 255});
  auto spun = newRect(stage, 100, 100, 50, 30, {250, 200, 10, 200});
  spun->rotation = 33;
  auto img = newImage(stage, "images/dot.png", 40, 40, 200, 300);
  img->rotation = -12;
  img->alpha = 0.6;
  OffscreenTarget& t = target(640, 960);
  // Both pictures come from one target, so the second is drawn with whatever the first left behind
  // in it. Rotation and partial opacity are in the tree so that resampling and blending have to
  // repeat exactly too.
  ASSERT_TRUE(t.screenshot((root / "a.png").string()));
  ASSERT_TRUE(t.screenshot((root / "b.png").string()));
  std::string a = readFile(root / "a.png");
  // Two unreadable or empty files would compare equal, so the comparison means something only when
  // the first has content.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, readFile(root / "b.png"));
  // A second target (fresh texture cache, fresh renderer) draws the same bytes.
  OffscreenTarget& u = target(640, 960);
  ASSERT_TRUE(u.screenshot((root / "c.png").string()));
  EXPECT_EQ(a, readFile(root / "c.png"));
}

TEST_F(SdlRenderTest, HiddenObjectsAndTheirSubtreesAreNotDrawn) {
  enum class Hide { None, Invisible, ZeroAlpha, ParentInvisible, ParentZeroAlpha };
  // Hide::None is the control: it shows that the sampled pixel is red when nothing is hidden, so
  // black in the other cases comes from the hiding.
  const Hide cases[] = {Hide::None, Hide::Invisible, Hide::ZeroAlpha, Hide::ParentInvisible, Hide::ParentZeroAlpha};
  for (Hide h : cases) {
    SCOPED_TRACE(static_cast<int>(h));
    rig.engine.stage->clear();
    auto group = newGroup(rig.engine.stage.get());
    auto rect = topLeftRect(group.get(), 10, 10, 20, 20, {255, 0, 0, 255});
    if (h == Hide::Invisible) rect->isVisible = false;
    if (h == Hide::ZeroAlpha) rect->alpha = 0;
    if (h == Hide::ParentInvisible) group->isVisible = false;
    if (h == Hide::ParentZeroAlpha) group->alpha = 0;
    OffscreenTarget& t = target(320, 480);
    t.render();
    // At scale 1 the rectangle covers pixels 10 to 29 both ways, so (20, 20) is well inside it.
    EXPECT_EQ(t.pixel(20, 20), h == Hide::None ? kRed : kBlack);
  }
}

TEST_F(SdlRenderTest, OpacityAndTintMultiplyDownTheTree) {
  auto group = newGroup(rig.engine.stage.get());
  group->alpha = 0.5;
  auto rect = topLeftRect(group.get(), 0, 0, 50, 50, {255, 255, 255, 255});
  rect->tint = {255, 0, 255, 255};  // white filled, magenta tint -> magenta
  rect->alpha = 0.5;                // 0.25 overall over black
  OffscreenTarget& t = target(320, 480);
  t.render();
  std::uint32_t p = t.pixel(25, 25);
  int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  // White at 0.5 * 0.5 over black gives 255 * 0.25 = 63.75. The tolerance of 2 leaves room for
  // rounding at each step, while green must be exactly 0 because the tint removes it.
  EXPECT_NEAR(r, 64, 2);
  EXPECT_EQ(g, 0);
  EXPECT_NEAR(b, 64, 2);
}

TEST_F(SdlRenderTest, MaskClipsChildrenAndNestedMasksIntersect) {
  // Mask 20 x 20 units centred on (100, 100): 180..219 px at scale 2.
  auto outer = newGroup(rig.engine.stage.get());
  // No mask file is written in this test, so the clip expected below follows from the mask's size,
  // position and scale alone. Here that is 90 to 110 units on both axes.
  outer->mask = Mask{"images/mask.png", 20, 20, 100, 100};
  newRect(outer.get(), 100, 100, 100, 100, {255, 0, 0, 255});
  // A nested mask that shares no area with the outer one shows nothing.
  auto inner = newGroup(outer.get());
  // This mask spans 145 to 155 units, wholly outside the outer 90 to 110. If an inner mask
  // replaced the outer one instead of being intersected with it, green would show at pixel (300,
  // 300).
  inner->mask = Mask{"images/mask.png", 10, 10, 150, 150};
  newRect(inner.get(), 150, 150, 100, 100, {0, 255, 0, 255});
  // Scaled mask: the group's own scale applies, and the mask's scale too.
  auto scaled = newGroup(rig.engine.stage.get());
  scaled->x = 200;
  scaled->y = 300;
  scaled->setScale(2);
  // The two scales differ per axis so that a swap of x and y would show. The width is 10 * 0.5 * 2
  // = 10 units, or pixels 390 to 409, and the height is 10 * 1 * 2 = 20 units, or pixels 580 to
  // 619.
  scaled->mask = Mask{"images/mask.png", 10, 10, 0, 0, 0.5, 1};  // 5 x 10 local -> 10 x 20 units
  newRect(scaled.get(), 0, 0, 100, 100, {0, 0, 255, 255});
  OffscreenTarget& t = target(640, 960);
  t.render();
  EXPECT_EQ(t.pixel(200, 200), kRed);
  EXPECT_EQ(t.pixel(180, 180), kRed);
  EXPECT_EQ(t.pixel(219, 219), kRed);
  EXPECT_EQ(t.pixel(179, 200), kBlack);
  EXPECT_EQ(t.pixel(220, 200), kBlack);
  EXPECT_EQ(t.pixel(300, 300), kBlack);  // the nested group's rectangle
  EXPECT_EQ(t.pixel(400, 600), kBlue);
  EXPECT_EQ(t.pixel(390, 581), kBlue);   // units 195..205 x 290..310
  EXPECT_EQ(t.pixel(388, 600), kBlack);
  EXPECT_EQ(t.pixel(400, 578), kBlack);
}

TEST_F(SdlRenderTest, ImageVariantFallsBackToTheNextFileThatExists) {
  struct Case {
    std::vector<std::string> files;  // which of "", "@2x", "@4x" exist
    double scale;
    std::string expected;            // the file drawn, "" for none
  };
  // The choice starts from the largest variant not above the scale, so 1.9 still takes the plain
  // file, and goes down from there. It does not go up: at scale 2 with just the @4x file present,
  // nothing is found.
  const Case cases[] = {
      {{"", "@2x", "@4x"}, 1, "images/a.png"},
      {{"", "@2x", "@4x"}, 1.9, "images/a.png"},
      {{"", "@2x", "@4x"}, 2, "images/a@2x.png"},
      {{"", "@2x", "@4x"}, 4, "images/a@4x.png"},
      {{"", "@2x"}, 4, "images/a@2x.png"},
      {{""}, 4, "images/a.png"},
      {{""}, 2, "images/a.png"},
      {{"@4x"}, 2, ""},
      {{}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " expecting " << c.expected);
    // Files left by the previous case would otherwise satisfy a lookup that should fall back or
    // fail.
    fs::remove_all(root / "images");
    for (const std::string& suffix : c.files) writeSolidPng(root / ("images/a" + suffix + ".png"), 2, 2, kBlue);
    // No renderer is given, as resolve is asked here for a file name and nothing is drawn.
    TextureCache cache(nullptr, root.string());
    EXPECT_EQ(cache.resolve("images/a.png", c.scale), c.expected);
  }
}

TEST_F(SdlRenderTest, DrawnImageIsTheVariantForTheDensity) {
  // The two files differ in colour so that the pixel tells which one was used. The image is 40 x
  // 40 units whichever file is drawn, so the variant's own pixel size does not change its place on
  // screen.
  writeSolidPng(root / "images/a.png", 2, 2, kBlue);
  writeSolidPng(root / "images/a@2x.png", 4, 4, kGreen);
  newImage(rig.engine.stage.get(), "images/a.png", 40, 40, 100, 100);
  // An image whose file is missing leaves its area black, and the rest of the frame is still
  // drawn.
  newImage(rig.engine.stage.get(), "images/missing.png", 40, 40, 200, 200);
  OffscreenTarget& lo = target(320, 480);
  lo.render();
  EXPECT_EQ(lo.pixel(100, 100), kBlue);
  EXPECT_EQ(lo.pixel(200, 200), kBlack);
  OffscreenTarget& hi = target(1280, 1920);  // scale 4, no @4x file
  hi.render();
  EXPECT_EQ(hi.pixel(400, 400), kGreen);
}

TEST_F(SdlRenderTest, BitmapTextDrawsItsGlyphsFromTheAtlas) {
  writeSolidPng(root / "fonts/t.png", 8, 8, 0xFFFFFFFF);
  auto font = std::make_shared<BmFont>();
  font->lineHeight = font->base = 8;
  // The single glyph fills the whole 8 x 8 atlas, so any point sampled inside it is white before
  // the tint turns it red.
  font->scaleW = font->scaleH = 8;
  BmGlyph g;
  g.id = 'A';
  g.width = g.height = 8;
  g.xadvance = 8;
  g.letter = "A";
  font->glyphs[g.id] = g;
  Charset charset{"Test", font, "fonts/t.png", 2};
  TextOptions opts;
  opts.text = "A";
  opts.x = 100;
  opts.y = 100;
  auto text = std::make_shared<TextObject>(charset, opts);
  text->tint = {255, 0, 0, 255};
  rig.engine.stage->insert(text);
  ASSERT_EQ(text->glyphs().size(), 1u);
  // Glyph rectangles are in the text's own space. The world transform takes the centre to content
  // units, and the factor 2 below is the scale of a 640 x 960 output without bands.
  Point centre = text->worldTransform().apply(text->glyphs()[0].dst.centre());
  OffscreenTarget& t = target(640, 960);
  t.render();
  EXPECT_EQ(t.pixel(static_cast<int>(centre.x * 2), static_cast<int>(centre.y * 2)), kRed);
  text->removeSelf();
}

// A descriptor of two pages: each glyph is drawn from its own page's atlas, not page one's.
TEST_F(SdlRenderTest, BitmapTextDrawsEachGlyphFromItsOwnPage) {
  writeSolidPng(root / "fonts/p0.png", 8, 8, 0xFFFF0000);
  writeSolidPng(root / "fonts/p1.png", 8, 8, 0xFF0000FF);
  auto font = std::make_shared<BmFont>();
  font->lineHeight = font->base = 8;
  font->scaleW = font->scaleH = 8;
  font->pageFiles = {"p0.png", "p1.png"};
  // 'A' is on page 0 and 'B' on page 1, at the same place in their atlases. The page number is all
  // that tells them apart, so drawing both from the first page would make 'B' red instead of blue.
  for (int page : {0, 1}) {
    BmGlyph g;
    g.id = 'A' + page;
    g.width = g.height = 8;
    g.xadvance = 8;
    g.page = page;
    font->glyphs[g.id] = g;
  }
  Charset charset{"Pages", font, "fonts/p0.png", 2, {"fonts/p0.png", "fonts/p1.png"}};
  TextOptions opts;
  opts.text = "AB";
  opts.x = 100;
  opts.y = 100;
  auto text = std::make_shared<TextObject>(charset, opts);
  rig.engine.stage->insert(text);
  ASSERT_EQ(text->glyphs().size(), 2u);
  OffscreenTarget& t = target(640, 960);
  t.render();
  const std::uint32_t colours[2] = {kRed, kBlue};
  for (int i = 0; i < 2; ++i) {
    Point centre = text->worldTransform().apply(text->glyphs()[i].dst.centre());
    EXPECT_EQ(t.pixel(static_cast<int>(centre.x * 2), static_cast<int>(centre.y * 2)), colours[i]) << "glyph " << i;
  }
  text->removeSelf();
}

TEST_F(SdlRenderTest, AlertDimsTheGameAndDrawsItsPanel) {
  OffscreenTarget& t = target(640, 960);
  measureAlertsWith(rig.engine.alerts, std::make_shared<TtfTextMeasurer>());
  // This is an ASSERT because calling an empty std::function on the next line would throw.
  ASSERT_TRUE(rig.engine.alerts.measure);
  double w10 = rig.engine.alerts.measure("Continue", 10), w20 = rig.engine.alerts.measure("Continue", 20);
  EXPECT_GT(w10, 0);
  EXPECT_NEAR(w20, 2 * w10, 0.01);

  // The white rectangle reaches from -100 to 500 across and to 600 down, beyond the content area
  // on every side, so the corner pixel shows the dimming of a known colour.
  topLeftRect(rig.engine.stage.get(), -100, -100, 600, 700, {255, 255, 255, 255});
  rig.engine.alerts.show("Welcome!", "Please check out the instructions before you start playing.", {"Continue"});
  const AlertLayout& l = rig.engine.alerts.layout();
  t.render();
  std::uint32_t corner = t.pixel(2, 2);
  EXPECT_NEAR(static_cast<int>((corner >> 16) & 0xFF), 127, 2);  // white at half
  // The point is 4 units in from the panel's lower left corner. A red value above 200 there tells
  // the light panel from the dimmed white around it, which is about 127.
  Point inside{l.box.left + 4, l.box.bottom - 4};
  std::uint32_t panel = t.pixel(static_cast<int>(inside.x * 2), static_cast<int>(inside.y * 2));
  EXPECT_GT(static_cast<int>((panel >> 16) & 0xFF), 200);
  // Something dark (the title) is drawn on the title line.
  bool dark = false;
  int ty = static_cast<int>(l.titleY * 2);
  // Where the letters fall depends on the font, so the whole pixel row across the panel is
  // searched. The limit of 100 lies below the dimmed white of about 127, so the backdrop cannot
  // pass for text.
  for (int x = static_cast<int>(l.box.left * 2); x < static_cast<int>(l.box.right * 2); ++x)
    if (((t.pixel(x, ty) >> 8) & 0xFF) < 100) dark = true;
  EXPECT_TRUE(dark);
  rig.engine.alerts.dismiss();
  t.render();
  EXPECT_EQ(t.pixel(2, 2), 0xFFFFFFFF);
}

TEST_F(SdlRenderTest, AlertMeasureOutlivesWhatInstalledIt) {
  auto measurer = std::make_shared<TtfTextMeasurer>();
  measureAlertsWith(rig.engine.alerts, measurer);
  auto first = std::make_unique<OffscreenTarget>(64, 64, rig.engine, root.string());
  double w = rig.engine.alerts.measure("Ok", 13);
  auto second = std::make_unique<OffscreenTarget>(64, 64, rig.engine, root.string());
  second.reset();  // a screenshot target and a window canvas may share one engine
  measurer.reset();  // the alerts keep what they measure with
  ASSERT_TRUE(rig.engine.alerts.measure);
  EXPECT_DOUBLE_EQ(rig.engine.alerts.measure("Ok", 13), w);
}

// A software renderer drawing into a surface of its own, at whatever output size it is given.
struct SoftwareTarget {
  SoftwareTarget(Engine& engine, const fs::path& root)
      : engine(engine),
        surface(SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        sdl(std::make_unique<SdlCanvas>(renderer, root.string())) {}
  // The order is fixed: the canvas goes while its renderer still exists, and the renderer before
  // the surface it draws into. Left to the member's own destructor, the canvas would be destroyed
  // after this body, when the renderer is already gone.
  ~SoftwareTarget() {
    sdl.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The surface stays 640 x 960, so w and h must not exceed that. A smaller output such as 600 x
  // 900 is read from the surface's top-left part.
  std::vector<std::uint32_t> draw(int w, int h) {
    drawFrame(engine, *sdl, w, h);
    // SDL may hold drawing commands in a batch, so without the flush the surface could still show
    // an earlier frame.
    SDL_RenderFlush(renderer);
    std::vector<std::uint32_t> px;
    for (int y = 0; y < h; ++y) {
      // The pitch counts bytes and may be larger than the row's pixels, so the row is found by
      // byte arithmetic before the cast.
      auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
      px.insert(px.end(), row, row + w);
    }
    return px;
  }
  Engine& engine;
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<SdlCanvas> sdl;
};

TEST_F(SdlRenderTest, AlertOverAStillSceneLooksTheSameAsOneDrawnInFull) {
  writeSolidPng(root / "images/button.png", 8, 8, 0xFFCC3322);
  struct Case {
    const char* what;
    std::function<void(test::EngineRig&)> change;
    int outW = 640, outH = 960;
    bool sceneStill = true;  // the scene beneath did not change, so it is still copied
  };
  // The first two cases change the alert alone, so the kept scene is still good. In the next two
  // the scene itself looks different and has to be drawn again.
  const Case cases[] = {
      {"the highlight moves", [](test::EngineRig& r) { r.engine.alerts.key("right"); }},
      {"a button is tapped and the next alert comes up",
       [](test::EngineRig& r) {
         Point c = r.engine.alerts.layout().buttons[0].centre();
         r.tap(c.x, c.y);
         r.engine.runDue();
       }},
      {"the hover ring goes from the control beneath", [](test::EngineRig& r) { r.engine.pointerAt(Point{162, 62}); },
       640, 960, false},
      {"the scene beneath changes",
       [](test::EngineRig& r) { static_cast<RectObject&>(*r.engine.sceneLayer().children()[0]).fill = Color{20, 200, 90, 255}; },
       640, 960, false},
      {"the window is resized", [](test::EngineRig&) {}, 600, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This rig hides the fixture's, so every case starts with a new engine, scene and alert queue.
    test::EngineRig rig;
    Group& scene = rig.engine.sceneLayer();
    topLeftRect(&scene, -100, -100, 600, 700, {230, 230, 250, 255});
    auto button = newImage(&scene, "images/button.png", 100, 40, 160, 60);  // above the panel
    makePressControl(rig.engine, button, PressOptions{});
    ASSERT_TRUE(rig.engine.pointerAt(Point{160, 60}));  // its hover ring is drawn
    SoftwareTarget live(rig.engine, root);
    live.draw(640, 960);
    rig.engine.alerts.show("First", "Two buttons, side by side.", {"No", "Yes"});
    rig.engine.alerts.show("Second", "A message long enough to take two lines in the panel.", {"OK"});
    // The first frame with the alert up is drawn before the one that is compared, so that by the
    // second the scene has stood still and comes from the kept picture.
    live.draw(640, 960);
    std::vector<std::uint32_t> before = live.draw(640, 960);
    ASSERT_TRUE(live.sdl->sceneFromCache());

    c.change(rig);
    std::vector<std::uint32_t> after = live.draw(c.outW, c.outH);
    EXPECT_EQ(live.sdl->sceneFromCache(), c.sceneStill);
    // Frames of different sizes differ anyway, so the comparison with the earlier frame says
    // something only at the same width.
    if (c.outW == 640) {
      EXPECT_NE(after, before);  // the change shows
    }
    // A new canvas has no picture kept, so its first frame draws the scene in full. That makes it
    // the reference the copied frame must match pixel for pixel.
    SoftwareTarget full(rig.engine, root);
    EXPECT_TRUE(full.draw(c.outW, c.outH) == after);
    EXPECT_FALSE(full.sdl->sceneFromCache());
    // Standing still again, the scene is kept afresh and copied.
    EXPECT_TRUE(live.draw(c.outW, c.outH) == after);
    EXPECT_TRUE(live.sdl->sceneFromCache());
  }
}

}  // namespace
}  // namespace lm
