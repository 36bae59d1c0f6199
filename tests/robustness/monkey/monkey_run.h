// A monkey run: one store target, one seed, a number of events spread over several launches on
// one data folder, every rule checked after every event and the saved store compared with the
// game's own at each relaunch.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace lm {

struct MonkeyResult {
  std::string failure;  // "" when every rule held; else the rule, the seed and the last moves
  std::uint64_t events = 0;
  int launches = 0, solved = 0, alerts = 0;
  std::set<std::string> scenes;
  std::map<std::string, int> commands;  // how often each command was sent
};

// Runs the monkey in a fresh folder (removed afterwards).
MonkeyResult runMonkey(const std::string& store, std::uint64_t seed, std::uint64_t events);

// One line saying what was run and what it reached.
std::string summary(const std::string& store, std::uint64_t seed, const MonkeyResult& r);

}  // namespace lm
