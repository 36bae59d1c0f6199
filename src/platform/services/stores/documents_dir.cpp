// FolderDocuments: the documents directory on a POSIX file system.
#include "platform/services/stores/documents_dir.h"
#include "platform/services/outside_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace lm {

namespace {

// Temp files are hidden and carry a marker no name of the game has, so the clean-up at start
// can tell them apart from everything else in the folder.
constexpr const char* tempMarker = ".lm-tmp-";

bool writeAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

FolderDocuments::FolderDocuments(std::string folder, Tidy tidy) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (tidy == Tidy::StaleTemps) removeStaleTemps();
}

bool FolderDocuments::isPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string FolderDocuments::path(const std::string& name) const {
  if (!isPlainName(name)) return "";
  return folder_ + "/" + name;
}

std::optional<std::string> FolderDocuments::read(const std::string& name) const {
  std::string p = path(name);
  if (p.empty()) return std::nullopt;
  // The game's own files are small regular files it wrote itself: anything else under the name
  // (a link, a FIFO, a device, a file grown past any save) reads as a file that cannot be read,
  // which the stores set aside rather than write over.
  return readRegularFile(p, maxDocumentBytes, Links::Refuse).bytes;
}

bool FolderDocuments::exists(const std::string& name) const {
  std::string p = path(name);
  struct stat st {};
  return !p.empty() && ::lstat(p.c_str(), &st) == 0;
}

bool FolderDocuments::writeAtomic(const std::string& name, const std::string& bytes) {
  std::string target = path(name);
  if (target.empty()) return false;
  std::string pattern = folder_ + "/." + name + tempMarker + "XXXXXX";
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  // Everything before the rename may fail and leave the old file untouched.
  if (ok) ok = ::rename(temp.data(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.data());
    return false;
  }
  // The rename is durable only once the folder itself is on disk.
  syncFolder(folder_);
  return true;
}

bool FolderDocuments::appendLine(const std::string& name, const std::string& line) {
  std::string p = path(name);
  if (p.empty()) return false;
  // Never through a link: one planted under a log's name would have the game append to whatever
  // it points at. The link itself goes (never what it points at) and the log starts anew in its
  // place. Non-blocking, so that a FIFO planted there fails rather than waits for a reader.
  constexpr int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(p.c_str(), flags, 0644);
  if (fd < 0 && errno == ELOOP && ::unlink(p.c_str()) == 0) fd = ::open(p.c_str(), flags | O_EXCL, 0644);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  bool ok = writeAll(fd, line + "\n");
  ok = (::close(fd) == 0) && ok;
  return ok;
}

std::string FolderDocuments::keepAside(const std::string& name) {
  std::string from = path(name);
  if (from.empty()) return "";
  for (int n = 1; n < 10000; ++n) {
    std::string aside = name + ".damaged-" + std::to_string(n);
    std::string to = folder_ + "/" + aside;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) continue;
    if (::rename(from.c_str(), to.c_str()) != 0) return "";
    syncFolder(folder_);
    return aside;
  }
  return "";
}

void FolderDocuments::removeStaleTemps() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string file = it->path().filename().string();
    if (file.size() > 1 && file[0] == '.' && file.find(tempMarker) != std::string::npos &&
        it->is_regular_file(ec)) {
      std::filesystem::remove(it->path(), ec);
    }
  }
}

}  // namespace lm
