// The documents folder of the page: files in a folder that emscripten's IDBFS mirrors into
// IndexedDB. Every change is written in the folder first (a whole file to a temp name, then
// renamed over, so the folder always holds the old file or the new one), then the folder is
// synced to IndexedDB in one transaction; a sync asked for while one runs follows it. A page
// closed before a sync has committed keeps what the previous sync stored, whole.
#pragma once
#include <string>

#include "platform/services/stores/documents_dir.h"
#include "platform/services/storage.h"

namespace lm {

class IdbDocuments final : public Documents {
 public:
  // The folder must be the IDBFS mount that the page filled from IndexedDB before main().
  explicit IdbDocuments(std::string folder) : files_(std::move(folder)) {}

  std::string path(const std::string& name) const override { return files_.path(name); }
  std::optional<std::string> read(const std::string& name) const override { return files_.read(name); }
  bool exists(const std::string& name) const override { return files_.exists(name); }
  bool writeAtomic(const std::string& name, const std::string& bytes) override;
  bool appendLine(const std::string& name, const std::string& line) override;
  std::string keepAside(const std::string& name) override;

  static void sync();     // asks the page to store the folder in IndexedDB
  static bool syncing();  // whether a change is still on its way there

 private:
  FolderDocuments files_;
};

}  // namespace lm
