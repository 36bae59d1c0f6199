// SqliteStore: one SQLite database per named store, the whole map mirrored in memory, the
// changed keys written in one transaction per save.
#include "platform/services/sqlite_store.h"
#include "platform/engine/log.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <set>

namespace lm {

namespace {

enum Kind { kindNumber = 0, kindBool = 1, kindString = 2 };

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string errorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// What the library says of a file that is not a database, or one whose pages are broken.
bool isDamage(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

constexpr const char* upsertSql =
    "INSERT INTO kv (key, kind, num, str) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, num = excluded.num, str = excluded.str";

// Whether the database holds something other than this store: a kv table of another shape
// (another program's, or an older layout), or tables without ours. A new file holds nothing.
bool foreignSchema(sqlite3* db) {
  std::set<std::string> columns;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('kv')", -1, &st, nullptr) != SQLITE_OK) return false;
  while (sqlite3_step(st) == SQLITE_ROW)
    if (const unsigned char* c = sqlite3_column_text(st, 0)) columns.insert(reinterpret_cast<const char*>(c));
  sqlite3_finalize(st);
  if (!columns.empty()) return columns != std::set<std::string>{"key", "kind", "num", "str"};
  int tables = 0;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    tables = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return tables > 0;
}

// A connection that can commit: WAL with a full sync makes every acknowledged commit durable,
// and the log is checkpointed on our own schedule instead of inside whichever commit happens to
// cross the library's limit.
bool openWritable(const std::string& file, sqlite3** db, sqlite3_stmt** upsert, std::string* why,
                  bool* damaged = nullptr) {
  *db = nullptr;
  *upsert = nullptr;
  bool ok = sqlite3_open_v2(file.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK &&
            !sqlite3_db_readonly(*db, "main");
  bool foreign = false;
  if (ok) {
    sqlite3_busy_timeout(*db, 200);
    foreign = foreignSchema(*db);
    ok = !foreign && exec(*db, "PRAGMA journal_mode=WAL") && exec(*db, "PRAGMA synchronous=FULL") &&
         exec(*db, "PRAGMA wal_autocheckpoint=0") &&
         exec(*db,
              "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, num REAL, str TEXT)") &&
         sqlite3_prepare_v3(*db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, upsert, nullptr) == SQLITE_OK;
  }
  if (!ok) {
    *why = foreign                                          ? "it holds tables of another shape"
           : *db && sqlite3_db_readonly(*db, "main") == 1 ? "the folder or file is read-only"
                                                            : errorOf(*db);
    if (damaged) *damaged = foreign || (*db && isDamage(sqlite3_errcode(*db)));
    sqlite3_finalize(*upsert);
    sqlite3_close(*db);
    *db = nullptr;
    *upsert = nullptr;
    return false;
  }
  // Start with a short log: whatever an earlier run left in it goes into the database.
  sqlite3_wal_checkpoint_v2(*db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return true;
}

// A read-only folder still lets the player's progress be read: first through the log, if one
// is there, else from the database file alone.
sqlite3* openReadOnly(const std::string& file) {
  for (const std::string& uri : {"file:" + file, "file:" + file + "?immutable=1"}) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        exec(db, "SELECT count(*) FROM kv"))
      return db;
    sqlite3_close(db);
  }
  return nullptr;
}

class SqliteStore final : public KeyValueStore {
 public:
  SqliteStore(std::string file, sqlite3* db, sqlite3_stmt* upsert) : file_(std::move(file)), db_(db), upsert_(upsert) {
    if (upsert_) sqlite3_wal_hook(db_, &SqliteStore::walHook, this);
  }
  ~SqliteStore() override { close(); }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // False when the rows cannot be read; *damaged tells whether the file itself is broken.
  bool load(bool* damaged);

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

 private:
  static int walHook(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteStore*>(self)->walPages_ = pages;
    return SQLITE_OK;
  }
  void close() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
    upsert_ = nullptr;
    db_ = nullptr;
  }
  std::string writeDirty();  // "" once committed, else why not
  void reportOnce(const std::string& what);

  std::string file_;
  sqlite3* db_;
  sqlite3_stmt* upsert_;  // null while the store could only be opened for reading
  std::map<std::string, Value> map_;
  std::set<std::string> dirty_;
  int walPages_ = 0;
  bool reported_ = false;
};

bool SqliteStore::load(bool* damaged) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, num, str FROM kv", -1, &st, nullptr) != SQLITE_OK) {
    *damaged = isDamage(sqlite3_errcode(db_));
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_int(st, 1)) {
      case kindNumber: map_[key] = sqlite3_column_double(st, 2); break;
      case kindBool: map_[key] = sqlite3_column_int(st, 2) != 0; break;
      case kindString: {
        const unsigned char* s = sqlite3_column_text(st, 3);
        map_[key] = s ? std::string(reinterpret_cast<const char*>(s), static_cast<std::size_t>(sqlite3_column_bytes(st, 3)))
                      : std::string();
        break;
      }
      default: break;  // a kind this build does not know: leave the row alone
    }
  }
  sqlite3_finalize(st);
  *damaged = isDamage(rc);
  return rc == SQLITE_DONE;
}

