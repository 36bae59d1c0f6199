// One running game per data folder: a lock on the folder itself, held for as long as this object
// lives. The kernel drops it when the process ends, however it ends, so a killed game never
// keeps the next one out; and being the folder's own, it needs no file that could be planted,
// and holds on a folder that is read-only.
#pragma once
#include <string>

namespace lm {

class FolderLock {
 public:
  enum class State {
    Held,         // this object holds the folder
    Busy,         // another running game holds it
    Unavailable,  // the folder cannot be locked here (no such folder, a file system without locks)
  };

  // Tries at once, never waits.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  const std::string& why() const { return why_; }  // for Unavailable: one clause

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string why_;
};

}  // namespace lm
