// Tests of the seedable generator: a pinned sequence per seed, ranges, and evenness of draws.
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace lm {
namespace {

std::vector<std::int64_t> draws(std::uint64_t seed, std::int64_t m, int n) {
  Random r(seed);
  std::vector<std::int64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.draw(m));
  return out;
}

// Puzzle tiles depend on these: a change here reshuffles every puzzle of the game.
TEST(Random, PinnedSequences) {
  EXPECT_EQ(draws(3, 26, 10), (std::vector<std::int64_t>{25, 5, 2, 13, 1, 8, 19, 5, 8, 1}));
  EXPECT_EQ(draws(1065, 26, 10), (std::vector<std::int64_t>{24, 3, 7, 18, 26, 15, 23, 21, 7, 14}));
  EXPECT_EQ(draws(3, 10, 6), (std::vector<std::int64_t>{9, 1, 6, 3, 7, 8}));
}

TEST(Random, SameSeedSameSequence) {
  Random a(77), b(1);
  b.nextU64();
  b.setSeed(77);  // reseeding starts over, whatever was drawn before
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.nextU64(), b.nextU64());
}

TEST(Random, DrawsStayInRange) {
  Random r(5);
  for (std::int64_t m : {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{7}, std::int64_t{26},
                         std::int64_t{1} << 40, std::numeric_limits<std::int64_t>::max()}) {
    for (int i = 0; i < 2000; ++i) {
      std::int64_t v = r.draw(m);
      ASSERT_GE(v, 1) << m;
      ASSERT_LE(v, m) << m;
    }
  }
  for (int i = 0; i < 2000; ++i) {
    double u = r.unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

TEST(Random, DrawsAreEven) {
  // Chi-square against the uniform distribution; the bounds are the 0.1% points for 25 and 9
  // degrees of freedom, and the seed is fixed, so this cannot flicker.
  struct Case {
    std::int64_t m;
    double bound;
  } cases[] = {{26, 52.62}, {10, 27.88}};
  for (const Case& c : cases) {
    Random r(2024);
    const int perBucket = 2000;
    std::vector<int> counts(c.m + 1, 0);
    for (int i = 0; i < perBucket * c.m; ++i) ++counts[r.draw(c.m)];
    double chi = 0;
    for (std::int64_t k = 1; k <= c.m; ++k) chi += double(counts[k] - perBucket) * (counts[k] - perBucket) / perBucket;
    EXPECT_LT(chi, c.bound) << "m=" << c.m;
    EXPECT_EQ(counts[0], 0);
  }
}

}  // namespace
}  // namespace lm
