// Event lines: the same number always prints the same way, "event" leads, bad UTF-8 survives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/automation/json_lines_sink.h"

namespace lm {
namespace {

TEST(EventLine, NumbersPrintTheSameWayEverywhere) {
  struct Case {
    nlohmann::json value;
    const char* printed;
  };
  const Case cases[] = {
      {160.0, "160"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {106.66666666666667, "106.666667"},
      {159.99999999997, "160"},
      {42, "42"},
      {true, "true"},
      {nlohmann::json::array({1.0, 2.5, nlohmann::json{{"x", 3.0}}}), "[1,2.5,{\"x\":3}]"},
  };
  for (const Case& c : cases) {
    std::string line = eventLine({{"event", "t"}, {"v", c.value}});
    EXPECT_EQ(line, std::string("{\"event\":\"t\",\"v\":") + c.printed + "}") << c.value.dump();
  }
}

TEST(EventLine, EventMemberComesFirstThenKeyOrder) {
  EXPECT_EQ(eventLine({{"b", 1}, {"event", "state"}, {"a", 2}}), R"({"event":"state","a":2,"b":1})");
  // An event as the platform makes it prints the same way, whatever order its fields were given
  // in, nested objects included; whole numbers print as integers, others rounded as above.
  const Event event{"state",
                    {{"b", 1},
                     {"a", EventValue::object({{"y", true}, {"x", nullptr}, {"w", std::int64_t{-7}}})},
                     {"c", EventValue::list({2.5, "s", 160.0, std::vector<std::string>{"OK"}})},
                     {"d", EventValue::object()}}};
  EXPECT_EQ(eventLine(eventJson(event)),
            R"({"event":"state","a":{"w":-7,"x":null,"y":true},"b":1,"c":[2.5,"s",160,["OK"]],"d":{}})");
}

TEST(EventLine, InvalidUtf8IsReplacedNotThrown) {
  std::string line = eventLine({{"event", "t"}, {"text", std::string("a\xff" "b")}});
  EXPECT_EQ(line, "{\"event\":\"t\",\"text\":\"a\xEF\xBF\xBD" "b\"}");
}

}  // namespace
}  // namespace lm
