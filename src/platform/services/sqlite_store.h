// The persistence library's named stores, kept in SQLite databases in the documents folder.
#pragma once
#include <memory>
#include <string>

#include "platform/services/storage.h"

namespace lm {

class SqliteStoreLibrary final : public StoreLibrary {
 public:
  // Store "userSettings" lives in <documents>/userSettings.sqlite.
  explicit SqliteStoreLibrary(const Documents& documents) : documents_(documents) {}
  std::unique_ptr<KeyValueStore> open(const std::string& name) override;

  // Checkpoint once the write-ahead log holds this many pages; beyond it commits would keep
  // growing the log and make every later open replay more of it.
  static constexpr int checkpointPages = 256;

 private:
  const Documents& documents_;
};

}  // namespace lm
