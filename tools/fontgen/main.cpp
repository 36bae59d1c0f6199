// lm-fontgen: draws DejaVu Sans Bold into the four atlases the game ships and writes their
// descriptors. Usage: lm-fontgen <font.ttf> <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "descriptor.h"
#include "glyph_set.h"
#include "packer.h"
#include "png_write.h"
#include "raster.h"

namespace fontgen {
namespace {

constexpr int kMargin = 1;   // clear pixels round each glyph's ink inside its box
constexpr int kSpacing = 2;  // pixels between boxes

// Five rows whose places and metrics the game's layout was measured against; they are kept
// exactly and their glyphs are drawn inside those boxes.
struct FixedRow {
  int id, x, y, w, h, xoffset, yoffset, xadvance;
};

struct SizeSpec {
  std::string stem;  // "MongolianBaiti" or "MongolianBaitiLarge"
  int size, em, lineHeight, base, atlas;
  std::vector<FixedRow> fixed;
};

const std::vector<SizeSpec>& sizes() {
  // The em is smaller than the nominal size: DejaVu Sans Bold at these ems matches the advances
  // of the fixed rows, so texts keep the widths the screens were laid out for.
  static const std::vector<SizeSpec> s = {
      {"MongolianBaiti", 40, 31, 51, 34, 1024,
       {{32, 37, 300, 0, 0, 0, 42, 10},
        {33, 822, 146, 17, 40, 4, 23, 13},
        {37, 818, 55, 43, 41, 1, 23, 33},
        {40, 160, 2, 23, 49, 2, 27, 13},
        {45, 911, 270, 23, 15, 2, 27, 13}}},
      {"MongolianBaitiLarge", 160, 124, 171, 135, 2048,
       {{32, 833, 1152, 0, 0, 0, 136, 40},
        {33, 688, 599, 30, 123, 18, 76, 53},
        {37, 1645, 324, 134, 125, 6, 77, 133},
        {40, 463, 2, 56, 158, 7, 91, 53},
        {45, 298, 1152, 53, 24, 6, 94, 53}}},
  };
  return s;
}

struct Placed {
  GlyphRow row;
  Coverage ink;
  int inkX = 0, inkY = 0;  // where the ink goes inside the box
};

// Area-averaged resampling of a coverage bitmap to a new size.
Coverage resample(const Coverage& c, int w, int h) {
  Coverage out = c;
  out.width = w;
  out.height = h;
  out.alpha.assign(static_cast<std::size_t>(w) * h, 0);
  const double sx = static_cast<double>(c.width) / w, sy = static_cast<double>(c.height) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double sum = 0;
      const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
      for (int yy = static_cast<int>(y0); yy < c.height && yy < y1; ++yy)
        for (int xx = static_cast<int>(x0); xx < c.width && xx < x1; ++xx) {
          const double cover = (std::min<double>(xx + 1, x1) - std::max<double>(xx, x0)) *
                               (std::min<double>(yy + 1, y1) - std::max<double>(yy, y0));
          sum += cover * c.alpha[static_cast<std::size_t>(yy) * c.width + xx];
        }
      out.alpha[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(std::lround(sum / (sx * sy)));
    }
  return out;
}

// A fixed row's glyph, drawn inside its box. Where the box lies a little off the glyph's natural
// place the glyph moves into it; where it lies far off (the box begins well below the cap line),
// the glyph is made shorter, at least 70% of its height, so that it still stands near the
// baseline instead of hanging far below it. The exclamation mark is the exception: cut short it
// reads as a stub, so it keeps its whole height and stands as high as its box lets it, reaching
// below the baseline by what the box takes away above (its box is tall enough for that).
Placed drawFixed(const Rasteriser& r, const SizeSpec& s, const FixedRow& f) {
  Placed p;
  p.row = {f.id, f.x, f.y, f.w, f.h, f.xoffset, f.yoffset, f.xadvance};
  if (f.w == 0 || f.h == 0) return p;
  Coverage ink = r.draw(static_cast<char32_t>(f.id), s.em);
  const int natTop = s.base - ink.top, natBottom = natTop + ink.height;
  const int boxTop = f.yoffset + kMargin, boxBottom = f.yoffset + f.h - kMargin;
  const int roomW = f.w - 2 * kMargin, roomH = boxBottom - boxTop;
  const int shift = std::max(boxTop - natTop, natBottom - boxBottom);
  int w = std::min(ink.width, roomW), h = std::min(ink.height, roomH);
  if (shift > s.em * 12 / 100 && f.id != '!') {
    const int overlap = std::min(natBottom, boxBottom) - std::max(natTop, boxTop);
    const double v = std::max(0.7, static_cast<double>(overlap) / ink.height);
    h = std::min(roomH, static_cast<int>(std::lround(ink.height * v)));
    w = std::min(roomW, static_cast<int>(std::lround(ink.width * (1 + v) / 2)));
  }
  if (w != ink.width || h != ink.height) ink = resample(ink, w, h);
  const int top = std::clamp(natBottom - h, boxTop, boxBottom - h);  // natTop when the height is whole
  const int left = (f.xadvance - w) / 2;  // centred in the advance
  p.inkX = std::clamp(left - f.xoffset, kMargin, f.w - kMargin - w);
  p.inkY = top - f.yoffset;
  p.ink = std::move(ink);
  return p;
}

std::vector<Placed> layOut(const Rasteriser& r, const SizeSpec& s) {
  std::map<int, Placed> byId;
  Packer packer(s.atlas, s.atlas, kSpacing);
  const FixedRow* space = nullptr;
  for (const FixedRow& f : s.fixed) {
    if (f.id == 32) space = &f;
    if (f.w > 0) packer.reserve({f.x, f.y, f.w, f.h});
    byId[f.id] = drawFixed(r, s, f);
  }
  std::vector<Placed> free;
  for (char32_t cp : glyphSet()) {
    if (byId.count(static_cast<int>(cp))) continue;
    if (!r.hasGlyph(cp)) throw std::runtime_error("font lacks U+" + std::to_string(static_cast<unsigned>(cp)));
    Coverage c = r.draw(cp, s.em);
    Placed p;
    if (c.width == 0 || c.height == 0) {
      // Blank glyphs (the no-break space) take the space's row, advance included.
      p.row = {static_cast<int>(cp), space->x, space->y, 0, 0, space->xoffset, space->yoffset, space->xadvance};
      byId[p.row.id] = p;
      continue;
    }
    p.row = {static_cast<int>(cp), 0, 0, c.width + 2 * kMargin, c.height + 2 * kMargin, c.left - kMargin,
             s.base - c.top - kMargin, c.advance};
    p.inkX = p.inkY = kMargin;
    p.ink = std::move(c);
    free.push_back(std::move(p));
  }
  // Tallest first keeps the shelves tight.
  std::stable_sort(free.begin(), free.end(), [](const Placed& a, const Placed& b) {
    return a.row.height != b.row.height ? a.row.height > b.row.height : a.row.id < b.row.id;
  });
  for (Placed& p : free) {
    auto b = packer.place(p.row.width, p.row.height);
    if (!b) throw std::runtime_error(s.stem + ": atlas is full");
    p.row.x = b->x;
    p.row.y = b->y;
    byId[p.row.id] = std::move(p);
  }
  std::vector<Placed> out;
  for (auto& [id, p] : byId) out.push_back(std::move(p));
  return out;
}

std::vector<std::uint8_t> atlasPixels(const SizeSpec& s, const std::vector<Placed>& glyphs, std::uint8_t grey) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(s.atlas) * s.atlas * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = grey;
  for (const Placed& p : glyphs) {
    for (int y = 0; y < p.ink.height; ++y)
      for (int x = 0; x < p.ink.width; ++x) {
        const int ax = p.row.x + p.inkX + x, ay = p.row.y + p.inkY + y;
        rgba[(static_cast<std::size_t>(ay) * s.atlas + ax) * 4 + 3] =
            p.ink.alpha[static_cast<std::size_t>(y) * p.ink.width + x];
      }
  }
  return rgba;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return static_cast<bool>(f);
}

}  // namespace
}  // namespace fontgen

