// The change sequence the crash child applies and the state it must leave after change n.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/services/storage.h"

namespace lm::crash {

constexpr int numberKeys = 100, stringKeys = 13, flagKeys = 7;  // 120 keys besides "seq"

// Change n sets "seq" and one key of each kind, all in one save.
inline std::map<std::string, Value> change(std::int64_t n) {
  return {{"seq", static_cast<double>(n)},
          {"level" + std::to_string(n % numberKeys) + "Score", static_cast<double>(n * 7 % 1000)},
          {"tag" + std::to_string(n % stringKeys), "v" + std::to_string(n)},
          {"flag" + std::to_string(n % flagKeys), n % 2 == 0}};
}

// Everything changes 1..n leave behind, the later change winning.
inline std::map<std::string, Value> stateAfter(std::int64_t n) {
  std::map<std::string, Value> state;
  std::int64_t from = n > numberKeys ? n - numberKeys : 1;  // older changes are all overwritten
  for (std::int64_t i = from; i <= n; ++i)
    for (auto& [k, v] : change(i)) state[k] = v;
  return state;
}

}  // namespace lm::crash
