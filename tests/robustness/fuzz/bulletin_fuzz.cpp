// Fuzz target: a news bulletin body as the news host sends it.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/services/dwnews.h"
#include "platform/engine/text/code_points.h"
#include "fuzz_check.h"
#include "platform/engine/text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = lm::splitBulletinLines(body);

  std::size_t lfs = 0;
  for (char c : body) lfs += c == '\n';
  FUZZ_CHECK(lines.size() == lfs + 1);
  // Joined with LF, the lines give back the body with each CRLF as LF: nothing lost or added.
  std::string joined, expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i].find('\n') == std::string::npos);
    if (i) joined += '\n';
    joined += lines[i];
  }
  for (std::size_t i = 0; i < body.size(); ++i)
    if (!(body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n')) expected += body[i];
  FUZZ_CHECK(joined == expected);

  const std::optional<lm::Bulletin> b = lm::parseBulletin(body);
  FUZZ_CHECK(b.has_value() == (lines.size() >= 4));
  if (b) {
    FUZZ_CHECK(b->id == lm::validUtf8(lines[0]) && b->text == lm::validUtf8(lines[1]) &&
               b->url == lm::validUtf8(lines[2]) && b->buttontext == lm::validUtf8(lines[3]));
    // Made valid once, a line stays as it is.
    FUZZ_CHECK(lm::validUtf8(b->id) == b->id && lm::validUtf8(b->text) == b->text);
    FUZZ_CHECK(b->showbutton == (lines.size() >= 5 && lines[4] == "SHOWBUTTON"));
    // What the alert is given holds nothing that draws as a box or turns the text round, and stays
    // within its length.
    for (const std::string* line : {&b->text, &b->buttontext}) {
      const std::string shown = lm::shownBulletinText(*line, lm::maxBulletinTextCodePoints);
      FUZZ_CHECK(lm::validUtf8(shown) == shown);
      const std::vector<char32_t> cps = lm::decodeUtf8(shown);
      FUZZ_CHECK(cps.size() <= lm::maxBulletinTextCodePoints);
      for (char32_t c : cps) FUZZ_CHECK(!lm::isControlCharacter(c) && !lm::isInvisibleFormat(c));
      FUZZ_CHECK(shown.empty() || (shown.front() != ' ' && shown.back() != ' '));
    }
  }
  return 0;
}
