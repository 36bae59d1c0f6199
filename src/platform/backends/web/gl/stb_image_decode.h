// Image files to RGBA pixels, through stb_image (PNG only: it is all the game ships).
#pragma once
#include <string>
#include <vector>

namespace lm {

struct DecodedImage {
  int width = 0, height = 0;
  bool opaque = false;  // every alpha is 255
  std::vector<unsigned char> pixels;  // RGBA, rows top to bottom
  bool ok() const { return width > 0 && height > 0; }
};

// Empty with a reason when the file cannot be read or is no PNG stb_image can decode.
DecodedImage decodeImageFile(const std::string& path, std::string* error);

}  // namespace lm
