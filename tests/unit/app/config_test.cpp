// Display classes by model name and pixel size, tried in order.
#include "app/config.h"
#include "platform/engine/scene/image_variants.h"

#include <gtest/gtest.h>

namespace {

// Checks the choice of display class and content size from a model name and a pixel size, and the
// choice of image file from a scale. Each table row holds the inputs and the class, width and
// height expected for them. The rows sit on and beside the limits, so a changed comparison shows
// up.
struct Case {
  const char* model;
  int w, h;
  int cls;
  double cw, ch;
};

TEST(DisplayConfig, ClassesInOrder) {
  // For Desktop the height over the width decides, limits included: 1700 / 1000 = 1.7 is class 4,
  // 1600 / 1000 = 1.6 is class 5, and 1599 / 1000 falls to 6.
  const Case cases[] = {
      {"iPad", 768, 1024, 1, 360, 480},
      {"iPad Pro", 2048, 2732, 1, 360, 480},     // an iPad of any resolution
      {"iPhone", 640, 960, 3, 320, 480},         // 960 is not above 960
      {"iPhone", 640, 1136, 2, 320, 568},
      {"iPod touch", 750, 1334, 2, 320, 568},    // taller than 960, whatever the ratio
      {"iPhone", 320, 480, 3, 320, 480},
      {"Desktop", 1080, 1920, 4, 320, 570},      // 1.78
      {"Desktop", 1000, 1700, 4, 320, 570},      // exactly 1.7
      {"Desktop", 480, 800, 5, 320, 512},        // 1.67
      {"Desktop", 1000, 1600, 5, 320, 512},      // exactly 1.6
      {"Desktop", 1000, 1599, 6, 320, 480},
      {"Desktop", 768, 1024, 6, 320, 480},       // 1.33
      {"Kindle", 600, 1024, 4, 320, 570},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    lm::DisplayConfig d = lm::chooseDisplay(c.model, c.w, c.h);
    EXPECT_EQ(d.displayClass, c.cls);
    EXPECT_EQ(d.width, c.cw);
    EXPECT_EQ(d.height, c.ch);
    EXPECT_EQ(d.fps, 60);
    EXPECT_EQ(d.audioRate, 44100);
  }
}

TEST(DisplayConfig, ImageVariantBySize) {
  // The steps are at 2 and 4 and nothing is rounded up: 1.99 still takes the plain image.
  EXPECT_STREQ(lm::imageSuffixFor(1.0), "");
  EXPECT_STREQ(lm::imageSuffixFor(1.99), "");
  EXPECT_STREQ(lm::imageSuffixFor(2.0), "@2x");
  EXPECT_STREQ(lm::imageSuffixFor(3.99), "@2x");
  EXPECT_STREQ(lm::imageSuffixFor(4.0), "@4x");
  EXPECT_EQ(lm::variantPath("images/coin.png", "@2x"), "images/coin@2x.png");
  EXPECT_EQ(lm::variantPath("images/coin.png", ""), "images/coin.png");
}

}  // namespace