int main(int argc, char** argv) {
  using namespace fontgen;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <font.ttf> <output folder>\n", argv[0]);
    return 2;
  }
  try {
    Rasteriser r(argv[1]);
    const std::string dir = argv[2];
    for (const SizeSpec& s : sizes()) {
      const std::vector<Placed> glyphs = layOut(r, s);
      std::vector<GlyphRow> rows;
      for (const Placed& p : glyphs) rows.push_back(p.row);
      // Grey is light enough to read on the dark backgrounds (4.5:1 on the lightest of them);
      // white is for everything else.
      const struct {
        std::string suffix;
        std::uint8_t level;
      } colours[] = {{"", 0xA3}, {"White", 0xFF}};
      for (const auto& c : colours) {
        std::string stem = s.stem;
        stem.insert(std::string("MongolianBaiti").size(), c.suffix);
        Header h{r.familyAndStyle(), stem + ".png", s.size, s.lineHeight, s.base, s.atlas, s.atlas};
        if (!writeText(dir + "/" + stem + ".fnt", descriptorText(h, rows)) ||
            !writePng(dir + "/" + stem + ".png", s.atlas, s.atlas, atlasPixels(s, glyphs, c.level))) {
          std::fprintf(stderr, "cannot write %s in %s\n", stem.c_str(), dir.c_str());
          return 1;
        }
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lm-fontgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
