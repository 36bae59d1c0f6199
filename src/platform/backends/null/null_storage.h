// Storage with no disk: a documents folder held in memory (its writes can be made to fail, as on
// a full or read-only disk) and a store library that has no stores.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/storage.h"

namespace lm {

class NullDocuments final : public Documents {
 public:
  std::map<std::string, std::string> files;
  bool failWrites = false;
  int keptAside = 0;

  std::string path(const std::string& name) const override { return "/memory/" + name; }
  std::optional<std::string> read(const std::string& name) const override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool exists(const std::string& name) const override { return files.count(name) > 0; }
  bool writeAtomic(const std::string& name, const std::string& bytes) override {
    if (failWrites) return false;
    files[name] = bytes;
    return true;
  }
  bool appendLine(const std::string& name, const std::string& line) override {
    if (failWrites) return false;
    files[name] += line + "\n";
    return true;
  }
  std::string keepAside(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return "";
    ++keptAside;
    std::string aside = name + ".damaged-" + std::to_string(keptAside);
    files[aside] = std::move(it->second);
    files.erase(it);
    return aside;
  }
};

class NullStoreLibrary final : public StoreLibrary {
 public:
  std::unique_ptr<KeyValueStore> open(const std::string&, std::string* why) override {
    if (why) *why = "no store library";
    return nullptr;
  }
};

}  // namespace lm
