// Reads the level tables from their tab-separated files; a file refused unread is kept with why.
#include "game/services/level_files.h"

#include "game/model/level_file.h"
#include "platform/services/outside_files.h"

namespace lm {

namespace {

std::string levelPath(const std::string& dir, int n) {
  const std::string name = std::string("level") + (n < 10 ? "0" : "") + std::to_string(n) + ".tsv";
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

Content loadContent(const std::string& dir, int levelCount) {
  Content content;
  for (int n = 1; n <= levelCount; ++n) {
    const std::string path = levelPath(dir, n);
    FileRead file = readRegularFile(path, maxLevelFileBytes);
    content.refused.emplace_back(file.bytes || file.missing ? "" : path + ": " + file.why);
    content.files.push_back(path);
    content.levels.emplace_back(file.bytes ? std::optional<LevelTable>(parseLevelFile(*file.bytes)) : std::nullopt);
  }
  return content;
}

}  // namespace lm
