// Script lines have a cap on their length: a line past it is an "error" event and the script
// goes on with the next line, holding no more than the cap meanwhile; ends of line and a last
// line without one read as before.
#include <gtest/gtest.h>

#include <sstream>

#include "engine_fixture.h"
#include "platform/automation/driver.h"
#include "platform/automation/headless_time.h"
#include "platform/automation/script_lines.h"
#include "platform/automation/script_runner.h"
#include "platform/services/outside_files.h"

namespace lm {
namespace {

TEST(ScriptLines, EachLineAsWrittenAndAnOverlongOneDropped) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::pair<std::string, bool>> lines;  // text, too long
  };
  const std::size_t cap = 8;
  const Case cases[] = {
      {"plain lines", "ab\ncd\n", {{"ab", false}, {"cd", false}}},
      {"carriage returns", "ab\r\ncd\r\n", {{"ab", false}, {"cd", false}}},
      {"no newline at the end", "ab\ncd", {{"ab", false}, {"cd", false}}},
      {"empty lines kept", "\n\nx\n", {{"", false}, {"", false}, {"x", false}}},
      {"exactly the cap", "12345678\n", {{"12345678", false}}},
      {"one past the cap, then a good line", "123456789\nok\n", {{"", true}, {"ok", false}}},
      {"an endless line without a newline", std::string(100000, 'x'), {{"", true}}},
      {"NULs are bytes like any other", std::string("a\0b\n", 4), {{std::string("a\0b", 3), false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.input);
    std::vector<std::pair<std::string, bool>> got;
    while (std::optional<ScriptLine> line = readScriptLine(in, cap)) {
      EXPECT_LE(line->text.capacity(), 64u) << "never more than the cap held";
      got.emplace_back(line->text, line->tooLong);
    }
    EXPECT_EQ(got, c.lines);
  }
}

class OverlongScriptLine : public EngineFixture {};

TEST_F(OverlongScriptLine, IsAnErrorEventAndTheScriptGoesOn) {
  std::vector<TouchEvent> got;
  control("play", 100, 200, 60, 40, &got);
  ScriptDriver driver(engine, sink, DriverHooks{});
  HeadlessTime time(engine, clock);
  std::istringstream in(R"({"cmd":"tap","target":"play"})" "\n" + std::string(maxScriptLineBytes + 1, ' ') + "\n" +
                        R"({"cmd":"tap","target":"play"})" "\n");
  runHeadlessScript(in, driver, time, [this] { engine.runDue(); });
  const auto errors = sink.of("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["message"], "line 2: longer than " + std::to_string(maxScriptLineBytes) + " bytes; skipped");
  EXPECT_EQ(got.size(), 4u) << "both taps, before and after the long line";
}

}  // namespace
}  // namespace lm
