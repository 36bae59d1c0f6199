// A key-value store held in memory only: what the game plays from when no store can be opened,
// and the map the JSON file store keeps between its reads and writes.
#pragma once
#include <map>

#include "platform/services/storage.h"

namespace lm {

class MemoryStore : public KeyValueStore {
 public:
  MemoryStore() = default;
  explicit MemoryStore(std::map<std::string, Value> map) : map_(std::move(map)) {}

  void setIfNew(const std::string& key, const Value& value) override { map_.emplace(key, value); }
  std::optional<Value> get(const std::string& key) const override;
  void set(const std::string& key, const Value& value) override { map_[key] = value; }
  // An absent key, or one that holds no number, counts as 0.
  void increment(const std::string& key, double amount) override;
  bool save() override { return true; }  // nothing to write to
  std::vector<std::pair<std::string, Value>> all() const override { return {map_.begin(), map_.end()}; }

 protected:
  const std::map<std::string, Value>& map() const { return map_; }

 private:
  std::map<std::string, Value> map_;
};

}  // namespace lm
