// The leaderboard service (store target apple only).
#pragma once
#include <cstdint>
#include <string>

namespace lm {

class Leaderboard {
 public:
  virtual ~Leaderboard() = default;
  virtual void init(const std::string& provider) = 0;  // listener callbacks are all ignored
  virtual void submit(std::int64_t score, const std::string& category) = 0;
  virtual void show() = 0;
};

}  // namespace lm
