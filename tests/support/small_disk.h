// A small tmpfs of the test's own for the game's documents folder (data()): filled to the last
// byte, emptied again, remounted read-only and back. Mounting needs root; check mounted().
#pragma once
#include <errno.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/support/temp_dir.h"

namespace lm::test {

class SmallDisk {
 public:
  // size as mount(8) takes it.
  explicit SmallDisk(std::string size = "size=4m") : size_(std::move(size)) {
    mounted_ = geteuid() == 0 && mount("tmpfs", dir().c_str(), "tmpfs", 0, size_.c_str()) == 0;
    if (mounted_) std::filesystem::create_directories(data());
  }
  ~SmallDisk() {
    if (mounted_) umount2(dir().c_str(), MNT_DETACH);  // the folder itself goes after
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& dir() const { return folder_.path; }
  std::string data() const { return dir() + "/data"; }

  // Writes a filler file until the file system refuses more; returns the bytes written.
  long fill() {
    std::ofstream f(dir() + "/filler", std::ios::binary | std::ios::app);
    const std::string block(4096, 'x');
    long written = 0;
    while (f.write(block.data(), static_cast<std::streamsize>(block.size())) && f.flush()) written += 4096;
    // A last run of single bytes, so not even a small write finds room.
    f.clear();
    while (f.put('x') && f.flush()) ++written;
    return written;
  }
  void unfill() {
    std::error_code ec;
    std::filesystem::remove(dir() + "/filler", ec);
  }

  // 0 when it worked, else the errno (EBUSY while a file on it is open for writing). Without a
  // mount the data folder's permissions are changed instead, which do not stop root (EPERM).
  int setReadOnly(bool readOnly) {
    if (mounted_) {
      if (mount("tmpfs", dir().c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), size_.c_str()) == 0) return 0;
      return errno;
    }
    if (geteuid() == 0) return EPERM;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(data(), readOnly ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all, ec);
    return ec.value();
  }

  long freeBytes() const {
    struct statvfs s {};
    if (statvfs(dir().c_str(), &s) != 0) return -1;
    return static_cast<long>(s.f_bavail * s.f_frsize);
  }

 private:
  TempDir folder_{"small-disk"};
  std::string size_;
  bool mounted_ = false;
};

}  // namespace lm::test
