// The persistence library's named stores in the page: each one a JSON file store in the documents
// folder that IndexedDB keeps (<name>.json), so every save is one file replaced whole and then one
// IndexedDB transaction. SQLite would need its own copy of the database in the page for the same.
#pragma once
#include "platform/services/storage.h"

namespace lm {

class IdbStoreLibrary final : public StoreLibrary {
 public:
  explicit IdbStoreLibrary(Documents& documents) : documents_(documents) {}
  std::unique_ptr<KeyValueStore> open(const std::string& name, std::string* why = nullptr) override;

 private:
  Documents& documents_;
};

}  // namespace lm
