// Code point kinds for text from outside.
#include "platform/engine/text/code_points.h"

#include <cstddef>

namespace lm {

namespace {
struct Range {
  char32_t first, last;
};
template <std::size_t N>
bool inAny(char32_t c, const Range (&ranges)[N]) {
  for (const Range& r : ranges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}
}  // namespace

bool isControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isInvisibleFormat(char32_t c) {
  static const Range ranges[] = {
      {0x061C, 0x061C},    // Arabic letter mark
      {0x180E, 0x180E},    // Mongolian vowel separator
      {0x200B, 0x200F},    // zero-width space, non-joiner, joiner; left-to-right and right-to-left marks
      {0x2028, 0x202E},    // line and paragraph separators; embeddings, pop, overrides
      {0x2060, 0x206F},    // word joiner, invisible operators, isolates, deprecated format controls
      {0xFE00, 0xFE0F},    // variation selectors
      {0xFEFF, 0xFEFF},    // byte-order mark (zero-width no-break space)
      {0xFFF9, 0xFFFB},    // interlinear annotation marks
      {0xE0000, 0xE007F},  // tags
      {0xE0100, 0xE01EF},  // variation selectors supplement
  };
  return inAny(c, ranges);
}

bool isCombiningMark(char32_t c) {
  static const Range ranges[] = {
      {0x0300, 0x036F},  // combining diacritical marks
      {0x1AB0, 0x1AFF},  // their extension
      {0x1DC0, 0x1DFF},  // their supplement
      {0x20D0, 0x20FF},  // for symbols
      {0xFE20, 0xFE2F},  // half marks
  };
  return inAny(c, ranges);
}

}  // namespace lm
