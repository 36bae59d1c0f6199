// DwData: the store target's back-end, or the memory store until that can be opened.
#include "game/services/dwdata.h"


#include "platform/engine/log.h"
#include "platform/services/stores/json_file_store.h"
#include "platform/services/stores/memory_store.h"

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
  whyInMemory_ = why.empty() ? "the saved game cannot be opened" : why;
  store_ = std::make_unique<MemoryStore>();
  Log::warn("dwdata: the saved game cannot be opened (", whyInMemory_, "); playing from the defaults, will retry on every save");
}

std::unique_ptr<KeyValueStore> DwData::openBackEnd(std::string* why) {
  if (file_) return JsonFileStore::open(documents_, fileName);
  return library_.open(storeName, why);
}

std::string DwData::setAsideBackEnd() {
  if (!file_) return library_.setAside(storeName);
  const std::string aside = documents_.keepAside(fileName);
  return aside.empty() ? "" : documents_.path(aside);
}

bool DwData::save() {
  if (inMemory_) {
    std::string why;
    std::unique_ptr<KeyValueStore> real = openBackEnd(&why);
    if (!real) {
      if (!why.empty()) whyInMemory_ = why;
      return false;
    }
    if (!real->all().empty()) {
      // It holds a game this run never read, and what was played in memory began from the
      // defaults: copied over it, every default would write over the real progress. It goes aside
      // first, and the game played is written in a new store in its place.
      real.reset();
      const std::string keptAs = setAsideBackEnd();
      if (keptAs.empty()) {
        whyInMemory_ = "the saved game that appeared meanwhile cannot be set aside";
        return false;
      }
      lateKeptAs_ = keptAs;
      Log::warn("dwdata: the saved game opened only now; it was never read, so it is kept as ", keptAs);
      real = openBackEnd(&why);
      if (!real) {
        if (!why.empty()) whyInMemory_ = why;
        return false;
      }
    }
    for (const auto& [key, value] : store_->all()) real->set(key, value);
    store_ = std::move(real);
    inMemory_ = false;
    Log::warn("dwdata: the saved game opened at last; what was played meanwhile is kept");
  }
  return store_->save();
}

StoreHealth DwData::health() const {
  if (inMemory_) {
    StoreHealth h;
    h.saving = false;
    h.playsAfresh = true;
    h.why = whyInMemory_;
    return h;
  }
  StoreHealth h = store_->health();
  if (h.keptAs.empty() && !lateKeptAs_.empty()) {
    h.keptAs = lateKeptAs_;
    h.playsAfresh = true;
  }
  return h;
}

std::optional<StoreHealth> DwData::untoldTrouble() {
  const StoreHealth h = health();
  const bool newKeptAs = !h.keptAs.empty() && h.keptAs != toldKeptAs_;
  const bool newNotSaving = !h.saving && !toldNotSaving_;
  if (!newKeptAs && !newNotSaving) return std::nullopt;
  toldKeptAs_ = h.keptAs;
  if (!h.saving) toldNotSaving_ = true;
  return h;
}

}  // namespace lm
