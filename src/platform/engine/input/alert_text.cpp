// Wrapping an alert's message: greedy by words, long words broken by code point, lines capped.
#include "platform/engine/input/alert_text.h"

#include "platform/engine/text/code_points.h"
#include "platform/engine/text/utf8.h"

namespace lm {

namespace {

const char* const kEllipsis = "\u2026";

bool separates(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x2028 || c == 0x2029; }

// One paragraph's words, split at spaces (tabs, returns and the like count as one), with what
// cannot be drawn left out.
std::vector<std::string> wordsOf(const std::string& paragraph) {
  std::vector<std::string> words(1);
  for (char32_t c : decodeUtf8(paragraph)) {
    if (separates(c)) {
      if (!words.back().empty()) words.emplace_back();
    } else if (!isControlCharacter(c) && !isInvisibleFormat(c)) {
      appendUtf8(words.back(), c);
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// The length in bytes of the longest start of word, a whole code point at least, that fits.
std::size_t fittingPrefix(const std::string& word, double textWidth,
                          const std::function<double(const std::string&)>& width) {
  std::size_t fit = 0, at = 0;
  while (at < word.size()) {
    std::size_t next = at + 1;
    while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
    if (fit > 0 && width(word.substr(0, next)) > textWidth) break;
    fit = at = next;
  }
  return fit;
}

// Drops the last code point of a non-empty text.
void dropLastCodePoint(std::string& s) {
  std::size_t end = s.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  s.resize(end);
}

}  // namespace

std::vector<std::string> alertMessageLines(const std::string& message, double textWidth, std::size_t maxLines,
                                           const std::function<double(const std::string&)>& width) {
  std::vector<std::string> lines;
  bool cut = false;
  // Blank lines wait until a line with words follows, so blank lines at the end take no room.
  std::size_t blanks = 0;
  auto push = [&](std::string line) {
    for (; blanks > 0; --blanks) {
      if (lines.size() >= maxLines) break;
      lines.emplace_back();
    }
    if (lines.size() >= maxLines) {
      cut = true;
      return false;
    }
    lines.push_back(std::move(line));
    return true;
  };

  std::size_t start = 0;
  while (!cut && start <= message.size()) {
    std::size_t lf = message.find('\n', start);
    if (lf == std::string::npos) lf = message.size();
    const std::vector<std::string> words = wordsOf(message.substr(start, lf - start));
    start = lf + 1;
    if (words.empty()) {
      ++blanks;  // a blank line in the message is kept
      continue;
    }
    std::string line;
    for (std::string word : words) {
      std::string tryLine = line.empty() ? word : line + " " + word;
      if (width(tryLine) <= textWidth) {
        line = std::move(tryLine);
        continue;
      }
      if (!line.empty() && !push(std::move(line))) break;
      line.clear();
      // A word wider than a whole line is broken into pieces that each fill one.
      while (width(word) > textWidth) {
        const std::size_t n = fittingPrefix(word, textWidth, width);
        if (!push(word.substr(0, n))) break;
        word.erase(0, n);
      }
      if (cut) break;
      line = std::move(word);
    }
    if (!cut) push(std::move(line));
  }

  if (cut && !lines.empty()) {
    // Something was left out: the last line shown says so, and still fits.
    std::string& last = lines.back();
    while (!last.empty() && width(last + kEllipsis) > textWidth) dropLastCodePoint(last);
    last += kEllipsis;
  }
  return lines;
}

}  // namespace lm
