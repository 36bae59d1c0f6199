// The persistence library's named stores, kept in SQLite databases in the documents folder.
#pragma once
#include <memory>
#include <string>

#include "platform/services/storage.h"

namespace lm {

class SqliteStoreLibrary final : public StoreLibrary {
 public:
  // Store "userSettings" lives in <documents>/userSettings.sqlite.
  // A file that is not a database, a broken one, or one holding tables of another shape is set
  // aside (userSettings.sqlite.damaged-<n>) and a new store is made in its place.
  explicit SqliteStoreLibrary(Documents& documents) : documents_(documents) {}
  std::unique_ptr<KeyValueStore> open(const std::string& name, std::string* why = nullptr) override;

  // Checkpoint once the write-ahead log holds this many pages; beyond it commits would keep
  // growing the log and make every later open replay more of it.
  static constexpr int checkpointPages = 256;

 private:
  std::unique_ptr<KeyValueStore> openExisting(const std::string& name, bool* damaged, std::string* why);

  Documents& documents_;
};

}  // namespace lm
