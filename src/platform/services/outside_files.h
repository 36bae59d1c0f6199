// The one reader of every file the game reads, and its limits: what kind of file it may be and
// how large, per kind, checked before anything is read or decoded, so that a FIFO, a link to an
// endless device or a forged image header cannot hang the game or exhaust its memory.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace lm {

constexpr std::size_t maxLevelFileBytes = 1 << 20;       // 1 MiB: a level is some kilobytes
constexpr std::size_t maxDocumentBytes = 1 << 20;        // the game's own files in its data folder
                                                         // (the save, reminders, the window's place): some kilobytes
constexpr std::size_t maxSettingsFileBytes = 1 << 20;    // per-build settings: some hundred bytes
constexpr std::size_t maxFontDescriptorBytes = 1 << 20;  // a glyph descriptor: some tens of kilobytes
constexpr std::size_t maxScriptFileBytes = 16 << 20;     // a script given as a file
constexpr std::size_t maxScriptLineBytes = 64 << 10;     // one command of a script, from a file or a pipe
constexpr int maxImageSide = 4096;                       // pixels; the largest shipped image is 2048

// Whether a link may stand at the name: the data root and files named on the command line may be
// links, but a link planted where the game keeps its own files would have it read (and, through
// the stores, write) wherever it points.
enum class Links { Follow, Refuse };

struct FileRead {
  std::optional<std::string> bytes;  // the whole file, when it could be read within the limits
  std::string why;                   // otherwise: what was wrong with it, as one clause
  bool missing = false;              // nothing under the name at all
};

// The whole of a regular file of at most maxBytes. Never waits: a FIFO or device is refused
// without being read from, and so is a link when links are refused.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes, Links links = Links::Follow);

// Why the image file must not be decoded, or nothing: it is not a regular file, it has no PNG
// header whose size can be read, or it claims more than maxImageSide pixels a side. Only the
// header is read.
std::optional<std::string> refuseImage(const std::string& path);

}  // namespace lm
