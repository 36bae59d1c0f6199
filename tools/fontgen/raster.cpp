// Glyph coverage bitmaps drawn with FreeType.
#include "raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace fontgen {

namespace {
// The header keeps both handles as void* so that its users need no FreeType headers; these casts
// restore the types.
FT_Library lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face face(void* p) { return static_cast<FT_Face>(p); }
}  // namespace

Rasteriser::Rasteriser(const std::string& fontPath) {
  FT_Library l = nullptr;
  if (FT_Init_FreeType(&l)) throw std::runtime_error("FreeType would not start");
  library_ = l;
  FT_Face f = nullptr;
  if (FT_New_Face(l, fontPath.c_str(), 0, &f)) {
    // A constructor that throws never reaches the destructor, so the library is released here.
    FT_Done_FreeType(l);
    throw std::runtime_error("cannot open font " + fontPath);
  }
  face_ = f;
}

Rasteriser::~Rasteriser() {
  // The face goes first, since closing the library would destroy it too.
  FT_Done_Face(face(face_));
  FT_Done_FreeType(lib(library_));
}

// Index 0 is the font's missing-glyph shape, which draw() would render without an error.
bool Rasteriser::hasGlyph(char32_t cp) const { return FT_Get_Char_Index(face(face_), cp) != 0; }

std::string Rasteriser::familyAndStyle() const {
  FT_Face f = face(face_);
  std::string name = f->family_name ? f->family_name : "";
  if (f->style_name && std::string(f->style_name) != "Regular") name += std::string(" ") + f->style_name;
  return name;
}

Coverage Rasteriser::draw(char32_t cp, int emPixels) const {
  FT_Face f = face(face_);
  if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(emPixels))) throw std::runtime_error("bad pixel size");
  if (FT_Load_Char(f, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
    throw std::runtime_error("cannot draw U+" + std::to_string(static_cast<unsigned>(cp)));
  // The slot belongs to the face and the next load overwrites it, hence the copy.
  const FT_GlyphSlot g = f->glyph;
  Coverage c;
  c.width = static_cast<int>(g->bitmap.width);
  c.height = static_cast<int>(g->bitmap.rows);
  c.left = g->bitmap_left;
  c.top = g->bitmap_top;
  // Advances are in 1/64 pixel; adding 32 rounds to nearest, so 680 (10.6 pixels) gives 712 >> 6 =
  // 11.
  c.advance = static_cast<int>((g->advance.x + 32) >> 6);
  c.alpha.resize(static_cast<std::size_t>(c.width) * c.height);
  // Source rows lie pitch bytes apart, which can exceed the width; the copy is packed tight.
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      c.alpha[static_cast<std::size_t>(y) * c.width + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
  return c;
}

}  // namespace fontgen
