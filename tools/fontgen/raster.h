// Glyph coverage bitmaps drawn with FreeType.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

struct Coverage {
  int width = 0, height = 0;
  int left = 0;     // ink's left edge right of the pen
  int top = 0;      // ink's top edge above the baseline
  int advance = 0;  // pen advance in whole pixels
  std::vector<std::uint8_t> alpha;  // width * height, row-major
};

class Rasteriser {
 public:
  explicit Rasteriser(const std::string& fontPath);  // throws std::runtime_error
  ~Rasteriser();
  Rasteriser(const Rasteriser&) = delete;
  Rasteriser& operator=(const Rasteriser&) = delete;

  bool hasGlyph(char32_t cp) const;
  Coverage draw(char32_t cp, int emPixels) const;  // throws std::runtime_error
  std::string familyAndStyle() const;              // e.g. "DejaVu Sans Bold"

 private:
  void* library_ = nullptr;
  void* face_ = nullptr;
};

}  // namespace fontgen
