// UTF-8, read strictly: one decoder for everything that takes text apart into characters.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

// The character that starts at byte i of s (i < s.size()). A byte that starts no well-formed
// sequence (a stray or cut-short byte, an overlong form, a surrogate, a value past U+10FFFF)
// reads as U+FFFD, one byte long, not valid: reading goes on at the next byte.
struct Utf8Char {
  char32_t codePoint;
  std::size_t length;
  bool valid;
};
Utf8Char utf8At(std::string_view s, std::size_t i);

// Splits UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view s);

// Appends c (a Unicode scalar value) as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// Bytes that are not UTF-8, and NUL, become U+FFFD; valid UTF-8 comes back as it was. A NUL
// would end the text wherever it is drawn or stored as C text, so it is replaced like any other
// byte that is no text.
std::string validUtf8(std::string_view s);

}  // namespace lm
