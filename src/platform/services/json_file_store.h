// A key-value store kept as one JSON object in a file of the documents folder: read once when
// it is opened, written whole and atomically on every save.
#pragma once
#include <memory>
#include <string>

#include "platform/services/memory_store.h"

namespace lm {

class JsonFileStore final : public MemoryStore {
 public:
  // A missing file, or one holding "null", opens empty. A file that is there but cannot be read
  // or decoded is set aside (<name>.damaged-<n>) and the store opens empty beside it.
  static std::unique_ptr<JsonFileStore> open(Documents& documents, std::string fileName);

  // The strings "true" and "false" read back as the booleans, as this back-end always has.
  std::optional<Value> get(const std::string& key) const override;
  std::vector<std::pair<std::string, Value>> all() const override;
  bool save() override;

 private:
  JsonFileStore(Documents& documents, std::string fileName, std::map<std::string, Value> map)
      : MemoryStore(std::move(map)), documents_(documents), fileName_(std::move(fileName)) {}

  Documents& documents_;
  std::string fileName_;
  bool saveFailed_ = false;  // a failed save is reported once, until one succeeds
};

}  // namespace lm
