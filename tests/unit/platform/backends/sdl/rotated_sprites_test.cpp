// Pre-rotated sprite copies: which transforms they take, where a copy lands, and that its pixels
// turn the right way.
#include "platform/backends/sdl/canvas/rotated_sprites.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace lm {
namespace {

class RotatedSpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    // 8x4: red left half, green right half.
    source = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 4, 4}, right{4, 0, 4, 4};
    SDL_FillRect(source, &left, 0xFFFF0000);
    SDL_FillRect(source, &right, 0xFF00FF00);
    sprites = std::make_unique<RotatedSprites>(renderer);
  }
  void TearDown() override {
    sprites.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_FreeSurface(source);
  }
  std::uint32_t at(int x, int y) const { return static_cast<const std::uint32_t*>(target->pixels)[y * 64 + x]; }
  // Where the sprite (8x4 units at local 0..8 x 0..4) goes centred on (32, 32) by degrees and scale.
  static Affine place(double degrees, double sx, double sy) {
    return Affine::translate(32, 32) * Affine::rotate(degrees) * Affine::scale(sx, sy) * Affine::translate(-4, -2);
  }

  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* source = nullptr;
  std::unique_ptr<RotatedSprites> sprites;
  const Rect local{0, 0, 8, 4};
};

TEST_F(RotatedSpritesTest, TakesOnlyRotationWithUniformScaleUpToTheSizeLimit) {
  struct Case {
    const char* name;
    Affine m;
    bool taken;
  };
  const Case cases[] = {
      {"rotated", place(30, 2, 2), true},
      {"unrotated", place(0, 1, 1), true},
      {"stretched", place(30, 2, 1), false},
      {"mirrored", place(30, -2, 2), false},
      {"skewed", Affine{1, 0, 0.5, 1, 0, 0}, false},
      {"drawn too big", place(30, 40, 40), false},
  };
  for (const Case& c : cases) {
    RotatedSprites::Blit b;
    EXPECT_EQ(sprites->find(1, source, c.m, local, b), c.taken) << c.name;
  }
}

TEST_F(RotatedSpritesTest, QuarterTurnPutsTheRightHalfBelowAndReusesTheCopy) {
  RotatedSprites::Blit b;
  ASSERT_TRUE(sprites->find(1, source, place(90, 2, 2), local, b));
  // 16x8 pixels turned clockwise: 8 wide, 16 tall, plus the margin, centred on (32, 32).
  EXPECT_EQ(b.dst.w, 8 + 2);
  EXPECT_EQ(b.dst.h, 16 + 2);
  EXPECT_EQ(b.dst.x, 32 - b.dst.w / 2);
  EXPECT_EQ(b.dst.y, 32 - b.dst.h / 2);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, b.texture, nullptr, &b.dst);
  SDL_RenderFlush(renderer);
  EXPECT_EQ(at(32, 26), 0xFFFF0000u);  // the left (red) half turned to the top
  EXPECT_EQ(at(32, 38), 0xFF00FF00u);  // the right (green) half below
  EXPECT_EQ(at(32, 20), 0xFF000000u);  // beyond the sprite: the margin is transparent

  RotatedSprites::Blit again;
  ASSERT_TRUE(sprites->find(1, source, place(90.3, 2, 2), local, again));  // same angle step
  EXPECT_EQ(again.texture, b.texture);
  EXPECT_EQ(sprites->size(), 1u);
  ASSERT_TRUE(sprites->find(2, source, place(90, 2, 2), local, again));  // another source
  EXPECT_NE(again.texture, b.texture);
}

}  // namespace
}  // namespace lm
