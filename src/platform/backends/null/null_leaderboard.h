// A leaderboard with no service: keeps what it was asked.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/leaderboard.h"

namespace lm {

class NullLeaderboard final : public Leaderboard {
 public:
  void init(const std::string& provider) override { providers.push_back(provider); }
  void submit(std::int64_t score, const std::string& category) override { submits.emplace_back(score, category); }
  void show() override { ++shows; }
  std::vector<std::string> providers;
  std::vector<std::pair<std::int64_t, std::string>> submits;
  int shows = 0;
};

}  // namespace lm
