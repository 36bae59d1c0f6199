// Screenshot checks of what must not overlap: the answer row's empty slots and placed tiles at 9,
// 10 and 11 letters on every content size, the faces the layout counts on in the tile and slot
// art, and the Free Coins badge at every display class, whole inside the screen and clear of the
// title. Each picture is the frame the screenshot command writes.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>

#include "game/model/board.h"
#include "platform/backends/sdl/canvas/offscreen_target.h"
#include "platform/engine/scene/letterbox.h"
#include "scene_rig.h"

namespace lm {
namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba rgba(std::uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF),
          static_cast<int>(argb >> 24)};
}

int difference(Rgba a, Rgba b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// What the screenshot command draws on, made at the first use.
OffscreenTarget& target(SceneRig& rig) {
  OffscreenTarget* made = rig.driven->app->offscreenTarget();
  if (!made) throw std::runtime_error("no off-screen target");
  return *made;
}

// The frame as the screenshot command would write it.
OffscreenTarget& frame(SceneRig& rig) {
  OffscreenTarget& t = target(rig);
  t.render();
  return t;
}

Letterbox letterbox(SceneRig& rig) {
  const OffscreenTarget& t = target(rig);
  return Letterbox::fit(rig.engine->contentWidth, rig.engine->contentHeight, t.width(), t.height());
}

// The runs of pixels along a pixel row across the content area that pass the test, at least
// minPx long, as [from, to) pixel columns.
std::vector<std::pair<int, int>> runsAlong(SceneRig& rig, double contentY, int minPx,
                                           const std::function<bool(Rgba)>& test) {
  OffscreenTarget& t = frame(rig);
  const Letterbox lb = letterbox(rig);
  const int y = static_cast<int>(std::lround(lb.offsetY + contentY * lb.scale));
  const int left = static_cast<int>(std::ceil(lb.offsetX));
  const int right = static_cast<int>(lb.offsetX + rig.engine->contentWidth * lb.scale);
  std::vector<std::pair<int, int>> runs;
  int start = -1;
  for (int x = left; x <= right; ++x) {
    const bool in = x < right && test(rgba(t.pixel(x, y)));
    if (in && start < 0) start = x;
    if (!in && start >= 0) {
      if (x - start >= minPx) runs.push_back({start, x});
      start = -1;
    }
  }
  return runs;
}

// An empty slot's outline is the one bright thing across the row on the dark background.
bool outline(Rgba p) { return (p.r + p.g + p.b) / 3 > 70; }
// A tile's teal face (and its darker lip), against the red bar behind a wrong answer.
bool tealFace(Rgba p) { return p.g - p.r > 30; }

struct RowCase {
  int letters;
  int width, height;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.letters << " letters at " << c.width << "x" << c.height; }

// How many of level 1's puzzles come before its first answer of that many letters (-1: none), so
// the cases follow the content through a re-deal.
int solvedBeforeAnswerOf(int letters) {
  std::ifstream in(std::string(LM_SOURCE_DIR) + "/levels/level01.tsv");
  std::string line;
  for (int n = 0; std::getline(in, line); ++n)
    if (splitCharacters(line.substr(0, line.find('\t'))).size() == static_cast<std::size_t>(letters)) return n;
  return -1;
}

class AnswerRowShots : public ::testing::TestWithParam<RowCase> {};

TEST_P(AnswerRowShots, EverySlotAndEveryPlacedTileStandsApart) {
  const RowCase& c = GetParam();
  RigOptions o;
  o.width = c.width;
  o.height = c.height;
  const int solvedBefore = solvedBeforeAnswerOf(c.letters);
  ASSERT_GE(solvedBefore, 0) << "level 1 has no answer of " << c.letters << " letters";
  o.saved = {{"level01PuzzlesCompleted", solvedBefore}};
  o.reducedMotion = true;  // tiles at rest from the moment they land
  o.screenshots = true;
  SceneRig rig(o);
  rig.playLevel(1);
  const nlohmann::json b = rig.board();
  const std::vector<std::string> answer = splitCharacters(b["answer"]);
  ASSERT_EQ(answer.size(), static_cast<std::size_t>(c.letters)) << b["answer"];
  const double row = 0.575 * c.height, scale = letterbox(rig).scale;

  // Across the middle of the row each slot shows its outline twice, a face's width apart.
  const auto edges = runsAlong(rig, row, 1, outline);
  ASSERT_EQ(edges.size(), 2 * answer.size()) << "empty slots run together";
  for (std::size_t i = 0; i + 1 < edges.size(); i += 2)
    EXPECT_NEAR((edges[i + 1].second - edges[i].first) / scale, slotFaceWidth, 1.5) << "slot " << i / 2 + 1;

  // Every tile in the row (a wrong answer keeps them there, over the red bar): the answer with its
  // first letter swapped for a different one further on.
  std::vector<std::string> shuffled = answer;
  for (std::size_t i = 1; i < shuffled.size(); ++i)
    if (shuffled[i] != shuffled[0]) {
      std::swap(shuffled[0], shuffled[i]);
      break;
    }
  std::string word;
  for (const std::string& l : shuffled) word += l;
  rig.spell(word);
  rig.wait(50);
  ASSERT_EQ(rig.board()["wrongBar"], 1);
  // Below the letters, across each tile's face.
  const double placed = rig.board()["tiles"][rig.board()["slots"][0].get<int>() - 1]["scale"];
  const auto tiles = runsAlong(rig, row + 1 + 0.3 * tileFaceWidth * placed, 4, tealFace);
  ASSERT_EQ(tiles.size(), answer.size()) << "placed tiles run together";
  for (const auto& [from, to] : tiles) EXPECT_NEAR((to - from) / scale, tileFaceWidth * placed, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, AnswerRowShots,
    ::testing::Values(RowCase{9, 320, 480}, RowCase{10, 320, 480}, RowCase{11, 320, 480}, RowCase{9, 320, 570},
                      RowCase{10, 320, 570}, RowCase{11, 320, 570}, RowCase{9, 360, 480}, RowCase{10, 360, 480},
                      RowCase{11, 360, 480}),
    [](const auto& info) {
      return std::to_string(info.param.letters) + "Letters" + std::to_string(info.param.width) + "x" +
             std::to_string(info.param.height);
    });

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// An image of the source tree in RGBA32 pixels, or null.
Surface loadRgba(const std::string& image) {
  Surface loaded(IMG_Load((std::string(LM_SOURCE_DIR) + "/" + image).c_str()), SDL_FreeSurface);
  if (!loaded) return Surface(nullptr, SDL_FreeSurface);
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

// The art's opaque extent across the middle row of the @4x image, in content units.
double opaqueWidth(const std::string& image) {
  Surface rgbaImage = loadRgba(image);
  if (!rgbaImage) return -1;
  const auto* px = static_cast<const std::uint8_t*>(rgbaImage->pixels);
  const int y = rgbaImage->h / 2;
  int first = -1, last = -1;
  for (int x = 0; x < rgbaImage->w; ++x)
    if (px[y * rgbaImage->pitch + x * 4 + 3] > 32) {  // the slot's face is see-through
      if (first < 0) first = x;
      last = x;
    }
  return first < 0 ? 0 : (last - first + 1) / 4.0;
}

TEST(LayoutArt, TheTileAndSlotFacesAreAsWideAsTheLayoutCountsOn) {
  EXPECT_NEAR(opaqueWidth("images/game_lettertile@4x.png"), tileFaceWidth, 0.5);
  EXPECT_NEAR(opaqueWidth("images/game_answertilebg@4x.png"), slotFaceWidth, 0.5);
}

struct DisplayClass {
  const char* name;
  const char* device;
  int pixelWidth, pixelHeight;
  int contentWidth, contentHeight;
};

void PrintTo(const DisplayClass& c, std::ostream* os) { *os << c.device << " " << c.pixelWidth << "x" << c.pixelHeight; }

class FreeCoinsBadge : public ::testing::TestWithParam<DisplayClass> {};

// The main menu of a returning player, with or without a win (and with it the badge).
std::unique_ptr<SceneRig> mainMenu(const DisplayClass& c, bool won) {
  RigOptions o;
  o.device = c.device;
  o.screenWidth = c.pixelWidth;
  o.screenHeight = c.pixelHeight;
  o.saved = {{"numOpens", 5}, {"numWins", won ? 1 : 0}};
  o.screenshots = true;
  auto rig = std::make_unique<SceneRig>(o);
  rig->tap("options");  // built again once the video is known to be ready
  rig->tap("back");
  rig->wait(400);
  return rig;
}

TEST_P(FreeCoinsBadge, StaysWholeOnTheScreenAndClearOfTheTitle) {
  const DisplayClass& c = GetParam();
  auto with = mainMenu(c, true), without = mainMenu(c, false);
  ASSERT_EQ(with->engine->contentWidth, c.contentWidth);
  ASSERT_EQ(with->engine->contentHeight, c.contentHeight);
  ASSERT_EQ(with->scene(), "mainmenu");
  OffscreenTarget &a = frame(*with), &b = frame(*without);
  const Letterbox lb = letterbox(*with);
  // The title's art, placed as the menu places it (287 x 140, centred at 23% of the height).
  Surface title = loadRgba("images/main_lm@4x.png");
  ASSERT_NE(title, nullptr);
  const double titleLeft = c.contentWidth / 2.0 - 287 / 2.0, titleTop = 0.23 * c.contentHeight - 140 / 2.0;
  auto titleInkAt = [&](Point p) {
    const int x = static_cast<int>((p.x - titleLeft) * 4), y = static_cast<int>((p.y - titleTop) * 4);
    if (x < 0 || y < 0 || x >= title->w || y >= title->h) return false;
    return static_cast<const std::uint8_t*>(title->pixels)[y * title->pitch + x * 4 + 3] > 24;
  };
  int badgePixels = 0, outside = 0, overTitle = 0;
  Rect drawn{1e9, 1e9, -1e9, -1e9};
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (difference(rgba(a.pixel(x, y)), rgba(b.pixel(x, y))) <= 8) continue;
      ++badgePixels;
      const Point p = lb.toContent({x + 0.5, y + 0.5});
      drawn = {std::min(drawn.left, p.x), std::min(drawn.top, p.y), std::max(drawn.right, p.x), std::max(drawn.bottom, p.y)};
      if (p.x < 0 || p.y < 0 || p.x > c.contentWidth || p.y > c.contentHeight) ++outside;
      if (titleInkAt(p)) ++overTitle;
    }
  }
  EXPECT_GT(badgePixels, 1000) << "no badge drawn";
  EXPECT_EQ(outside, 0) << "the badge runs into the band beyond the content area";
  EXPECT_EQ(overTitle, 0) << "the badge covers the title";
  EXPECT_GT(drawn.left, c.contentWidth - 70);  // it is the corner's badge
  EXPECT_LT(drawn.bottom, 70);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, FreeCoinsBadge,
    ::testing::Values(DisplayClass{"iPad", "iPad", 768, 1024, 360, 480},
                      DisplayClass{"TallIPhone", "iPhone", 640, 1136, 320, 568},
                      DisplayClass{"IPhone", "iPhone", 640, 960, 320, 480},
                      DisplayClass{"Ratio178", "Desktop", 1080, 1920, 320, 570},
                      DisplayClass{"Ratio167", "Desktop", 480, 800, 320, 512},
                      DisplayClass{"Ratio133", "Desktop", 768, 1024, 320, 480}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lm
