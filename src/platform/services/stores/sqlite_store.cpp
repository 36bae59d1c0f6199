// SqliteStore: one SQLite database per named store, the whole map mirrored in memory, the
// changed keys written in one transaction per save; and the library's open, which never writes
// over a store it could not read or cannot write.
#include "platform/services/stores/sqlite_store.h"

#include <set>

#include "platform/engine/log.h"
#include "platform/services/stores/sqlite_files.h"

namespace lm {

namespace {

using sqlite::Connection;
using sqlite::Opened;
using sqlite::Rows;
using sqlite::StoreFiles;

// What a store is opened with besides its rows.
struct Start {
  StoreHealth health;
  bool standsInTheWay = false;  // files that could not be read are still where the store goes
  bool allUnsaved = false;      // none of the rows is in the database yet
};

class SqliteStore final : public KeyValueStore {
 public:
  SqliteStore(Documents& docs, std::string name, Connection connection, Rows rows, Start start)
      : docs_(docs), name_(std::move(name)), files_(sqlite::filesOf(name_)), c_(connection), map_(std::move(rows)),
        health_(std::move(start.health)), standsInTheWay_(start.standsInTheWay) {
    if (start.allUnsaved) markAllUnsaved();
    if (c_.upsert) sqlite3_wal_hook(c_.db, &SqliteStore::walHook, this);
  }
  ~SqliteStore() override { c_.close(); }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void setIfNew(const std::string& key, const Value& value) override {
    if (map_.count(key)) return;
    set(key, value);
  }
  std::optional<Value> get(const std::string& key) const override {
    auto it = map_.find(key);
    if (it == map_.end()) return std::nullopt;
    return it->second;
  }
  void set(const std::string& key, const Value& value) override {
    map_[key] = value;
    dirty_.insert(key);
  }
  void increment(const std::string& key, double amount) override {
    double before = 0;
    if (auto v = get(key); v && std::holds_alternative<double>(*v)) before = std::get<double>(*v);
    set(key, before + amount);
  }
  bool save() override;
  std::vector<std::pair<std::string, Value>> all() const override { return {map_.begin(), map_.end()}; }
  StoreHealth health() const override { return health_; }

 private:
  static int walHook(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteStore*>(self)->walPages_ = pages;
    return SQLITE_OK;
  }
  void markAllUnsaved() {
    for (const auto& entry : map_) dirty_.insert(entry.first);
  }
  bool failed(const std::string& why);  // saving stops, told once until a save succeeds
  // Everything of the store moved aside, and a new database to be made in its place with the
  // whole map: false (nothing written) while something cannot be moved.
  bool setAsideForAFreshOne(const std::string& why);
  bool connect(std::string* why);  // a connection that can write, when there is none
  bool writeDirty(int* code, std::string* why);

