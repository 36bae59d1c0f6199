// Each change to the folder asks for one sync to IndexedDB.
#include "platform/backends/web/idb_documents.h"

#include <emscripten/emscripten.h>

namespace lm {

namespace {
// Passes changes on to the documents folder and, when one succeeds, asks the page to store the
// folder; both page hooks are optional, and without them nothing is synced or reported as syncing.
EM_JS(void, page_sync_documents, (), {
  if (Module.lexiSync) Module.lexiSync();
});
EM_JS(int, page_documents_syncing, (), {
  return Module.lexiSyncing && Module.lexiSyncing() ? 1 : 0;
});
}  // namespace

void IdbDocuments::sync() { page_sync_documents(); }
bool IdbDocuments::syncing() { return page_documents_syncing() != 0; }

bool IdbDocuments::writeAtomic(const std::string& name, const std::string& bytes) {
  if (!files_.writeAtomic(name, bytes)) return false;
  // Only a request: true means the folder has the bytes, not that IndexedDB does yet.
  sync();
  return true;
}

bool IdbDocuments::appendLine(const std::string& name, const std::string& line) {
  if (!files_.appendLine(name, line)) return false;
  sync();
  return true;
}

std::string IdbDocuments::keepAside(const std::string& name) {
  std::string aside = files_.keepAside(name);
  if (!aside.empty()) sync();
  return aside;
}

}  // namespace lm
