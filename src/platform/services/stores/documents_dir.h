// The documents directory as a folder on disk: whole-file reads, atomic replacement, log lines,
// and setting a damaged file aside.
#pragma once
#include <string>

#include "platform/services/storage.h"

namespace lm {

class FolderDocuments final : public Documents {
 public:
  // Creates the folder when it is missing and, unless told not to, removes the temp files a
  // killed run left behind. Only the game that holds the folder may tidy it: another one's temp
  // files are still on their way to being renamed into place.
  enum class Tidy { StaleTemps, Nothing };
  explicit FolderDocuments(std::string folder, Tidy tidy = Tidy::StaleTemps);

  // "" for a name that is not a plain file name (empty, a '/', a '\\' or "..").
  std::string path(const std::string& name) const override;
  std::optional<std::string> read(const std::string& name) const override;
  bool exists(const std::string& name) const override;
  bool writeAtomic(const std::string& name, const std::string& bytes) override;
  bool appendLine(const std::string& name, const std::string& line) override;
  std::string keepAside(const std::string& name) override;

  const std::string& folder() const { return folder_; }
  static bool isPlainName(const std::string& name);

 private:
  void removeStaleTemps();
  std::string folder_;
};

}  // namespace lm
