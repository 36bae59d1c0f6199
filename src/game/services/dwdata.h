// The game's only persistent storage: one flat map of named values. The back-end is fixed at
// load: a JSON file in the documents directory on windows, the persistence library's store
// "userSettings" everywhere else.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/storage.h"

namespace lm {

class DwData {
 public:
  static constexpr bool forceFile = false;  // build switch: file back-end on every store target
  DwData(const std::string& store, StoreLibrary& library, Documents& documents);

  void setIfNew(const std::string& key, const Value& value);
  std::optional<Value> get(const std::string& key) const;
  void set(const std::string& key, const Value& value);
  void increment(const std::string& key, double amount);
  void save();
  std::vector<std::pair<std::string, Value>> all() const;  // sorted by key
  bool usesFile() const { return file_; }

 private:
  bool file_;
  std::unique_ptr<KeyValueStore> library_;  // library back-end
  Documents& documents_;                    // file back-end
  std::map<std::string, Value> map_;
  bool saveFailed_ = false;  // a failed save is reported once, until one succeeds
};

}  // namespace lm
