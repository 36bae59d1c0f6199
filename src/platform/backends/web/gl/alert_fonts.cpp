// stb_truetype's code lives in this translation unit.
#include "platform/backends/web/gl/alert_fonts.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/text/utf8.h"

namespace lm {

// Loads a regular and a bold face from the data directory, measures text with them and rasterises
// a line into an RGBA picture. Measuring and rendering walk the decoded code points with the same
// advances and kerning, and render sizes its picture from width, so the two must change together.
// A face that fails to load stays null: width then estimates and render returns an empty picture.
struct AlertFonts::Face {
  // The font info points into these bytes rather than copying them, so they must stay unchanged
  // for as long as it is used.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

std::unique_ptr<AlertFonts::Face> loadFace(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  auto face = std::make_unique<AlertFonts::Face>();
  face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that cannot be read leaves the bytes empty, which is tested first so that stb never
  // parses an empty buffer.
  if (face->bytes.empty() || !stbtt_InitFont(&face->info, face->bytes.data(), stbtt_GetFontOffsetForIndex(face->bytes.data(), 0))) {
    std::fprintf(stderr, "lexi-maestro: alert font unavailable: %s\n", path.c_str());
    return nullptr;
  }
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  return face;
}

}  // namespace

AlertFonts::AlertFonts(const std::string& dataRoot)
    : regular_(loadFace(dataRoot + "/alert-fonts/DejaVuSans.ttf")),
      bold_(loadFace(dataRoot + "/alert-fonts/DejaVuSans-Bold.ttf")) {}

AlertFonts::~AlertFonts() = default;

const AlertFonts::Face* AlertFonts::face(bool bold) const { return bold ? bold_.get() : regular_.get(); }

double AlertFonts::width(const std::string& text, bool bold, double px) const {
  const Face* f = face(bold);
  // Without a face each byte counts as 0.55 of the size: 10 bytes at 20 px give 110. Characters of
  // several UTF-8 bytes count several times.
  if (!f) return 0.55 * px * static_cast<double>(text.size());
  float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(px));
  std::vector<char32_t> cps = decodeUtf8(text);
  double w = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f->info, static_cast<int>(cps[i]), &advance, &bearing);
    w += advance * scale;
    if (i + 1 < cps.size())
      w += stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(cps[i]), static_cast<int>(cps[i + 1])) * scale;
  }
  return w;
}

double AlertFontsMeasurer::width(const std::string& text, double size) const {
  // Advances scale linearly with size, so one measure at 100 px serves any size: 250 there becomes
  // 35 at size 14.
  constexpr double kReferencePx = 100;
  return fonts_->width(text, false, kReferencePx) * size / kReferencePx;
}

TextPicture AlertFonts::render(const std::string& text, bool bold, int px) const {
  TextPicture pic;
  const Face* f = face(bold);
  if (!f || px <= 0 || text.empty()) return pic;
  float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(px));
  int baseline = static_cast<int>(std::ceil(f->ascent * scale));
  // The two extra pixels leave a margin of one on either side; the pen starts at x = 1 to match.
  pic.width = static_cast<int>(std::ceil(width(text, bold, px))) + 2;
  // stb gives the descent as a negative number below the baseline, hence the sign change.
  pic.height = baseline + static_cast<int>(std::ceil(-f->descent * scale)) + 1;
  std::vector<unsigned char> coverage(static_cast<std::size_t>(pic.width) * pic.height, 0);
  std::vector<char32_t> cps = decodeUtf8(text);
  double x = 1;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    int cp = static_cast<int>(cps[i]);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f->info, cp, &advance, &bearing);
    // The pen's fraction goes into the rasteriser and its whole part into the placement: at x =
    // 12.25 the glyph is drawn shifted by 0.25 and placed from column 12.
    auto shift = static_cast<float>(x - std::floor(x));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(&f->info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    int gw = x1 - x0, gh = y1 - y0;
    if (gw > 0 && gh > 0) {
      std::vector<unsigned char> glyph(static_cast<std::size_t>(gw) * gh);
      stbtt_MakeCodepointBitmapSubpixel(&f->info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, cp);
      int ox = static_cast<int>(std::floor(x)) + x0, oy = baseline + y0;
      for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
          int tx = ox + gx, ty = oy + gy;
          // A glyph's ink may reach past its advance or the face's ascent and descent; what falls
          // outside the picture is cut off.
          if (tx < 0 || ty < 0 || tx >= pic.width || ty >= pic.height) continue;
          unsigned char& dst = coverage[static_cast<std::size_t>(ty) * pic.width + tx];
          // Neighbouring glyph boxes can overlap, so coverage is added and capped: 200 over 100
          // gives 255, not a wrapped 44.
          dst = static_cast<unsigned char>(std::min(255, dst + glyph[static_cast<std::size_t>(gy) * gw + gx]));
        }
    }
    x += advance * scale;
    if (i + 1 < cps.size()) x += stbtt_GetCodepointKernAdvance(&f->info, cp, static_cast<int>(cps[i + 1])) * scale;
  }
  pic.rgba.resize(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    // Colour is white even where nothing is drawn, with coverage in alpha alone: the pixels are
    // not premultiplied.
    pic.rgba[i * 4] = pic.rgba[i * 4 + 1] = pic.rgba[i * 4 + 2] = 255;
    pic.rgba[i * 4 + 3] = coverage[i];
  }
  return pic;
}

}  // namespace lm
