// Data root and documents folder resolution.
#include "app/paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace lm {

// Finds folders by trying candidates and reports filesystem failures as return values, through the
// error_code overloads. executableDir() gives the starting point for findDataRoot(), which leaves
// the choice to firstExistingDir(); defaultDataDir() merely composes a path, and makeDirectories()
// is the one that touches the disk to create it.
std::string executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "";
  return exe.parent_path().string();
}

std::string firstExistingDir(const std::vector<std::string>& candidates) {
  for (const std::string& dir : candidates) {
    std::error_code ec;
    if (!dir.empty() && fs::is_directory(dir, ec)) return dir;
  }
  return candidates.empty() ? std::string() : candidates.back();
}

std::string findDataRoot(const std::string& exeDir) {
  std::vector<std::string> candidates;
  if (!exeDir.empty()) {
    fs::path installed = fs::path(exeDir) / ".." / "share" / "lexi-maestro";
    // The ".." is folded in the text alone: /opt/game/bin gives /opt/game/share/lexi-maestro.
    candidates.push_back(installed.lexically_normal().string());
  }
  candidates.push_back(LM_SOURCE_DATA_DIR);
  candidates.push_back(LM_INSTALLED_DATA_DIR);
  return firstExistingDir(candidates);
}

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "lexi-maestro").string();
  if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / "lexi-maestro").string();
  return "";
}

bool makeDirectories(const std::string& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories returns false for a folder that was already there, so success is judged by
  // the error code and a second look.
  if (!ec && fs::is_directory(dir, ec)) return true;
  if (error) *error = "cannot create " + dir + (ec ? ": " + ec.message() : ": not a directory");
  return false;
}

}  // namespace lm
