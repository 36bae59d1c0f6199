// The save store's per-level key names, spelt here apart from the game's own code so that a check
// reading a store does not lean on the code that wrote it.
#pragma once
#include <cstdio>
#include <string>

namespace lm::test {

// levelKey(7, "Score") is "level07Score".
inline std::string levelKey(int level, const char* suffix) {
  char nn[24];
  std::snprintf(nn, sizeof nn, "level%02d", level);
  return nn + std::string(suffix);
}

}  // namespace lm::test
