// DwData: the store target's back-end, or the memory store until that can be opened.
#include "game/services/dwdata.h"


#include "platform/engine/log.h"
#include "platform/services/json_file_store.h"
#include "platform/services/memory_store.h"

namespace lm {

namespace {
constexpr const char* fileName = "userSettings.json";
constexpr const char* storeName = "userSettings";
}  // namespace

DwData::DwData(const StoreTarget& store, StoreLibrary& library, Documents& documents)
    : file_(store.storage == StoreTarget::Storage::File || forceFile), library_(library), documents_(documents) {
  std::string why;
  store_ = openBackEnd(&why);
  if (store_) return;
  inMemory_ = true;
  store_ = std::make_unique<MemoryStore>();
  Log::warn("dwdata: the saved game cannot be opened (", (why.empty() ? "no reason given" : why),
            "); playing from the defaults, will retry on every save");
}

std::unique_ptr<KeyValueStore> DwData::openBackEnd(std::string* why) {
  if (file_) return JsonFileStore::open(documents_, fileName);
  return library_.open(storeName, why);
}

bool DwData::save() {
  if (inMemory_) {
    std::unique_ptr<KeyValueStore> real = openBackEnd(nullptr);
    if (!real) return false;
    // What was played in memory is newer than anything the store may hold.
    for (const auto& [key, value] : store_->all()) real->set(key, value);
    store_ = std::move(real);
    inMemory_ = false;
    Log::warn("dwdata: the saved game opened at last; what was played meanwhile is kept");
  }
  return store_->save();
}

}  // namespace lm
