// Outside files and image headers checked before they are read or decoded.
#include "platform/services/outside_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Only the header reader is used; the library's code stays private to this file. The game's
// images are PNG, as the browser build decodes them, so only a PNG header is taken.
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#if !defined(__clang__)  // GCC's own group; clang (the browser build's compiler) has none of that name
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace lm {

namespace {

// Opened without waiting (a FIFO would block until someone writes), then held to a regular file.
int openRegular(const std::string& path, struct stat* st, std::string* why, bool* missing,
                Links links = Links::Follow) {
  const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow);
  if (fd < 0) {
    *missing = errno == ENOENT;
    *why = errno == ELOOP && noFollow ? "a symbolic link stands in its place" : std::strerror(errno);
    return -1;
  }
  if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
    *why = "not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads up to want bytes, fewer only at the end of the file; *failed on a read error.
std::size_t readUpTo(int fd, char* into, std::size_t want, bool* failed) {
  std::size_t got = 0;
  while (got < want) {
    ssize_t n = ::read(fd, into + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) *failed = true;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, Links links) {
  FileRead out;
  struct stat st {};
  int fd = openRegular(path, &st, &out.why, &out.missing, links);
  if (fd < 0) return out;
  // The size is checked as stated and again as read: a file that grows meanwhile is no bigger.
  std::string bytes;
  bool failed = false;
  if (static_cast<std::uint64_t>(st.st_size) <= maxBytes) {
    char chunk[16 * 1024];
    while (bytes.size() <= maxBytes && !failed) {
      const std::size_t got = readUpTo(fd, chunk, sizeof chunk, &failed);
      bytes.append(chunk, got);
      if (got < sizeof chunk) break;
    }
  }
  const int readError = errno;
  ::close(fd);
  if (failed) {
    out.why = std::strerror(readError);
    return out;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes || bytes.size() > maxBytes) {
    out.why = "larger than " + std::to_string(maxBytes / 1024) + " KiB";
    return out;
  }
  out.bytes = std::move(bytes);
  return out;
}

std::optional<std::string> refuseImage(const std::string& path) {
  struct stat st {};
  std::string why;
  bool missing = false;
  int fd = openRegular(path, &st, &why, &missing);
  if (fd < 0) return why;
  // A PNG's size is in its first chunk.
  char head[4096];
  bool failed = false;
  const std::size_t got = readUpTo(fd, head, sizeof head, &failed);
  ::close(fd);
  int w = 0, h = 0, channels = 0;
  if (failed) return "it cannot be read";
  auto tooLarge = [](std::uint64_t width, std::uint64_t height) {
    return "too large: its header claims " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels, more than " + std::to_string(maxImageSide) + " a side";
  };
  // The size as the header itself states it (signature, then the IHDR chunk's width and height,
  // big-endian): the reader below refuses a header claiming more than a gigabyte of pixels as it
  // would a damaged one, and the reason would be lost.
  static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (got >= 24 && std::memcmp(head, signature, sizeof signature) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
    auto be32 = [&](std::size_t at) {
      std::uint64_t v = 0;
      for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(head[at + k]);
      return v;
    };
    const std::uint64_t width = be32(16), height = be32(20);
    if (width > maxImageSide || height > maxImageSide) return tooLarge(width, height);
  }
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(head), static_cast<int>(got), &w, &h, &channels))
    return "it has no PNG header giving a size it could be decoded at";
  if (w > maxImageSide || h > maxImageSide) return tooLarge(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h));
  return std::nullopt;
}

}  // namespace lm
