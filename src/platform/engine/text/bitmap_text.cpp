// Bitmap texts: lines from "|", word wrap at spaces, glyph boxes placed by the charset's metrics.
//
// Widths are measured by pen advance: a line is as wide as the sum of its glyphs' advances, less
// the character spacing after its last glyph (so spacing sits between glyphs only, and a centred
// line stays centred). Glyph ink that reaches past its advance is not counted.
#include <algorithm>

#include "platform/engine/text/bitmap_text.h"

#include "platform/engine/log.h"
#include "platform/engine/text/utf8.h"

namespace lm {

namespace {

using Line = std::vector<char32_t>;

struct Metrics {
  const BmFont& font;
  double scale, charSpacing;

  // The glyph drawn for a character: its own, else "?" when the font has one, else none.
  const BmGlyph* glyphFor(char32_t c) const {
    auto it = font.glyphs.find(static_cast<int>(c));
    if (it != font.glyphs.end()) return &it->second;
    it = font.glyphs.find('?');
    return it != font.glyphs.end() ? &it->second : nullptr;
  }
  double spaceAdvance() const {
    auto it = font.glyphs.find(' ');
    return it != font.glyphs.end() ? it->second.xadvance : 0;
  }
  double advance(char32_t c) const {
    const BmGlyph* g = glyphFor(c);
    return (g ? g->xadvance : spaceAdvance()) * scale + charSpacing;
  }
  // The pen's extra move from one character to the next, from the font's kerning pairs.
  double kerning(char32_t first, char32_t second) const {
    return font.kerning(static_cast<int>(first), static_cast<int>(second)) * scale;
  }
  double width(const Line& line) const {
    if (line.empty()) return 0;
    double w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) w += advance(line[i]) + (i ? kerning(line[i - 1], line[i]) : 0);
    return w - charSpacing;
  }
};

// Greedy wrap of one paragraph at spaces; a word wider than the limit keeps a line to itself.
void wrapInto(const Line& para, const Metrics& m, double wrapWidth, std::vector<Line>& out) {
  std::vector<Line> words(1);
  for (char32_t c : para) {
    if (c == U' ') words.emplace_back();
    else words.back().push_back(c);
  }
  Line line = words[0];
  for (std::size_t i = 1; i < words.size(); ++i) {
    Line candidate = line;
    candidate.push_back(U' ');
    candidate.insert(candidate.end(), words[i].begin(), words[i].end());
    if (m.width(candidate) <= wrapWidth + 1e-9 || line.empty()) {
      line = std::move(candidate);
    } else {
      out.push_back(std::move(line));
      line = words[i];  // the space at the break is dropped
    }
  }
  out.push_back(std::move(line));
}

}  // namespace

TextObject::TextObject(const Charset& charset, TextOptions opts) : charset_(&charset), opts_(std::move(opts)) {
  x = opts_.x;
  y = opts_.y;
  layout();
}

void TextObject::setText(std::string text) {
  if (text == opts_.text) return;
  opts_.text = std::move(text);
  layout();
  markChanged();
}

void TextObject::moveTo(double nx, double ny) {
  x = opts_.x = nx;
  y = opts_.y = ny;
}

void TextObject::release() {
  removeSelf();
  glyphs_.clear();
  released_ = true;
  markChanged();
}

Rect TextObject::localBounds() const {
  double left = opts_.originX == HAlign::Left ? 0 : opts_.originX == HAlign::Centre ? -width_ / 2 : -width_;
  double top = opts_.originY == VAlign::Top ? 0 : -height_ / 2;
  return {left, top, left + width_, top + height_};
}

void TextObject::layout() {
  glyphs_.clear();
  const BmFont& font = *charset_->font;
  const double scale = charset_->scale;
  Metrics m{font, scale, opts_.charSpacing};

  std::vector<Line> lines;
  Line para;
  auto endParagraph = [&] {
    if (opts_.wrapWidth > 0) wrapInto(para, m, opts_.wrapWidth, lines);
    else lines.push_back(para);
    para.clear();
  };
  for (char32_t c : decodeUtf8(opts_.text)) {
    if (c == U'|') endParagraph();
    else para.push_back(c);
  }
  endParagraph();

  std::vector<double> widths;
  width_ = 0;
  for (const Line& l : lines) {
    widths.push_back(m.width(l));
    width_ = std::max(width_, widths.back());
  }
  const double lineStep = font.lineHeight * scale + opts_.lineSpacing;
  lines_ = lines.size();
  height_ = lines_ * lineStep - opts_.lineSpacing;  // no spacing after the last line

  const Rect block = localBounds();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double free = width_ - widths[i];
    double pen = block.left + (opts_.align == HAlign::Left ? 0 : opts_.align == HAlign::Centre ? free / 2 : free);
    double top = block.top + i * lineStep;
    for (std::size_t k = 0; k < lines[i].size(); ++k) {
      const char32_t c = lines[i][k];
      if (k) pen += m.kerning(lines[i][k - 1], c);
      const BmGlyph* g = m.glyphFor(c);
      if (g && g->width > 0 && g->height > 0) {
        double left = pen + g->xoffset * scale, gy = top + g->yoffset * scale;
        glyphs_.push_back({g->x, g->y, g->width, g->height,
                           Rect{left, gy, left + g->width * scale, gy + g->height * scale}, g->page});
      }
      pen += m.advance(c);
    }
  }
}

std::shared_ptr<TextObject> newText(const Charsets& charsets, Group* parent, const std::string& charset,
                                    TextOptions opts) {
  const Charset* cs = charsets.find(charset);
  if (!cs || !cs->font) {
    Log::warn("bitmap text: unknown charset ", charset);
    return nullptr;
  }
  auto text = std::make_shared<TextObject>(*cs, std::move(opts));
  if (parent) parent->insert(text);
  return text;
}

}  // namespace lm
