// The program the crash test kills: it holds the data folder as the game does, applies the change
// sequence to the store, one save per change, and acknowledges each save on standard output once
// save has returned.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/services/dwdata.h"
#include "crash_state.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/folder_lock.h"
#include "platform/services/stores/sqlite_store.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "file") != 0 && std::strcmp(argv[1], "library") != 0)) {
    std::fprintf(stderr, "usage: crash_child file|library DIR\n");
    return 2;
  }
  lm::FolderLock lock(argv[2]);
  if (lock.state() != lm::FolderLock::State::Held) {
    std::fprintf(stderr, "crash_child: the folder is held by another\n");
    return 3;
  }
  lm::FolderDocuments docs(argv[2]);
  lm::SqliteStoreLibrary library(docs);
  lm::DwData data(lm::storeTarget(std::strcmp(argv[1], "file") == 0 ? "windows" : "none"), library, docs);
  std::int64_t n = 0;
  if (auto seq = data.get("seq"))
    if (const double* d = std::get_if<double>(&*seq)) n = static_cast<std::int64_t>(*d);
  for (int steps = 0; steps < 1000000; ++steps) {
    ++n;
    for (auto& [k, v] : lm::crash::change(n)) data.set(k, v);
    data.save();
    std::printf("%lld\n", static_cast<long long>(n));
    std::fflush(stdout);
  }
  return 0;
}
