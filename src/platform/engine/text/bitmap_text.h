// Charsets (a descriptor at a scale, under a name) and bitmap texts drawn from their atlases.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/text/bmfont.h"
#include "platform/engine/scene/display.h"

namespace lm {

struct Charset {
  std::string name;
  std::shared_ptr<const BmFont> font;
  std::string atlasPath;  // page 0's, e.g. "fonts/MongolianBaitiWhiteLarge.png"
  double scale = 1;
  std::vector<std::string> atlasPaths{};  // every page's, by page id; empty: page 0's only
  const std::string& atlasFor(int page) const {
    return page >= 0 && static_cast<std::size_t>(page) < atlasPaths.size() ? atlasPaths[page] : atlasPath;
  }
};

class Charsets {
 public:
  // Reads "<fontDir>/<descriptor>.fnt"; false (and one line on stderr, and in *why) when it
  // cannot be used: unreadable, or refused by the parser.
  // Descriptors are parsed once and shared between charsets.
  bool registerCharset(const std::string& name, const std::string& descriptor, std::string* why = nullptr);
  void scaleCharset(const std::string& name, double factor);
  const Charset* find(const std::string& name) const;
  // Why a registered charset's atlas pages cannot be drawn from (one is no file), or nothing.
  std::optional<std::string> missingAtlas(const std::string& name) const;
  std::vector<std::string> names() const;  // in registration order
  std::string fontDir = "fonts";  // relative to the data folder the host resolves paths from
  std::string dataRoot = ".";     // where fontDir lives on disk

 private:
  std::map<std::string, Charset> charsets_;
  std::map<std::string, std::shared_ptr<const BmFont>> fonts_;
  std::vector<std::string> order_;
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre };

struct TextOptions {
  std::string text;           // UTF-8; "|" breaks the line, so "||" leaves an empty one
  double x = 0, y = 0;
  double charSpacing = 0;     // extra space after each glyph, content units
  double lineSpacing = 0;     // extra space between lines
  double wrapWidth = 0;       // 0: no wrapping; else lines break at spaces to fit
  HAlign originX = HAlign::Centre;  // which point of the block (x, y) names
  VAlign originY = VAlign::Centre;
  HAlign align = HAlign::Left;      // alignment of the lines within the block
};

class TextObject : public DisplayObject {
 public:
  TextObject(const Charset& charset, TextOptions opts);
  void setText(std::string text);  // lays the text out again
  void moveTo(double x, double y);
  void release();                  // removes it from the tree for good
  bool released() const { return released_; }

  const std::string& text() const { return opts_.text; }
  const std::string& charsetName() const { return charset_->name; }
  const Charset& charset() const { return *charset_; }
  const TextOptions& options() const { return opts_; }

  struct Glyph {
    int sx, sy, sw, sh;  // source box in the atlas, pixels
    Rect dst;            // where it is drawn, in the text's own units
    int page = 0;        // which atlas page the box is in
  };
  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  double blockWidth() const { return width_; }
  double blockHeight() const { return height_; }
  std::size_t lineCount() const { return lines_; }
  Rect localBounds() const override;  // the whole block

 private:
  void layout();
  const Charset* charset_;
  TextOptions opts_;
  std::vector<Glyph> glyphs_;
  double width_ = 0, height_ = 0;
  std::size_t lines_ = 0;
  bool released_ = false;
};

// Makes a text in the named charset and puts it into parent; nullptr (one line on stderr) when
// the charset is unknown.
std::shared_ptr<TextObject> newText(const Charsets& charsets, Group* parent, const std::string& charset,
                                    TextOptions opts);

}  // namespace lm
