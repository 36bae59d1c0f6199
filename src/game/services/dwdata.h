// The game's only persistent storage: one flat map of named values. The back-end is fixed at
// load by the store target: a JSON file in the documents directory, or the persistence library's
// store "userSettings". When that cannot be opened the game plays from a store in memory and
// tries the real one again at every save, so nothing the player did is lost once it opens; a
// store that opens only then holds a game this run never read, and goes aside before the one
// played is written in its place.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/store_target.h"
#include "platform/services/storage.h"

namespace lm {

class DwData {
 public:
  static constexpr bool forceFile = false;  // build switch: file back-end on every store target
  DwData(const StoreTarget& store, StoreLibrary& library, Documents& documents);

  void setIfNew(const std::string& key, const Value& value) { store_->setIfNew(key, value); }
  std::optional<Value> get(const std::string& key) const { return store_->get(key); }
  void set(const std::string& key, const Value& value) { store_->set(key, value); }
  void increment(const std::string& key, double amount) { store_->increment(key, amount); }
  // Whether what is held reached the store; a failed save is tried again by the next one.
  bool save();
  // How the store stands: set aside, or not saving (in memory, or its saves failing).
  StoreHealth health() const;
  // Trouble the player has not been told of yet, marked as told: each store set aside once, and
  // saves that cannot be made once a run.
  std::optional<StoreHealth> untoldTrouble();
  std::vector<std::pair<std::string, Value>> all() const { return store_->all(); }  // sorted by key
  bool usesFile() const { return file_; }
  bool inMemory() const { return inMemory_; }  // no store could be opened yet

 private:
  std::unique_ptr<KeyValueStore> openBackEnd(std::string* why);  // nullptr when it cannot be had
  std::string setAsideBackEnd();  // the path it was kept as, or ""

  bool file_;
  StoreLibrary& library_;
  Documents& documents_;
  std::unique_ptr<KeyValueStore> store_;
  bool inMemory_ = false;
  std::string whyInMemory_;  // why the store could not be had
  std::string lateKeptAs_;   // a store that opened late, set aside before the game played was saved
  std::string toldKeptAs_;   // the last set-aside store the player was told of
  bool toldNotSaving_ = false;
};

}  // namespace lm
