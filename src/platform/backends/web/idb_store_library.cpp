// Named stores as JSON files of the synced documents folder.
#include "platform/backends/web/idb_store_library.h"

#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/json_file_store.h"

namespace lm {

std::unique_ptr<KeyValueStore> IdbStoreLibrary::open(const std::string& name, std::string* why) {
  if (!FolderDocuments::isPlainName(name)) {
    if (why) *why = "not a plain store name";
    return nullptr;
  }
  return JsonFileStore::open(documents_, name + ".json");
}

}  // namespace lm
