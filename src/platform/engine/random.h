// The game's own seedable generator: the same seed gives the same numbers on every platform and
// compiler (no standard-library distribution is involved).
#pragma once
#include <cstdint>

namespace lm {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  std::uint64_t nextU64();
  // A uniformly distributed integer from 1 to m (m >= 1), without modulo bias.
  std::int64_t draw(std::int64_t m);
  // Uniform real in [0, 1).
  double unit();

 private:
  std::uint64_t s_[4];
};

}  // namespace lm
