// A store's SQLite files: checked before the library touches them, set aside whole, opened as
// this store's database, and read in place or from a private copy.
#include "platform/services/stores/sqlite_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/services/outside_files.h"

namespace lm::sqlite {

namespace {

enum Kind { kindNumber = 0, kindBool = 1, kindString = 2 };

// A store is a little over a hundred keys; a copy of anything much larger is no store of ours.
constexpr std::size_t maxCopyBytes = 64 << 20;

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

enum class Shape { Empty, Ours, Unwritable, Foreign, Unknown };

int countOf(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  int n = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return n;
}

// What the database holds: nothing yet, this store's table, this store's table in a shape its
// writes fail on (an old or hand-made table without the key, a trigger on it, a view), or
// another program's tables. Unknown when the schema cannot even be read (damage shows next).
Shape shapeOf(sqlite3* db) {
  std::set<std::string> columns;
  bool keyIsTheKey = false;
  int keyParts = 0;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv')", -1, &st, nullptr) != SQLITE_OK)
    return Shape::Unknown;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* c = sqlite3_column_text(st, 0);
    if (!c) continue;
    const std::string name = reinterpret_cast<const char*>(c);
    columns.insert(name);
    if (sqlite3_column_int(st, 1) > 0) {
      ++keyParts;
      keyIsTheKey = keyIsTheKey || name == "key";
    }
  }
  sqlite3_finalize(st);
  if (!columns.empty()) {
    if (columns != std::set<std::string>{"key", "kind", "num", "str"}) return Shape::Foreign;
    const bool table = countOf(db, "SELECT count(*) FROM sqlite_master WHERE name = 'kv' AND type = 'table'") == 1;
    const int triggers = countOf(db, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'");
    if (!table || !keyIsTheKey || keyParts != 1 || triggers != 0) return Shape::Unwritable;
    return Shape::Ours;
  }
  const int tables = countOf(db, "SELECT count(*) FROM sqlite_master");
  if (tables < 0) return Shape::Unknown;
  return tables > 0 ? Shape::Foreign : Shape::Empty;
}

// A path as an SQLite URI's path: the characters a URI gives a meaning to are escaped.
std::string uriOf(const std::string& path, const char* query = "") {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char hex[] = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + query;
}

std::optional<Rows> rowsAt(const std::string& uri, int flags) {
  sqlite3* db = nullptr;
  std::optional<Rows> out;
  if (sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
      exec(db, "SELECT count(*) FROM kv")) {
    Rows rows;
    bool damaged = false;
    if (readRows(db, &rows, &damaged)) out = std::move(rows);
  }
  sqlite3_close(db);
  return out;
}

// The database and its log copied into a folder of our own, where the library may build the
// log's index that the read-only folder has no room for, and read there.
std::optional<Rows> rowsOfACopy(const Documents& docs, const StoreFiles& files, std::string* why) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "lm-store-XXXXXX").string();
  if (ec || !::mkdtemp(pattern.data())) {
    *why = "its log cannot be read here, and there is no room to read a copy";
    return std::nullopt;
  }
  std::optional<Rows> rows;
  const std::string copy = pattern + "/copy.sqlite";
  bool copied = true;
  for (const auto& [from, to] : {std::pair{files.database, copy}, std::pair{files.companions[0], copy + "-wal"}}) {
    const FileRead read = readRegularFile(docs.path(from), maxCopyBytes, Links::Refuse);
    if (!read.bytes) {
      copied = false;
      break;
    }
    std::FILE* out = std::fopen(to.c_str(), "wb");
    copied = out && std::fwrite(read.bytes->data(), 1, read.bytes->size(), out) == read.bytes->size();
    if (out) copied = std::fclose(out) == 0 && copied;
    if (!copied) break;
  }
  if (copied) rows = rowsAt(uriOf(copy), SQLITE_OPEN_READWRITE);
  std::filesystem::remove_all(pattern, ec);
  if (!rows) *why = "its log cannot be read here, nor a copy of it";
  return rows;
}

}  // namespace

StoreFiles filesOf(const std::string& storeName) {
  const std::string db = storeName + ".sqlite";
  return {db, {db + "-wal", db + "-shm", db + "-journal"}};
}

std::string refusedFile(const Documents& docs, const StoreFiles& files) {
  std::vector<std::string> names{files.database};
  names.insert(names.end(), files.companions.begin(), files.companions.end());
  for (const std::string& name : names) {
    const std::string path = docs.path(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;  // not there
    if (S_ISLNK(st.st_mode)) return name + " is a symbolic link";
    if (S_ISDIR(st.st_mode)) return "a folder stands in the place of " + name;
    if (!S_ISREG(st.st_mode)) return name + " is not a regular file";
    // Asked, not opened: closing a descriptor of a database would drop the locks this process
    // holds on it through the library's own.
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0)
      return name + " cannot be read (" + std::strerror(errno) + ")";
  }
  return "";
}

