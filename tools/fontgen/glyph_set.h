// The 214 characters every descriptor carries, and how each is spelt in a descriptor's letter field.
#pragma once
#include <string>
#include <vector>

namespace fontgen {

// Ascending code points: printable ASCII, Latin-1 from 160, then the typographic extras
// (quotes, dashes, ellipsis, euro, ...) that clues and messages may use.
std::vector<char32_t> glyphSet();

// The character as UTF-8; "space" for 32.
std::string letterText(char32_t cp);

}  // namespace fontgen
