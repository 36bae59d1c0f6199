// The limits on files the game reads from outside its own saves (levels, images): what kind of
// file they may be and how large, checked before anything is read or decoded, so that a FIFO,
// a link to an endless device or a forged image header cannot hang start-up or exhaust memory.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace lm {

constexpr std::size_t maxLevelFileBytes = 1 << 20;  // 1 MiB: a level is some kilobytes
constexpr int maxImageSide = 4096;                  // pixels; the largest shipped image is 2048

struct FileRead {
  std::optional<std::string> bytes;  // the whole file, when it could be read within the limits
  std::string why;                   // otherwise: what was wrong with it, as one clause
  bool missing = false;              // nothing under the name at all
};

// The whole of a regular file of at most maxBytes. Never waits: a FIFO or device is refused
// without being read from.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// Why the image file must not be decoded, or nothing: it is not a regular file, it has no PNG
// header whose size can be read, or it claims more than maxImageSide pixels a side. Only the
// header is read.
std::optional<std::string> refuseImage(const std::string& path);

}  // namespace lm
