// The 214 characters every descriptor carries, and how each is spelt in a descriptor's letter field.
#include "glyph_set.h"

#include <algorithm>

namespace fontgen {

std::vector<char32_t> glyphSet() {
  std::vector<char32_t> set;
  for (char32_t c = 32; c <= 126; ++c) set.push_back(c);
  for (char32_t c = 160; c <= 255; ++c) set.push_back(c);
  // The Windows-1252 extras that typed text tends to contain, less the rarely used
  // modifier letters, florin and double dagger, so the count comes to 214.
  const char32_t extras[] = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x2013,
                             0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020,
                             0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
  set.insert(set.end(), std::begin(extras), std::end(extras));
  std::sort(set.begin(), set.end());
  return set;
}

std::string letterText(char32_t cp) {
  if (cp == 32) return "space";
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace fontgen
