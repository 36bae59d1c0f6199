// The SQLite side of the persistence library's stores, below the library itself: the files one
// store is made of, what may stand under their names, setting them aside, and opening, shaping and
// reading a database as this store's. Only the SQLite store's own files include it.
#pragma once
#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/storage.h"

namespace lm::sqlite {

using Rows = std::map<std::string, Value>;

// The files of one store in the documents folder: the database, and the log, index and journal
// the library keeps beside it under the database's name.
struct StoreFiles {
  std::string database;                // "<name>.sqlite"
  std::vector<std::string> companions;  // "-wal", "-shm", "-journal" after it
};
StoreFiles filesOf(const std::string& storeName);

// Why the store's files cannot be used as they stand, or "": a name held by anything but a
// regular file (a link, whose target the library would write into; a FIFO; a folder), or a
// database or log the player may not read.
std::string refusedFile(const Documents& docs, const StoreFiles& files);

// Whether any file of the store is there.
bool anyThere(const Documents& docs, const StoreFiles& files);

// Sets every file of the store aside, the database first, so that nothing of it is replayed into
// or written over by a new one. The path the database was kept as ("" when there was none); false
// when something could not be moved, with why.
bool setAside(Documents& docs, const StoreFiles& files, std::string* keptAs, std::string* why);

// One open connection, with its prepared write.
struct Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  void close();
};

enum class Opened {
  Writable,    // ours (or new), and open for writing
  ReadOnly,    // the folder or the file is read-only for now
  Damaged,     // not a database, or broken pages
  Foreign,     // a database of another shape, whose rows are not this store's
  Unwritable,  // this store's table, in a shape that refuses its writes (no key, a trigger)
  Failed,      // could not be opened or made, for a reason outside the file (why says)
};

// Opens (or makes) the database for writing in WAL mode; on anything but Writable nothing is left
// open, except for Unwritable, whose connection stays open for its rows to be read.
Opened openWritable(const std::string& path, Connection* connection, std::string* why);

// Reads every row; false when they cannot be read, *damaged telling whether the pages are broken.
bool readRows(sqlite3* db, Rows* rows, bool* damaged);

// The rows of a store that can be read but not written now (a read-only folder): from the
// database in place, or from a private copy when its log is there but cannot be read in place.
std::optional<Rows> readWithoutWriting(const Documents& docs, const StoreFiles& files, std::string* why);

// Whether a failed write is the store's own doing (its shape refuses the write) rather than the
// folder's or the disk's for the moment (full, read-only, busy), which the next save may get past.
bool refusedByTheStore(int code);

}  // namespace lm::sqlite
