// UTF-8 to code points and back, strict: overlong forms, surrogates and stray bytes become U+FFFD.
#include "platform/engine/text/utf8.h"

namespace lm {

// Both loops step through the text by the length utf8At returns, which is at least 1 even for a
// bad byte, so they always end. utf8At reads its first byte unchecked, so i must be below the
// size. appendUtf8 goes the other way and does not check its code point.
Utf8Char utf8At(std::string_view s, std::size_t i) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  const unsigned char c = p[i];
  if (c < 0x80) return {c, 1, true};
  std::size_t len = 0;
  char32_t cp = 0, min = 0;
  if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F, min = 0x80;
  else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F, min = 0x800;
  else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07, min = 0x10000;
  // len is still 0 for a stray continuation byte or a lead of 0xF8 and up; the bound keeps the
  // loop inside s.
  bool ok = len > 0 && i + len <= n;
  for (std::size_t k = 1; ok && k < len; ++k) {
    if ((p[i + k] & 0xC0) != 0x80) ok = false;
    else cp = (cp << 6) | (p[i + k] & 0x3F);
  }
  // C0 80 gives cp 0, below min 0x80, so it is refused as overlong.
  if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
  if (!ok) return {0xFFFD, 1, false};
  return {cp, len, true};
}

std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    Utf8Char c = utf8At(s, i);
    out.push_back(c.codePoint);
    i += c.length;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string validUtf8(std::string_view s) {
  std::string out;
  // Only a first guess: a replaced byte grows to three.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    Utf8Char c = utf8At(s, i);
    // NUL decodes as valid, so it needs its own test.
    if (c.valid && c.codePoint != 0) out.append(s.substr(i, c.length));
    else appendUtf8(out, 0xFFFD);
    i += c.length;
  }
  return out;
}

}  // namespace lm
