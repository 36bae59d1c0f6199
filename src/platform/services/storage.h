// Persistent storage the game's key-value store stands on: the persistence library's named stores,
// and whole files in the documents directory, written atomically.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace lm {

// A stored value keeps its kind: a number, a boolean or a string.
using Value = std::variant<double, bool, std::string>;

// How a store stands, for the player to be told of trouble once. A store that could not be read
// or written is set aside (kept, renamed) before anything is written in its place; and saves may
// fail for a while (a full disk, a read-only folder, a browser that refuses the page's writes).
// Every back-end reports these the same way.
struct StoreHealth {
  std::string keptAs;       // the path a store that could not be used was set aside as, or ""
  bool playsAfresh = false;  // what that store held could not be read: play began from the defaults
  bool saving = true;        // whether saves reach the store now; false while they cannot
  std::string why;           // the last thing that went wrong, one clause, for the log and the player
  std::string remedy;        // what the player can do about it, one sentence for the player, or ""
  bool troubled() const { return !keptAs.empty() || !saving; }
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual void setIfNew(const std::string& key, const Value& value) = 0;
  virtual std::optional<Value> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, const Value& value) = 0;
  virtual void increment(const std::string& key, double amount) = 0;
  // Writes what changed; false when it could not (what is held stays, and the next save tries again).
  virtual bool save() = 0;
  virtual std::vector<std::pair<std::string, Value>> all() const = 0;  // sorted by key
  virtual StoreHealth health() const { return {}; }
};

class StoreLibrary {
 public:
  virtual ~StoreLibrary() = default;
  // Opens or creates the named store; nullptr when it cannot be had, with the reason in *why.
  virtual std::unique_ptr<KeyValueStore> open(const std::string& name, std::string* why = nullptr) = 0;
  // Sets the named store aside, closed, under a new name beside it: the path it was kept as, or
  // "" when it cannot be (and then nothing may be written in its place).
  virtual std::string setAside(const std::string& name) {
    (void)name;
    return "";
  }
};

class Documents {
 public:
  virtual ~Documents() = default;
  virtual std::string path(const std::string& name) const = 0;
  virtual std::optional<std::string> read(const std::string& name) const = 0;  // nullopt: cannot open
  // Whether something stands under the name, readable or not: a file that cannot be read is not
  // the same as no file.
  virtual bool exists(const std::string& name) const = 0;
  // Temp file in the same folder, flush, fsync, rename over, fsync the folder. False on failure,
  // leaving the old file as it was.
  virtual bool writeAtomic(const std::string& name, const std::string& bytes) = 0;
  // Appends one line (logs); false on failure.
  virtual bool appendLine(const std::string& name, const std::string& line) = 0;
  // Renames a damaged file aside under a new name beside it; returns the new name or "".
  virtual std::string keepAside(const std::string& name) = 0;
  // For a folder whose changes reach lasting storage only later (a page's folder, stored in the
  // browser after each change): saving false, with why, while the last change could not be
  // stored there. A folder on a disk keeps what it wrote and always reports all is well.
  virtual StoreHealth keeping() const { return {}; }
};

}  // namespace lm
