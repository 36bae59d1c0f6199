// dlopen of the service modules, searched in a fixed list of folders (never LD_LIBRARY_PATH).
#include "app/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace lm {

namespace {

// Turns a module name into a symbol's address: folders() lists the places in order, and
// moduleSymbol() opens the first file that loads, then keeps its handle, or the failure, for the
// life of the process.
std::vector<std::string> folders() {
  std::vector<std::string> out;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    out.push_back(exe.parent_path().string());                            // a build tree
    out.push_back((exe.parent_path() / ".." / LM_MODULE_DIR_FROM_PREFIX).string());  // installed anywhere
  }
  out.push_back(LM_INSTALLED_MODULE_DIR);
  return out;
}

}  // namespace

void* moduleSymbol(const std::string& module, const char* symbol) {
  static std::mutex mutex;
  static std::map<std::string, void*> handles;  // nullptr: tried and failed
  // Held through dlopen as well, so a second thread asking for the same module waits and then
  // finds the finished entry.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = handles.find(module);
  if (it == handles.end()) {
    void* handle = nullptr;
    std::string tried;
    for (const std::string& dir : folders()) {
      std::string path = dir + "/" + module;
      // A folder without the file is passed over without a reason; tried is filled just by files
      // that were there and did not load.
      if (access(path.c_str(), R_OK) != 0) continue;
      handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle) break;
      tried = dlerror();
    }
    if (!handle)
      std::fprintf(stderr, "lexi-maestro: cannot load %s%s%s\n", module.c_str(), tried.empty() ? "" : ": ",
                   tried.c_str());
    it = handles.emplace(module, handle).first;
  }
  if (!it->second) return nullptr;
  return dlsym(it->second, symbol);
}

}  // namespace lm
