// MemoryStore: a sorted map of values.
#include "platform/services/stores/memory_store.h"

namespace lm {

// The caller gets a copy, so later changes to the map do not reach it.
std::optional<Value> MemoryStore::get(const std::string& key) const {
  auto it = map_.find(key);
  if (it == map_.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::increment(const std::string& key, double amount) {
  double before = 0;
  if (auto it = map_.find(key); it != map_.end())
    if (const double* d = std::get_if<double>(&it->second)) before = *d;
  // A stored bool or string is overwritten by a number here: true incremented by 2 becomes 2.
  map_[key] = before + amount;
}

}  // namespace lm
