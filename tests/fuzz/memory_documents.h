// Documents and a store library held in memory, so the save store's file back-end runs without
// touching the disk.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/storage.h"

namespace lm::fuzz {

// Keeps file contents in one map from name to bytes, so what a write or append stores is what the
// next read of that name returns. A file set aside stays in the same map under a new name, and the
// store library beside it opens to null, which leaves the documents as the only place to save.
class MemoryDocuments final : public Documents {
 public:
  std::map<std::string, std::string> files;
  int keptAside = 0;

  std::string path(const std::string& name) const override { return "/memory/" + name; }
  std::optional<std::string> read(const std::string& name) const override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool exists(const std::string& name) const override { return files.count(name) > 0; }
  bool writeAtomic(const std::string& name, const std::string& bytes) override {
    files[name] = bytes;
    return true;
  }
  bool appendLine(const std::string& name, const std::string& line) override {
    files[name] += line + "\n";
    return true;
  }
  // The counter rises only when the file exists, so a first call on "a" gives "a.damaged1" and a
  // later one "a.damaged2"; an absent name gives "".
  std::string keepAside(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return "";
    ++keptAside;
    std::string aside = name + ".damaged" + std::to_string(keptAside);
    // Inserting into a std::map leaves `it` valid, so the old entry can still be erased
    // afterwards.
    files[aside] = std::move(it->second);
    files.erase(it);
    return aside;
  }
};

class NoStoreLibrary final : public StoreLibrary {
 public:
  std::unique_ptr<KeyValueStore> open(const std::string&, std::string*) override { return nullptr; }
};

}  // namespace lm::fuzz
