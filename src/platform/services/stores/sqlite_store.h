// The persistence library's named stores, kept in SQLite databases in the documents folder.
#pragma once
#include <memory>
#include <string>

#include "platform/services/storage.h"

namespace lm {

class SqliteStoreLibrary final : public StoreLibrary {
 public:
  // Store "userSettings" lives in <documents>/userSettings.sqlite.
  // A store that cannot be read (not a database, broken, another program's tables, a file the
  // player may not read, a link or anything but a regular file under one of its names) is set
  // aside (userSettings.sqlite.damaged-<n>, its log beside it) and a new store is made in its
  // place, from nothing; one that can be read but refuses writes (a table without its key, a
  // trigger) is set aside too, and what it held goes into the new one. Nothing is written in
  // the place of either before it has gone aside. A read-only folder is read, the log through a
  // private copy if need be, and written once it opens.
  explicit SqliteStoreLibrary(Documents& documents) : documents_(documents) {}
  std::unique_ptr<KeyValueStore> open(const std::string& name, std::string* why = nullptr) override;
  std::string setAside(const std::string& name) override;  // the database and its log

  // Checkpoint once the write-ahead log holds this many pages; beyond it commits would keep
  // growing the log and make every later open replay more of it.
  static constexpr int checkpointPages = 256;

 private:
  Documents& documents_;
};

}  // namespace lm
