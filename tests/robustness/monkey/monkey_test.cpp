// The monkey on every store target: a short run per target in every test run, a long run of a
// million events on request (ctest -L long), and the seeds that once broke a rule.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "monkey_run.h"

namespace lm {
namespace {

const std::vector<std::string> allStores = {"apple", "amazon", "google", "nook", "windows", "none"};

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

std::vector<std::string> envStores() {
  const char* v = std::getenv("LM_MONKEY_STORES");
  if (!v || !*v) return allStores;
  std::vector<std::string> out;
  std::stringstream list(v);
  for (std::string s; std::getline(list, s, ',');)
    if (!s.empty()) out.push_back(s);
  return out;
}

void play(const std::string& store, std::uint64_t seed, std::uint64_t events) {
  std::printf("monkey: store %s, seed %llu, %llu events\n", store.c_str(), static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(events));
  std::fflush(stdout);
  MonkeyResult r = runMonkey(store, seed, events);
  std::printf("%s\n", summary(store, seed, r).c_str());
  std::fflush(stdout);
  if (!r.failure.empty()) {
    ADD_FAILURE() << r.failure;
    return;
  }
  EXPECT_EQ(r.events, events);
}

// The short run: 20,000 events over the six targets, each target with a seed of its own.
constexpr std::uint64_t shortEvents = 20000;
constexpr std::uint64_t defaultSeed = 20261223;

class Monkey : public ::testing::TestWithParam<std::string> {};

TEST_P(Monkey, PlaysWithoutBreakingARule) {
  std::size_t index = 0;
  while (allStores[index] != GetParam()) ++index;
  play(GetParam(), envNumber("LM_MONKEY_SEED", defaultSeed) + index, shortEvents / allStores.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, Monkey, ::testing::ValuesIn(allStores),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The seed of a long run when LM_MONKEY_SEED is not given: the one in the file LM_MONKEY_SEED_FILE
// names (where ctest's parts of one run find it), else the clock's.
std::uint64_t longRunSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  const char* file = std::getenv("LM_MONKEY_SEED_FILE");
  if (file && *file) {
    if (std::FILE* f = std::fopen(file, "r")) {
      unsigned long long stored = 0;
      if (std::fscanf(f, "%llu", &stored) == 1) seed = stored;
      std::fclose(f);
    }
  }
  return envNumber("LM_MONKEY_SEED", seed);
}

// LM_MONKEY_PART=k/n plays only the targets whose place in the list leaves k over n, with the
// seeds and event counts they have in the whole run: n such runs side by side are the whole run.
// Without it (0/1) every target is played.
struct Part {
  unsigned long long k = 0, n = 1;
};

Part envPart() {
  Part part;
  const char* v = std::getenv("LM_MONKEY_PART");
  if (v && *v && (std::sscanf(v, "%llu/%llu", &part.k, &part.n) != 2 || part.n == 0 || part.k >= part.n)) {
    ADD_FAILURE() << "LM_MONKEY_PART is k/n with k below n, not " << v;
    part.n = 0;  // plays nothing
  }
  return part;
}

// The long run, and the replay of a reported seed: LM_MONKEY_EVENTS events (a million unless
// given) spread over LM_MONKEY_STORES (all six unless given), the first target with
// LM_MONKEY_SEED (from the clock unless given) and each next one with the seed after.
TEST(MonkeyLong, DISABLED_Run) {
  const std::vector<std::string> stores = envStores();
  const std::uint64_t total = envNumber("LM_MONKEY_EVENTS", 1000000);
  const std::uint64_t seed = longRunSeed();
  const Part part = envPart();
  for (std::size_t i = 0; i < stores.size(); ++i)
    if (part.n != 0 && i % part.n == part.k)
      play(stores[i], seed + i, total / stores.size() + (i < total % stores.size() ? 1 : 0));
}

}  // namespace
}  // namespace lm
