// One glyph descriptor in the BMFont text form the game reads.
#include "descriptor.h"

#include <sstream>

#include "glyph_set.h"

namespace fontgen {

std::string descriptorText(const Header& h, const std::vector<GlyphRow>& rows) {
  std::ostringstream out;
  // Every glyph box keeps a one-pixel clear border of its own; the padding and spacing written
  // here are the values the game's layout was tuned with.
  out << "info face=\"" << h.face << "\" file=\"" << h.file << "\" size=" << h.size
      << " bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 padding=10,10,10,10 spacing=2"
      << " charsCount=" << rows.size() << " kerningsCounts=0\n";
  out << "common lineHeight=" << h.lineHeight << " base=" << h.base << " scaleW=" << h.scaleW
      << " scaleH=" << h.scaleH << " pages=1 packed=0\n";
  // The standard page line as well, for BMFont readers that look for the atlas there.
  out << "page id=0 file=\"" << h.file << "\"\n";
  out << "chars count=" << rows.size() << "\n";
  for (const GlyphRow& r : rows) {
    out << "char id=" << r.id << " x=" << r.x << " y=" << r.y << " width=" << r.width << " height=" << r.height
        << " xoffset=" << r.xoffset << " yoffset=" << r.yoffset << " xadvance=" << r.xadvance
        << " page=0 chnl=0 letter=\"" << letterText(static_cast<char32_t>(r.id)) << "\"\n";
  }
  return out.str();
}

}  // namespace fontgen
