// Which high-resolution variant of an image file to draw for a given pixel density.
#pragma once
#include <string>
#include <utility>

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

// The file to draw for an image at pixelsPerUnit: the chosen variant if exists() says it is there,
// else @2x, else the plain file; "" when none is. Every backend picks files the same way.
template <typename Exists>
std::string resolveImageVariant(const std::string& path, double pixelsPerUnit, Exists&& exists) {
  std::string suffix = imageSuffixFor(pixelsPerUnit);
  if (suffix == "@4x") {
    if (auto p = variantPath(path, "@4x"); exists(p)) return p;
    suffix = "@2x";
  }
  if (suffix == "@2x") {
    if (auto p = variantPath(path, "@2x"); exists(p)) return p;
  }
  return exists(path) ? path : std::string();
}

}  // namespace lm
