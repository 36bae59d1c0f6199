// A small tmpfs of the test's own for the game's documents folder: filled to the last byte,
// emptied again, remounted read-only and back.
#pragma once
#include <string>

namespace lm {

class PlayDisk {
 public:
  static constexpr const char* size = "size=4m";
  PlayDisk();  // mounts when root; check mounted()
  ~PlayDisk();
  PlayDisk(const PlayDisk&) = delete;
  PlayDisk& operator=(const PlayDisk&) = delete;

  bool mounted() const { return mounted_; }
  std::string data() const { return dir_ + "/data"; }

  // Writes a filler file until the file system refuses more; returns the bytes written.
  long fill();
  void unfill();
  // The remount's errno, 0 when it worked (EBUSY while a file on it is open for writing).
  int setReadOnly(bool readOnly);
  long freeBytes() const;

 private:
  std::string dir_;
  bool mounted_ = false;
};

}  // namespace lm
