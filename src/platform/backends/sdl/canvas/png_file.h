// A surface written to a PNG file, with every failure to write reported: SDL_image writes through
// stdio and does not look at what its writes and the closing flush return, so a full disk left a
// file cut short that was reported as written.
#pragma once
#include <SDL.h>

#include <string>

namespace lm {

// Encodes in memory, then writes the whole file and has it reach the disk; on any failure the
// file is removed (no cut-short picture is left) and why says what went wrong.
bool writeSurfacePng(SDL_Surface* surface, const std::string& path, std::string* why);

}  // namespace lm
