// The per-build settings: which names and shapes a file may hold, how files merge over the
// built-in ones, and the shipped file itself.
#include "game/build_settings.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace lm {
namespace {

// Each case holds one JSON text and whether merge must take it. A value may be a plain string or
// an object of strings keyed by target, and the same content checks apply inside the object.
TEST(BuildSettings, MergeChecksNamesAndShapes) {
  struct Case {
    const char* json;
    bool ok;
  } cases[] = {
      {R"({"newsHost": "https://news.example.test"})", true},
      {R"({"analyticsKey": {"apple": "A", "google": "G"}})", true},
      {R"({"colour": "red"})", false},
      {R"({"analyticsKey": {"ios": "A"}})", false},
      {R"({"analyticsKey": {"apple": 12}})", false},
      {R"({"appStoreId": 123456789})", false},
      {R"(["newsHost"])", false},
      // Cut short at the NUL where it is fetched, though reported whole.
      {R"({"newsHost": "https://news.example.test\u0000.evil.test"})", false},
      {R"({"homePage": {"google": "https://a.example\u0000x"}})", false},
      {R"({"twitterHandle": "lexi\nmaestro"})", false},
      {R"({"facebookPageId": "12\u007f3"})", false},
      {R"({"newsTimeoutMs": "1500"})", true},
      {R"({"newsTimeoutMs": {"apple": "250"}})", true},
      {R"({"newsTimeoutMs": "0"})", false},
      {R"({"newsTimeoutMs": "-5"})", false},
      {R"({"newsTimeoutMs": "10 s"})", false},
      {R"({"newsTimeoutMs": {"apple": "9999999"}})", false},
  };
  for (const Case& c : cases) {
    // A fresh object for each case keeps an accepted value from reaching the next one.
    BuildSettings s;
    std::string error;
    EXPECT_EQ(s.merge(nlohmann::json::parse(c.json), &error), c.ok) << c.json;
    // The error text must be filled exactly when the file is refused.
    EXPECT_EQ(error.empty(), c.ok) << c.json;
  }
}

// Merging works by whole members: a later analyticsKey object replaces the earlier one instead of
// being combined with it target by target.
TEST(BuildSettings, FileMembersReplaceBuiltInOnesAndAbsentTargetsGiveNothing) {
  BuildSettings s;
  ASSERT_TRUE(s.merge({{"analyticsKey", {{"apple", "A1"}, {"google", "G1"}}}, {"homePage", "https://a.example"}}, nullptr));
  EXPECT_EQ(s.get("analyticsKey", "google"), "G1");
  EXPECT_EQ(s.get("analyticsKey", "nook"), std::nullopt);
  // A plain string answers for whatever target is asked, even "none" below, while an object
  // answers just for the targets it lists.
  EXPECT_EQ(s.get("homePage", "windows"), "https://a.example");
  // A bad file changes nothing, even its good members.
  EXPECT_FALSE(s.merge({{"homePage", "https://b.example"}, {"bogus", "x"}}, nullptr));
  EXPECT_EQ(s.get("homePage", "none"), "https://a.example");
  ASSERT_TRUE(s.merge({{"analyticsKey", {{"apple", "A2"}}}}, nullptr));
  EXPECT_EQ(s.get("analyticsKey", "apple"), "A2");
  // The second file gave only an apple key, so the G1 of the first file is gone.
  EXPECT_EQ(s.get("analyticsKey", "google"), std::nullopt);
}

TEST(BuildSettings, TheShippedFileIsCompleteAndWellFormed) {
  BuildSettings s;
  std::string error;
  ASSERT_TRUE(s.mergeFile(std::string(LM_SOURCE_DIR) + "/settings.json", &error)) << error;
  // A setting may leave some targets out, but it has to give a value for at least one of these
  // three.
  for (const std::string& name : BuildSettings::knownNames())
    EXPECT_TRUE(s.get(name, "apple") || s.get(name, "nook") || s.get(name, "windows")) << name;
  for (const char* store : {"apple", "amazon", "google"}) {
    // An absent key becomes an empty string, which then fails the length test. The character test
    // alone would pass it, since find_first_not_of finds nothing in an empty string.
    std::string key = s.get("analyticsKey", store).value_or("");
    EXPECT_EQ(key.size(), 20u) << store;
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos) << store;
  }
  for (const char* store : {"nook", "windows", "none"}) EXPECT_FALSE(s.get("analyticsKey", store)) << store;
  EXPECT_EQ(s.get("leaderboardCategory", "apple").value_or("").size(), 35u);
  EXPECT_EQ(s.get("newsHost", "none"), "https://news.dapplewick.example");
}

}  // namespace
}  // namespace lm
