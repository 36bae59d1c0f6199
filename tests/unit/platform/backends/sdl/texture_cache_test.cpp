// The texture cache's atlas cropping and its decode-elsewhere path (the preload): a cropped atlas
// keeps its top left pixels where the glyph boxes expect them, and a file decoded on another
// thread is the entry later draws get.
#include "platform/backends/sdl/canvas/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 64 x 32 atlas whose glyphs fill the top left 20 x 10; the rest is blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, kBlue);
    SDL_Rect used{0, 0, 20, 10};
    SDL_FillRect(s, &used, kRed);
    ASSERT_EQ(IMG_SavePNG(s, (root / "atlas.png").c_str()), 0);
    SDL_FreeSurface(s);
    target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
  // Every kept pixel of an entry is the given colour.
  static bool allOf(const TextureCache::Entry& e, std::uint32_t argb) {
    if (!e.pixels) return false;
    for (int y = 0; y < e.pixels->h; ++y) {
      auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(e.pixels->pixels) +
                                                         y * e.pixels->pitch);
      for (int x = 0; x < e.pixels->w; ++x)
        if (row[x] != argb) return false;
    }
    return true;
  }

  test::TempDir dir{"texture-cache"};
  fs::path root{dir.path};
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(TextureCacheTest, AnAtlasCroppedToItsUsedAreaKeepsOnlyItsTopLeftPixels) {
  TextureCache cache(renderer, root.string());
  const TextureCache::Entry& e = cache.file("atlas.png", 20, 10);
  ASSERT_NE(e.texture, nullptr);
  EXPECT_EQ(e.width, 20);
  EXPECT_EQ(e.height, 10);
  EXPECT_TRUE(allOf(e, kRed));
  TextureCache whole(renderer, root.string());
  const TextureCache::Entry& w = whole.file("atlas.png");
  EXPECT_EQ(w.width, 64);
  EXPECT_EQ(w.height, 32);
  TextureCache tooBig(renderer, root.string());
  EXPECT_EQ(tooBig.file("atlas.png", 100, 100).width, 64) << "a used area beyond the file keeps the file";
}

TEST_F(TextureCacheTest, AFileDecodedOnAnotherThreadIsTheEntryDrawsGet) {
  TextureCache cache(renderer, root.string());
  TextureCache::Decoded d;
  std::thread([&] { d = cache.decode("atlas.png", 20, 10); }).join();
  ASSERT_NE(d.surface, nullptr);
  EXPECT_FALSE(cache.has("atlas.png"));
  cache.adopt("atlas.png", d);
  ASSERT_TRUE(cache.has("atlas.png"));
  const TextureCache::Entry& e = cache.file("atlas.png", 20, 10);
  EXPECT_EQ(e.width, 20);
  EXPECT_TRUE(allOf(e, kRed));
  std::uint64_t id = e.id;
  cache.adopt("atlas.png", cache.decode("atlas.png"));  // late: the entry already made stays
  EXPECT_EQ(cache.file("atlas.png").id, id);
  EXPECT_EQ(cache.file("atlas.png").width, 20);
  cache.adopt("missing.png", cache.decode("missing.png"));
  EXPECT_FALSE(cache.has("missing.png")) << "a file that failed is left to the draw, which reports it";
}

}  // namespace
}  // namespace lm
