// xoshiro256** seeded through splitmix64, with an unbiased range draw and a 53-bit real.
#include "platform/engine/random.h"

namespace lm {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
  std::uint64_t x = seed;
  for (auto& s : s_) s = splitmix64(x);  // never all zero: splitmix64 is a bijection of a counter
}

std::uint64_t Random::nextU64() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

std::int64_t Random::draw(std::int64_t m) {
  if (m <= 1) return 1;
  const auto range = static_cast<std::uint64_t>(m);
  // Values below 2^64 mod range would make the low residues more likely; draw again instead.
  const std::uint64_t threshold = (0 - range) % range;
  std::uint64_t x;
  do x = nextU64();
  while (x < threshold);
  return static_cast<std::int64_t>(x % range) + 1;
}

double Random::unit() { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }

}  // namespace lm