std::string SqliteStore::writeDirty() {
  auto failed = [this]() {
    std::string why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return why.empty() ? std::string("unknown error") : why;
  };
  if (!exec(db_, "BEGIN IMMEDIATE")) return failed();
  for (const std::string& key : dirty_) {
    const Value& v = map_.at(key);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const double* d = std::get_if<double>(&v)) {
      sqlite3_bind_int(upsert_, 2, kindNumber);
      sqlite3_bind_double(upsert_, 3, *d);
    } else if (const bool* b = std::get_if<bool>(&v)) {
      sqlite3_bind_int(upsert_, 2, kindBool);
      sqlite3_bind_double(upsert_, 3, *b ? 1 : 0);
    } else {
      const std::string& s = std::get<std::string>(v);
      sqlite3_bind_int(upsert_, 2, kindString);
      sqlite3_bind_text(upsert_, 4, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) return failed();
  }
  if (!exec(db_, "COMMIT")) return failed();
  return "";
}

bool SqliteStore::save() {
  if (dirty_.empty()) return true;
  if (!upsert_) {
    // Opened for reading only: the folder may have become writable since.
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string why;
    if (!openWritable(file_, &db, &upsert, &why)) {
      reportOnce(why);
      return false;
    }
    close();
    db_ = db;
    upsert_ = upsert;
    sqlite3_wal_hook(db_, &SqliteStore::walHook, this);
  }
  if (std::string why = writeDirty(); !why.empty()) {
    // The keys stay dirty, so the next save writes them again.
    reportOnce(why);
    return false;
  }
  dirty_.clear();
  reported_ = false;
  // A passive checkpoint never waits for anyone; it copies the few live pages back into the
  // database so that the log restarts from its beginning at the next commit.
  if (walPages_ >= SqliteStoreLibrary::checkpointPages) {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    walPages_ = 0;
  }
  return true;
}

void SqliteStore::reportOnce(const std::string& what) {
  if (reported_) return;
  reported_ = true;
  Log::warn("store: save failed, will retry: ", what);
}

}  // namespace

std::unique_ptr<KeyValueStore> SqliteStoreLibrary::open(const std::string& name, std::string* why) {
  std::string reason;
  if (!why) why = &reason;
  if (documents_.path(name).empty()) {  // only plain names of the game's own stores
    *why = "not a store name";
    return nullptr;
  }
  bool damaged = false;
  if (auto store = openExisting(name, &damaged, why)) return store;
  if (!damaged) return nullptr;
  // Never write over what could not be read: the broken database (and its log, which belongs to
  // it and must not be replayed into a new one) goes aside, and play starts afresh beside it.
  const std::string db = name + ".sqlite";
  std::string aside = documents_.keepAside(db);
  if (aside.empty()) {
    *why = "it is damaged (" + *why + ") and cannot be set aside";
    return nullptr;
  }
  documents_.keepAside(db + "-wal");
  std::error_code ec;
  std::filesystem::remove(documents_.path(db + "-shm"), ec);
  Log::warn("store: ", name, " cannot be used (", *why, "); starting afresh, kept as ", aside);
  return openExisting(name, &damaged, why);
}

std::unique_ptr<KeyValueStore> SqliteStoreLibrary::openExisting(const std::string& name, bool* damaged,
                                                                 std::string* why) {
  std::string file = documents_.path(name + ".sqlite");
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  *damaged = false;
  // A folder (or a FIFO, a device) where the database should be can never be opened: left
  // there it would keep every launch from saving, so it goes aside like a damaged file.
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(file, ec);
  if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) {
    *damaged = true;
    *why = std::filesystem::is_directory(st) ? "a folder stands in its place" : "it is not a regular file";
    return nullptr;
  }
  if (!openWritable(file, &db, &upsert, why, damaged)) {
    if (*damaged) return nullptr;
    db = openReadOnly(file);
    if (!db) return nullptr;
    Log::warn("store: ", name, " is read-only for now: ", *why);
  }
  auto store = std::make_unique<SqliteStore>(file, db, upsert);
  if (!store->load(damaged)) {
    *why = *damaged ? "it is damaged" : "its rows cannot be read";
    return nullptr;
  }
  return store;
}

}  // namespace lm
