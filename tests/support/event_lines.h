// The game's events as the tests read them: its standard output taken line by line, the events of
// one kind, and the binary the end-to-end tests run.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lm::test {

#ifdef LM_GAME_BINARY
// The game built beside the tests; each test program that runs it defines LM_GAME_BINARY.
inline const std::string kGame = LM_GAME_BINARY;
#endif

// One event a line; a line that is not JSON fails the test and is left out.
inline std::vector<nlohmann::json> eventsOf(const std::string& out) {
  std::vector<nlohmann::json> events;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(e.is_discarded()) << "not JSON: " << line;
    if (!e.is_discarded()) events.push_back(std::move(e));
  }
  return events;
}

// The events of one kind ("scene", "alert", ...), in order.
inline std::vector<nlohmann::json> eventsNamed(const std::vector<nlohmann::json>& events, const std::string& kind) {
  std::vector<nlohmann::json> out;
  for (const auto& e : events)
    if (e.value("event", "") == kind) out.push_back(e);
  return out;
}

}  // namespace lm::test