  Documents& docs_;
  std::string name_;
  StoreFiles files_;
  Connection c_;  // no upsert while the store could only be read, or is still to be made
  Rows map_;
  std::set<std::string> dirty_;
  StoreHealth health_;
  bool standsInTheWay_;
  int walPages_ = 0;
};

bool SqliteStore::failed(const std::string& why) {
  if (health_.saving) Log::warn("store: save failed, will retry: ", why);
  health_.saving = false;
  health_.why = why;
  return false;
}

bool SqliteStore::setAsideForAFreshOne(const std::string& why) {
  c_.close();
  std::string keptAs, error;
  if (!sqlite::setAside(docs_, files_, &keptAs, &error)) {
    if (health_.saving)
      Log::warn("store: ", name_, " cannot be used (", why, ") and ", error, " yet; nothing is saved until it can be");
    health_.saving = false;
    health_.why = error;
    return false;
  }
  if (!keptAs.empty()) health_.keptAs = keptAs;
  Log::warn("store: ", name_, " cannot be used (", why, "); ", keptAs.empty() ? "its files set aside" : "kept as " + keptAs,
            health_.playsAfresh ? ", starting afresh" : ", what it holds goes into a new one");
  standsInTheWay_ = false;
  markAllUnsaved();
  return true;
}

bool SqliteStore::connect(std::string* why) {
  // Checked again: the folder may have changed since the store was opened.
  if (std::string refused = sqlite::refusedFile(docs_, files_); !refused.empty()) {
    if (!setAsideForAFreshOne(refused)) return false;
  }
  switch (sqlite::openWritable(docs_.path(files_.database), &c_, why)) {
    case Opened::Writable: break;
    case Opened::Damaged:
    case Opened::Foreign:
    case Opened::Unwritable:
      // What is held in memory is newer than anything it could hold: it goes aside, and the
      // whole map goes into a new database.
      if (!setAsideForAFreshOne(*why)) return false;
      if (sqlite::openWritable(docs_.path(files_.database), &c_, why) != Opened::Writable) return false;
      break;
    default: return false;
  }
  sqlite3_wal_hook(c_.db, &SqliteStore::walHook, this);
  return true;
}

bool SqliteStore::writeDirty(int* code, std::string* why) {
  auto fail = [&]() {
    *code = sqlite3_errcode(c_.db);
    *why = sqlite3_errmsg(c_.db);
    if (!sqlite3_get_autocommit(c_.db)) sqlite3_exec(c_.db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (why->empty()) *why = "unknown error";
    return false;
  };
  if (sqlite3_exec(c_.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  for (const std::string& key : dirty_) {
    const Value& v = map_.at(key);
    sqlite3_stmt* up = c_.upsert;
    sqlite3_reset(up);
    sqlite3_clear_bindings(up);
    sqlite3_bind_text(up, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const double* d = std::get_if<double>(&v)) {
      sqlite3_bind_int(up, 2, 0);
      sqlite3_bind_double(up, 3, *d);
    } else if (const bool* b = std::get_if<bool>(&v)) {
      sqlite3_bind_int(up, 2, 1);
      sqlite3_bind_double(up, 3, *b ? 1 : 0);
    } else {
      const std::string& s = std::get<std::string>(v);
      sqlite3_bind_int(up, 2, 2);
      sqlite3_bind_text(up, 4, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(up);
    sqlite3_reset(up);
    if (rc != SQLITE_DONE) return fail();
  }
  if (sqlite3_exec(c_.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  return true;
}

bool SqliteStore::save() {
  // Never written in the place of what could not be read or written: it goes aside first.
  if (standsInTheWay_ && !setAsideForAFreshOne(health_.why)) return false;
  if (dirty_.empty()) return true;
  std::string why;
  if (!c_.upsert && !connect(&why)) return failed(why);
  int code = 0;
  if (!writeDirty(&code, &why)) {
    // The keys stay dirty, so the next save writes them again. A database that refuses the
    // write itself (a trigger or a shape we did not see coming) never will: it goes aside and
    // what is held is written whole into a new one.
    if (!sqlite::refusedByTheStore(code) || !setAsideForAFreshOne(why) || !connect(&why) ||
        !writeDirty(&code, &why))
      return failed(why);
  }
  dirty_.clear();
  health_.saving = true;
  health_.why.clear();
  // A passive checkpoint never waits for anyone; it copies the few live pages back into the
  // database so that the log restarts from its beginning at the next commit.
  if (walPages_ >= SqliteStoreLibrary::checkpointPages) {
    sqlite3_wal_checkpoint_v2(c_.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    walPages_ = 0;
  }
  return true;
}

}  // namespace

std::unique_ptr<KeyValueStore> SqliteStoreLibrary::open(const std::string& name, std::string* why) {
  std::string reason;
  if (!why) why = &reason;
  if (documents_.path(name).empty()) {  // only plain names of the game's own stores
    *why = "not a store name";
    return nullptr;
  }
  const StoreFiles files = sqlite::filesOf(name);
  const std::string path = documents_.path(files.database);
  auto store = [&](Connection c, Rows rows, Start start) {
    return std::make_unique<SqliteStore>(documents_, name, c, std::move(rows), std::move(start));
  };
  // What cannot be read is never written over: it goes aside before the new store is made. Where
  // it cannot go aside yet (a read-only folder), play starts from nothing and nothing is saved
  // until it can.
  auto unreadable = [&](const std::string& what) {
    Start start;
    start.health.playsAfresh = true;
    start.health.why = what;
    start.standsInTheWay = true;
    auto s = store({}, {}, std::move(start));
    s->save();  // sets it aside now if it can; the defaults follow with the first real save
    return s;
  };

  if (std::string refused = sqlite::refusedFile(documents_, files); !refused.empty()) return unreadable(refused);
  Connection c;
  switch (sqlite::openWritable(path, &c, why)) {
    case Opened::Writable: {
      Rows rows;
      bool damaged = false;
      if (!sqlite::readRows(c.db, &rows, &damaged)) {
        c.close();
        if (damaged) return unreadable("it is damaged");
        *why = "its rows cannot be read";
        return nullptr;
      }
      return store(c, std::move(rows), {});
    }
    case Opened::Damaged:
    case Opened::Foreign: return unreadable(*why);
    case Opened::Unwritable: {
      // Its rows are this store's and can be read: they are kept, written into a new database in
      // its place once it has gone aside.
      Rows rows;
      bool damaged = false;
      const bool read = sqlite::readRows(c.db, &rows, &damaged);
      c.close();
      if (!read) return unreadable(*why);
      Start start;
      start.health.why = *why;
      start.standsInTheWay = true;
      start.allUnsaved = true;
      auto s = store({}, std::move(rows), std::move(start));
      s->save();
      return s;
    }
    case Opened::ReadOnly: {
      // A read-only folder still lets the player's progress be read; saves wait for it to open.
      std::optional<Rows> rows = sqlite::readWithoutWriting(documents_, files, why);
      if (!rows) return unreadable(*why);
      Log::warn("store: ", name, " is read-only for now: the folder or file is read-only");
      Start start;
      start.health.why = "the folder or file is read-only";
      start.health.saving = false;  // until the folder opens: nothing played can be kept meanwhile
      return store({}, std::move(*rows), std::move(start));
    }
    case Opened::Failed: break;
  }
  return nullptr;
}

std::string SqliteStoreLibrary::setAside(const std::string& name) {
  if (documents_.path(name).empty()) return "";
  std::string keptAs, why;
  if (!sqlite::setAside(documents_, sqlite::filesOf(name), &keptAs, &why)) {
    Log::warn("store: ", why);
    return "";
  }
  return keptAs;
}

}  // namespace lm
