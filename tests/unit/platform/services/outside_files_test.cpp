// Images are held to a sane size before they are decoded: the cache refuses a file whose header
// claims more than 4096 pixels a side (a forged header would have the decoder ask for gigabytes),
// and anything that is not a regular file, without waiting on it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/backends/sdl/canvas/texture_cache.h"
#include "platform/services/outside_files.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// A PNG signature and a header chunk stating the size, with nothing after: all a reader of the
// header sees, and what a decoder would size its buffer from.
std::string forgedPngHeader(std::uint32_t w, std::uint32_t h) {
  std::string png = "\x89PNG\r\n\x1a\n";
  auto be32 = [&png](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
  };
  be32(13);
  png += "IHDR";
  be32(w);
  be32(h);
  png += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  be32(0);                                         // the chunk's check value, not read for the size
  return png;
}

class OutsideImages : public ::testing::Test {
 protected:
  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
  void savePng(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFF336699);
    ASSERT_EQ(IMG_SavePNG(s, (root / name).c_str()), 0);
    SDL_FreeSurface(s);
  }
  test::TempDir dir{"outside-images"};
  fs::path root{dir.path};
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(OutsideImages, TheCacheDecodesOnlyRegularFilesOfAtMost4096PixelsASide) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> plant;
    bool loads;
  } cases[] = {
      {"4096 wide", [&](const std::string& n) { savePng(n, 4096, 1); }, true},
      {"4096 high", [&](const std::string& n) { savePng(n, 1, 4096); }, true},
      {"4097 wide", [&](const std::string& n) { savePng(n, 4097, 1); }, false},
      {"4097 high", [&](const std::string& n) { savePng(n, 1, 4097); }, false},
      {"a FIFO", [&](const std::string& n) { ASSERT_EQ(mkfifo((root / n).c_str(), 0644), 0); }, false},
      {"a link to /dev/zero", [&](const std::string& n) { fs::create_symlink("/dev/zero", root / n); }, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "image" + std::to_string(++n) + ".png";
    c.plant(name);
    TextureCache cache(renderer, root.string());
    const TextureCache::Entry& e = cache.file(name);
    EXPECT_EQ(e.texture != nullptr, c.loads);
    if (!c.loads) {
      EXPECT_NE(std::string(SDL_GetError()).find("refused before decoding"), std::string::npos) << SDL_GetError();
    }
  }
}

// A header's size past what is decoded is refused as too large, with the size it claims, however
// large: the image reader refuses a header of more than a gigabyte of pixels as if it were damaged.
TEST_F(OutsideImages, AForgedHeaderIsRefusedWithTheSizeItClaims) {
  const struct {
    std::uint32_t w, h;
    const char* claims;  // nullptr: accepted
  } cases[] = {
      {60000, 60000, "60000x60000"}, {5000, 300, "5000x300"},       {1, 70000, "1x70000"},
      {4294967295u, 1, "4294967295x1"}, {32768, 32768, "32768x32768"}, {2048, 2048, nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "forged" + std::to_string(++n) + ".png";
    std::ofstream(root / name, std::ios::binary) << forgedPngHeader(c.w, c.h);
    const std::optional<std::string> why = refuseImage((root / name).string());
    if (!c.claims) {
      EXPECT_EQ(why, std::nullopt) << c.w << "x" << c.h;
      continue;
    }
    ASSERT_TRUE(why) << c.claims;
    EXPECT_EQ(*why, "too large: its header claims " + std::string(c.claims) + " pixels, more than 4096 a side");
    // The texture cache gives the same reason.
    TextureCache cache(renderer, root.string());
    EXPECT_EQ(cache.file(name).texture, nullptr);
    EXPECT_NE(std::string(SDL_GetError()).find(std::string("header claims ") + c.claims), std::string::npos)
        << SDL_GetError();
  }
  std::ofstream(root / "text.png", std::ios::binary) << "not an image at all";
  const std::optional<std::string> text = refuseImage((root / "text.png").string());
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("no PNG header giving a size"), std::string::npos) << *text;
  EXPECT_TRUE(refuseImage((root / "missing.png").string()));
}

}  // namespace
}  // namespace lm
