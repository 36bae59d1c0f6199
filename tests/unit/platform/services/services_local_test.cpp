// The local service layers: the events they report, what they keep on disk, and the per-build
// settings' checks.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/build_settings.h"
#include "platform/services/documents_dir.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_leaderboard.h"
#include "platform/services/local_notifications.h"
#include "tests/support/kept_events.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

using test::TempDir;

class LocalTest : public ::testing::Test {
 protected:
  TempDir dir;
  FolderDocuments docs{dir.path};
  KeptEvents sink;
};

TEST_F(LocalTest, PendingNotificationsOutliveTheRunThatScheduledThem) {
  {
    LocalNotifications n(sink, docs);
    n.schedule(259200, "Complete 30 more puzzles to unlock the next level!", "sounds/right.wav");
    n.schedule(604800, "Complete 30 more puzzles to unlock the next level!", "sounds/right.wav");
    EXPECT_EQ(n.pendingCount(), 2u);
  }
  nlohmann::json want = {{"event", "notification"}, {"action", "schedule"}, {"delay", 259200},
                         {"text", "Complete 30 more puzzles to unlock the next level!"}, {"sound", "sounds/right.wav"}};
  EXPECT_EQ(sink.events.at(0), want);
  EXPECT_EQ(sink.events.at(0).dump().find("259200.0"), std::string::npos);  // whole seconds print as integers
  LocalNotifications later(sink, docs);
  EXPECT_EQ(later.pendingCount(), 2u);
  later.cancelAll();
  EXPECT_EQ(later.pendingCount(), 0u);
  EXPECT_EQ(sink.events.back(), (nlohmann::json{{"event", "notification"}, {"action", "cancelAll"}}));
  EXPECT_EQ(LocalNotifications(sink, docs).pendingCount(), 0u);
}

TEST_F(LocalTest, LeaderboardReportsEachCallAndLogsSubmissions) {
  LocalLeaderboard board(sink, docs);
  board.init("gamecenter");
  board.submit(1234, "com.dapplewick.leximaestro.topscore");
  board.show();
  ASSERT_EQ(sink.events.size(), 3u);
  EXPECT_EQ(sink.events[0], (nlohmann::json{{"event", "leaderboard"}, {"action", "init"}, {"provider", "gamecenter"}}));
  EXPECT_EQ(sink.events[1]["score"], 1234);
  EXPECT_EQ(sink.events[1]["category"], "com.dapplewick.leximaestro.topscore");
  EXPECT_EQ(sink.events[2], (nlohmann::json{{"event", "leaderboard"}, {"action", "show"}}));
  EXPECT_EQ(nlohmann::json::parse(docs.read("leaderboard.jsonl").value())["score"], 1234);
}

TEST_F(LocalTest, AnalyticsKeepsEventsBeforeAndAfterStartButNeverTheKey) {
  LocalAnalytics analytics(sink, docs);
  analytics.log("reorder", nullptr);
  analytics.start("KEY0123456789ABCDEFG");
  AnalyticsParams p{{"hintsUsed", 2}, {"totalTimeSeconds", 9}};
  analytics.log("puzzleCompleted", &p);
  ASSERT_EQ(sink.events.size(), 3u);
  EXPECT_EQ(sink.events[0], (nlohmann::json{{"event", "analytics"}, {"name", "reorder"}, {"params", nlohmann::json::object()}}));
  EXPECT_EQ(sink.events[1], (nlohmann::json{{"event", "analytics-init"}, {"key", "KEY0123456789ABCDEFG"}}));
  EXPECT_EQ(sink.events[2]["params"], (nlohmann::json{{"hintsUsed", 2}, {"totalTimeSeconds", 9}}));
  std::string log = docs.read("analytics.jsonl").value();
  EXPECT_EQ(log.find("KEY0123456789ABCDEFG"), std::string::npos);
  std::istringstream lines(log);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(nlohmann::json::parse(first)["started"], false);
  EXPECT_EQ(nlohmann::json::parse(second)["started"], true);
}

// A log planted as a link to another file: the game writes its own log in the folder and leaves
// the file the link pointed at as it was.
TEST_F(LocalTest, LogsNeverFollowALinkPlantedUnderTheirName) {
  struct Log {
    const char* name;
    std::function<void()> write;
  };
  LocalAnalytics analytics(sink, docs);
  LocalLeaderboard board(sink, docs);
  const Log logs[] = {
      {"analytics.jsonl", [&] { analytics.log("reorder", nullptr); }},
      {"leaderboard.jsonl", [&] { board.submit(77, "topscore"); }},
  };
  TempDir elsewhere;
  for (const Log& log : logs) {
    SCOPED_TRACE(log.name);
    const std::string victim = elsewhere.path + "/" + log.name + ".victim";
    std::ofstream(victim) << "precious\n";
    const std::string link = dir.path + "/" + log.name;
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    log.write();
    log.write();
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious\n");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    const std::string written = docs.read(log.name).value_or("");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << written;
  }
}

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
    BuildSettings s;
    std::string error;
    EXPECT_EQ(s.merge(nlohmann::json::parse(c.json), &error), c.ok) << c.json;
    EXPECT_EQ(error.empty(), c.ok) << c.json;
  }
}

TEST(BuildSettings, FileMembersReplaceBuiltInOnesAndAbsentTargetsGiveNothing) {
  BuildSettings s;
  ASSERT_TRUE(s.merge({{"analyticsKey", {{"apple", "A1"}, {"google", "G1"}}}, {"homePage", "https://a.example"}}, nullptr));
  EXPECT_EQ(s.get("analyticsKey", "google"), "G1");
  EXPECT_EQ(s.get("analyticsKey", "nook"), std::nullopt);
  EXPECT_EQ(s.get("homePage", "windows"), "https://a.example");
  // A bad file changes nothing, even its good members.
  EXPECT_FALSE(s.merge({{"homePage", "https://b.example"}, {"bogus", "x"}}, nullptr));
  EXPECT_EQ(s.get("homePage", "none"), "https://a.example");
  ASSERT_TRUE(s.merge({{"analyticsKey", {{"apple", "A2"}}}}, nullptr));
  EXPECT_EQ(s.get("analyticsKey", "apple"), "A2");
  EXPECT_EQ(s.get("analyticsKey", "google"), std::nullopt);
}

TEST(BuildSettings, TheShippedFileIsCompleteAndWellFormed) {
  BuildSettings s;
  std::string error;
  ASSERT_TRUE(s.mergeFile(std::string(LM_SOURCE_DIR) + "/settings.json", &error)) << error;
  for (const std::string& name : BuildSettings::knownNames())
    EXPECT_TRUE(s.get(name, "apple") || s.get(name, "nook") || s.get(name, "windows")) << name;
  for (const char* store : {"apple", "amazon", "google"}) {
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
