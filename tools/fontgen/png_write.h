// Writes 8-bit RGBA PNG files with no time stamp, so equal pixels give equal bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace fontgen
