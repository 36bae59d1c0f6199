// The faults' small disk.
#include "play_disk.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace lm {

// Mounts a size-limited tmpfs over a fresh temporary directory, which takes root, so that a full
// or read-only disk is real and confined to it. The constructor sets dir_ and mounted_, and the
// other methods act on the mount through dir_. The destructor unmounts first, since a mount point
// cannot be deleted.
PlayDisk::PlayDisk() {
  char tmpl[] = "/tmp/lm-faults-play-XXXXXX";
  if (!mkdtemp(tmpl)) return;
  dir_ = tmpl;
  mounted_ = geteuid() == 0 && mount("tmpfs", dir_.c_str(), "tmpfs", 0, size) == 0;
  if (mounted_) std::filesystem::create_directories(data());
}

PlayDisk::~PlayDisk() {
  // MNT_DETACH succeeds even while a file there is still open.
  if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

long PlayDisk::fill() {
  std::ofstream f(dir_ + "/filler", std::ios::binary | std::ios::app);
  const std::string block(4096, 'x');
  long written = 0;
  while (f.write(block.data(), static_cast<std::streamsize>(block.size())) && f.flush()) written += 4096;
  // A last run of single bytes, so not even a small write finds room.
  f.clear();
  while (f.put('x') && f.flush()) ++written;
  return written;
}

void PlayDisk::unfill() {
  std::error_code ec;
  std::filesystem::remove(dir_ + "/filler", ec);
}

int PlayDisk::setReadOnly(bool readOnly) {
  if (mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), size) == 0) return 0;
  return errno;
}

long PlayDisk::freeBytes() const {
  struct statvfs s {};
  if (statvfs(dir_.c_str(), &s) != 0) return -1;
  // f_bavail counts in units of f_frsize, not f_bsize.
  return static_cast<long>(s.f_bavail * s.f_frsize);
}

}  // namespace lm
