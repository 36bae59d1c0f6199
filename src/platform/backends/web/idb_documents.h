// The documents folder of the page: files in a folder in memory that the page stores in the site's
// IndexedDB (js/library_save_folder.js). Every change is written in the folder first (a whole file
// to a temp name, then renamed over, so the folder always holds the old file or the new one), then
// the folder is stored in IndexedDB in one transaction; a change asked for while one is on its way
// follows it. A page closed before a transaction has committed keeps what the one before stored,
// whole. A change the browser does not store (or does not answer for within a few seconds) is
// reported by keeping(), with why, until a later one is stored: the folder in memory keeps it all.
#pragma once
#include <string>

#include "platform/services/stores/documents_dir.h"
#include "platform/services/storage.h"

namespace lm {

// Why the page's last try at IndexedDB failed (the page's codes, library_save_folder.js).
enum class IdbTrouble {
  None = 0,
  Full = 1,      // the browser's storage for the site is full
  Refused = 2,   // the browser keeps nothing for the site: a private window, site data turned off
  Cleared = 3,   // the site's data was cleared while the page was open
  NoAnswer = 4,  // the browser did not answer within the bound
  Unread = 5,    // it holds a saved game the page could not read when it started
  Other = 6,
};

// What the player is told of each, in the game's words: why, and what they can do.
StoreHealth idbTroubleHealth(IdbTrouble trouble);

class IdbDocuments final : public Documents {
 public:
  // The folder must be the one the page filled from IndexedDB before main().
  explicit IdbDocuments(std::string folder) : files_(std::move(folder)) {}

  std::string path(const std::string& name) const override { return files_.path(name); }
  std::optional<std::string> read(const std::string& name) const override { return files_.read(name); }
  bool exists(const std::string& name) const override { return files_.exists(name); }
  bool writeAtomic(const std::string& name, const std::string& bytes) override;
  bool appendLine(const std::string& name, const std::string& line) override;
  std::string keepAside(const std::string& name) override;
  StoreHealth keeping() const override { return idbTroubleHealth(trouble()); }

  static void sync();         // asks the page to store the folder in IndexedDB
  static bool holding();      // a change is on its way there, and input should wait for it
  static IdbTrouble trouble();  // why the last try failed, or None

 private:
  FolderDocuments files_;
};

}  // namespace lm
