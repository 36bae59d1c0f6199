// UTF-8 read strictly: well-formed characters decode, every malformed byte becomes U+FFFD.
#include "platform/engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lm {
namespace {

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string in;
    std::vector<char32_t> out;
  } cases[] = {
      {"ab", {U'a', U'b'}},
      {"\xC3\xA9", {0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xC3", {0xFFFD}},                    // cut short
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},        // overlong "/"
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"\x80x", {0xFFFD, U'x'}},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.in), c.out);

  // Made valid, the same bytes keep what was good and put one U+FFFD where each bad byte was; a
  // NUL is replaced too, since it would end the text wherever it is kept as C text.
  using namespace std::string_literals;
  const std::pair<std::string, std::string> valid[] = {
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"a\xC3", "a\xEF\xBF\xBD"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a\0b"s, "a\xEF\xBF\xBD" "b"},
  };
  for (const auto& [in, out] : valid) EXPECT_EQ(validUtf8(in), out);
}

}  // namespace
}  // namespace lm
