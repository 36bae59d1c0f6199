// The start-up content check: the first violation as the message that stops start-up.
#include "game/model/content.h"

#include <cstdio>

#include "platform/engine/text/code_points.h"
#include "platform/engine/text/utf8.h"

namespace lm {

namespace {

bool isUtf8(const std::string& s) {
  std::string again;
  for (char32_t c : decodeUtf8(s)) appendUtf8(again, c);
  return again == s;  // bytes that are no UTF-8 come back as U+FFFD, and differ
}

// "U+0057 "W"", the quoted character left out where it would not show.
std::string named(char32_t c, bool showable) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string out = code;
  if (showable) {
    out += " \"";
    appendUtf8(out, c);
    out += '"';
  }
  return out;
}

bool isUpperCase(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x152 || c == 0x160 ||
         c == 0x178 || c == 0x17D || (c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F);
}

// The letters a tile can show: a to z, the lower-case letters of Latin-1 (the tile fonts have them
// and their capitals), œ, š and ž, and the space of a two-word answer.
bool isTileLetter(char32_t c) {
  return c == ' ' || (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || c == 0x153 ||
         c == 0x161 || c == 0x17E;
}

// What keeps text of this kind from being shown, or "".
std::string textFault(const std::string& text, bool tiles) {
  if (!isUtf8(text)) return "bytes that are not UTF-8";
  for (char32_t c : decodeUtf8(text)) {
    if (isControlCharacter(c)) return "a control character, " + named(c, false);
    if (isInvisibleFormat(c)) return "an invisible character, " + named(c, false);
    if (!tiles) continue;
    if (isCombiningMark(c)) return "a combining mark standing alone, " + named(c, false);
    if (isUpperCase(c)) return "an upper-case letter, " + named(c, true);
    if (!isTileLetter(c)) return "a character no tile can show, " + named(c, true);
  }
  return "";
}

}  // namespace

std::optional<std::string> validateContent(const Content& content, int totalLevels) {
  constexpr int puzzlesPerLevel = 40;
  constexpr std::size_t maxAnswerBytes = 11;
  for (int n = 1; n <= totalLevels; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (i < content.refused.size() && !content.refused[i].empty())
      return "Level " + std::to_string(n) + " cannot be read (" + content.refused[i] + ").";
    if (i >= content.levels.size() || !content.levels[i])
      return "Level " + std::to_string(n) + " does not exist!";
    const LevelTable& table = *content.levels[i];
    const std::string file = i < content.files.size() ? content.files[i] : "";
    for (int p = 1; p <= puzzlesPerLevel; ++p) {
      const std::string where = "Level " + std::to_string(n) + ", puzzle " + std::to_string(p);
      const std::size_t j = static_cast<std::size_t>(p - 1);
      if (j >= table.size() || !table[j].answer || !table[j].clue) return where + " is missing something.";
      // Bytes, not characters: the limit is the one the content's UTF-8 text is held to.
      if (table[j].answer->size() > maxAnswerBytes) return where + " answer > 11 letters.";
      // Each character of the answer becomes a tile; the clue is drawn as it is.
      const std::string line = "line " + std::to_string(table[j].line > 0 ? table[j].line : p);
      const std::string at = " (" + (file.empty() ? line : file + ", " + line) + ").";
      if (std::string why = textFault(*table[j].answer, true); !why.empty()) return where + " answer has " + why + at;
      if (std::string why = textFault(*table[j].clue, false); !why.empty()) return where + " clue has " + why + at;
    }
  }
  return std::nullopt;
}

}  // namespace lm
