// PNG files from surfaces: encoded into memory by SDL_image, written with checked system calls.
#include "platform/backends/sdl/canvas/png_file.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace lm {

namespace {

// An SDL_RWops that appends whatever is written to a byte vector.
SDL_RWops* memorySink(std::vector<unsigned char>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
    const auto* p = static_cast<const unsigned char*>(data);
    out->insert(out->end(), p, p + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

bool writeAll(int fd, const unsigned char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = ENOSPC;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

bool writeSurfacePng(SDL_Surface* surface, const std::string& path, std::string* why) {
  std::vector<unsigned char> bytes;
  SDL_RWops* rw = memorySink(bytes);
  if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0 || bytes.empty()) {
    if (why) *why = std::string("cannot encode the picture: ") + IMG_GetError();
    return false;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  // The data must be on the disk before it counts as written: a full disk may refuse it only at
  // the flush.
  bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fdatasync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(path.c_str());
    if (why) *why = std::strerror(error);
  }
  return ok;
}

}  // namespace lm
