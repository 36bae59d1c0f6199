// Which high-resolution variant of an image file to draw for a given pixel density.
#pragma once
#include <string>

namespace lm {

// "@4x" at 4 or more pixels per content unit, "@2x" at 2 or more, else the plain file.
inline const char* imageSuffixFor(double pixelsPerUnit) {
  if (pixelsPerUnit >= 4) return "@4x";
  if (pixelsPerUnit >= 2) return "@2x";
  return "";
}

// "images/coin.png" with "@2x" -> "images/coin@2x.png" (the suffix goes before the extension).
inline std::string variantPath(const std::string& path, const char* suffix) {
  if (!*suffix) return path;
  auto dot = path.find_last_of('.');
  auto slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

}  // namespace lm