bool anyThere(const Documents& docs, const StoreFiles& files) {
  if (docs.exists(files.database)) return true;
  for (const std::string& name : files.companions)
    if (docs.exists(name)) return true;
  return false;
}

bool setAside(Documents& docs, const StoreFiles& files, std::string* keptAs, std::string* why) {
  keptAs->clear();
  std::vector<std::string> names{files.database};
  names.insert(names.end(), files.companions.begin(), files.companions.end());
  for (const std::string& name : names) {
    if (!docs.exists(name)) continue;
    const std::string aside = docs.keepAside(name);
    if (aside.empty()) {
      *why = name + " cannot be set aside";
      return false;
    }
    if (name == files.database) *keptAs = docs.path(aside);
  }
  return true;
}

void Connection::close() {
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  upsert = nullptr;
  db = nullptr;
}

Opened openWritable(const std::string& path, Connection* c, std::string* why) {
  c->close();
  const int rc = sqlite3_open_v2(path.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  auto fail = [&](Opened how, std::string reason) {
    *why = std::move(reason);
    c->close();
    return how;
  };
  if (rc != SQLITE_OK) return fail(isDamage(rc) ? Opened::Damaged : Opened::Failed, errorOf(c->db));
  if (sqlite3_db_readonly(c->db, "main") == 1) return fail(Opened::ReadOnly, "the folder or file is read-only");
  sqlite3_busy_timeout(c->db, 200);
  switch (shapeOf(c->db)) {
    case Shape::Foreign: return fail(Opened::Foreign, "it holds tables of another shape");
    case Shape::Unwritable:
      *why = "its table is of a shape that refuses this store's writes";
      return Opened::Unwritable;  // left open: its rows can still be read
    default: break;
  }
  // WAL with a full sync makes every acknowledged commit durable, and the log is checkpointed on
  // our own schedule instead of inside whichever commit happens to cross the library's limit.
  const bool ok =
      exec(c->db, "PRAGMA journal_mode=WAL") && exec(c->db, "PRAGMA synchronous=FULL") &&
      exec(c->db, "PRAGMA wal_autocheckpoint=0") &&
      exec(c->db,
           "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, num REAL, str TEXT)") &&
      sqlite3_prepare_v3(c->db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &c->upsert, nullptr) == SQLITE_OK;
  if (!ok) {
    const int code = sqlite3_errcode(c->db);
    if (isDamage(code)) return fail(Opened::Damaged, errorOf(c->db));
    if ((code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_CANTOPEN)
      return fail(Opened::ReadOnly, "the folder or file is read-only");
    return fail(refusedByTheStore(code) ? Opened::Unwritable : Opened::Failed, errorOf(c->db));
  }
  // Start with a short log: whatever an earlier run left in it goes into the database.
  sqlite3_wal_checkpoint_v2(c->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return Opened::Writable;
}

bool readRows(sqlite3* db, Rows* rows, bool* damaged) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, num, str FROM kv", -1, &st, nullptr) != SQLITE_OK) {
    *damaged = isDamage(sqlite3_errcode(db));
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_int(st, 1)) {
      case kindNumber: (*rows)[key] = sqlite3_column_double(st, 2); break;
      case kindBool: (*rows)[key] = sqlite3_column_int(st, 2) != 0; break;
      case kindString: {
        const unsigned char* s = sqlite3_column_text(st, 3);
        (*rows)[key] = s ? std::string(reinterpret_cast<const char*>(s), static_cast<std::size_t>(sqlite3_column_bytes(st, 3)))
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

std::optional<Rows> readWithoutWriting(const Documents& docs, const StoreFiles& files, std::string* why) {
  const std::string path = docs.path(files.database);
  if (std::optional<Rows> rows = rowsAt(uriOf(path), SQLITE_OPEN_READONLY)) return rows;
  // The log holds the latest saves, and reading it in place needs its index beside it, which a
  // read-only folder cannot be given: the database alone would be an older game.
  struct stat st {};
  if (::lstat(docs.path(files.companions[0]).c_str(), &st) == 0 && st.st_size > 0)
    return rowsOfACopy(docs, files, why);
  if (std::optional<Rows> rows = rowsAt(uriOf(path, "?immutable=1"), SQLITE_OPEN_READONLY)) return rows;
  *why = "it cannot be read";
  return std::nullopt;
}

bool refusedByTheStore(int code) {
  switch (code & 0xff) {
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_SCHEMA:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
    case SQLITE_FORMAT:
    case SQLITE_AUTH: return true;
    default: return false;  // busy, locked, full, read-only, I/O, no memory: the moment's, not the store's
  }
}

}  // namespace lm::sqlite
