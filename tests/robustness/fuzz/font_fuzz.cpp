// Fuzz target: a font descriptor, and when it is accepted, a text laid out with it. Input: the
// descriptor, then optionally a NUL, four layout bytes and the text.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/text/bmfont.h"
#include "platform/engine/text/utf8.h"

namespace {

bool finite(const lm::Rect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// `font` must be the descriptor the text was laid out with, since the glyph boxes are measured
// against its atlas size.
void checkLayout(const lm::TextObject& t, const lm::BmFont& font) {
  const std::vector<char32_t> points = lm::decodeUtf8(t.text());
  std::size_t bars = 0;
  for (char32_t c : points) bars += c == U'|';
  // Each bar forces a line break and wrapping can only add more, so two bars mean at least three
  // lines.
  FUZZ_CHECK(t.lineCount() >= bars + 1);
  FUZZ_CHECK(t.glyphs().size() <= points.size());
  FUZZ_CHECK(std::isfinite(t.blockWidth()) && std::isfinite(t.blockHeight()) && t.blockWidth() >= 0);
  FUZZ_CHECK(finite(t.localBounds()));
  for (const lm::TextObject::Glyph& g : t.glyphs()) {
    // Every box drawn must come from inside the atlas the descriptor declares.
    FUZZ_CHECK(g.sw > 0 && g.sh > 0 && g.sx >= 0 && g.sy >= 0);
    // Summed in 64 bits, so that two large coordinates cannot overflow and slip under the limit.
    FUZZ_CHECK(std::int64_t{g.sx} + g.sw <= font.scaleW && std::int64_t{g.sy} + g.sh <= font.scaleH);
    FUZZ_CHECK(finite(g.dst));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Without a NUL this is npos, and the substr below takes the whole input as the descriptor.
  const std::size_t nul = input.find('\0');
  const std::string_view descriptor = input.substr(0, nul);
  std::string error;
  std::optional<lm::BmFont> font = lm::parseBmFont(descriptor, &error);
  if (!font) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(font->charsCount >= 0 && font->lineHeight >= 0 && font->scaleW >= 0 && font->scaleH >= 0);
  for (const auto& [id, g] : font->glyphs) {
    FUZZ_CHECK(id == g.id && id >= 0 && id <= 0x10FFFF);
    FUZZ_CHECK(g.x >= 0 && g.y >= 0 && g.width >= 0 && g.height >= 0);
    FUZZ_CHECK(std::int64_t{g.x} + g.width <= font->scaleW && std::int64_t{g.y} + g.height <= font->scaleH);
  }

  std::string_view layout = nul == std::string_view::npos ? std::string_view{} : input.substr(nul + 1);
  // A byte past the end reads as 0, so a short input still yields a full set of options.
  auto byte = [&](std::size_t i) { return i < layout.size() ? static_cast<std::uint8_t>(layout[i]) : 0; };
  static constexpr double scales[] = {1, 0.5, 2, 0.35, 1e-3, 1000};
  static constexpr double wraps[] = {0, 1, 40, 300, 1e9, -5, 0.5, 1e-12};
  const std::uint8_t flags = byte(0);
  // One byte picks both scale and wrap width: 10 gives scales[4], 1e-3, and wraps[1], 1.
  lm::Charset charset{"fuzz", std::make_shared<const lm::BmFont>(*font), "", scales[flags % 6]};
  lm::TextOptions opts;
  opts.wrapWidth = wraps[(flags >> 3) % 8];
  // Read as signed quarters, -32 to 31.75, so spacing can be negative: 0xFC is -4, giving -1.
  opts.charSpacing = static_cast<std::int8_t>(byte(1)) / 4.0;
  opts.lineSpacing = static_cast<std::int8_t>(byte(2)) / 4.0;
  // The remainders keep each cast within the values meant for it; 22 gives 1 here, then 2 and 1
  // for the origins.
  opts.align = static_cast<lm::HAlign>(byte(3) % 3);
  opts.originX = static_cast<lm::HAlign>((byte(3) >> 2) % 3);
  opts.originY = static_cast<lm::VAlign>((byte(3) >> 4) % 2);
  // Exactly four layout bytes still get the built-in text, which has an empty line between its
  // bars and characters of two and four bytes.
  opts.text = layout.size() > 4 ? std::string(layout.substr(4)) : std::string("Ab c?|| d\xC3\xA9 \xF0\x9F\x98\x80 x");

  lm::TextObject text(charset, opts);
  checkLayout(text, *font);
  // The same object laid out again with half the text: no state from the first layout leaks.
  text.setText(opts.text.substr(0, opts.text.size() / 2));
  // The half is counted in bytes, so it may end inside a UTF-8 character, or be empty for a
  // one-byte text.
  checkLayout(text, *font);
  return 0;
}
