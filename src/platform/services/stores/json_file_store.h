// A key-value store kept as one JSON object in a file of the documents folder: read once when
// it is opened, written whole and atomically on every save.
#pragma once
#include <memory>
#include <string>

#include "platform/services/stores/memory_store.h"

namespace lm {

class JsonFileStore final : public MemoryStore {
 public:
  // A missing file, or one holding "null", opens empty. Anything else under the name that cannot
  // be read or decoded (a damaged file, one the player may not read, a link, a FIFO, a folder) is
  // set aside (<name>.damaged-<n>) and the store opens empty beside it; where it cannot be set
  // aside yet (a read-only folder), nothing is written in its place until it can be.
  static std::unique_ptr<JsonFileStore> open(Documents& documents, std::string fileName);

  // The strings "true" and "false" read back as the booleans, as this back-end always has.
  std::optional<Value> get(const std::string& key) const override;
  std::vector<std::pair<std::string, Value>> all() const override;
  bool save() override;
  // The file's own health, and saves the folder could not keep for good (a browser refusing them).
  StoreHealth health() const override;

 private:
  JsonFileStore(Documents& documents, std::string fileName, std::map<std::string, Value> map)
      : MemoryStore(std::move(map)), documents_(documents), fileName_(std::move(fileName)) {}
  // Sets aside what stands where the file goes; false while it cannot be.
  bool setAsideWhatStands();

  Documents& documents_;
  std::string fileName_;
  bool standsInTheWay_ = false;  // an unreadable file is still where the store is to be written
  StoreHealth health_;
};

}  // namespace lm
