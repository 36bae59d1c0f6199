// The local service layers: the events they report and what they keep on disk.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/stores/documents_dir.h"
#include "platform/services/local/local_analytics.h"
#include "platform/services/local/local_leaderboard.h"
#include "platform/services/local/local_notifications.h"
#include "tests/support/kept_events.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

using test::TempDir;

// Drives the local notifications, leaderboard and analytics over a temporary folder and checks
// them from two sides: the JSON events they send to the sink and what they leave in the documents.
// Notifications are tested by building a second object on the same folder, as a later run would.
// Leaderboard submissions and analytics events are appended to .jsonl logs, one JSON object a
// line.
class LocalTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir.path, so dir has to stay declared above it.
  FolderDocuments docs{dir.path};
  KeptEvents sink;
};

TEST_F(LocalTest, PendingNotificationsOutliveTheRunThatScheduledThem) {
  {
    // The block ends this object's life before the next one is built, so the later count of 2 can
    // come only from the documents.
    LocalNotifications n(sink, docs);
    n.schedule(259200, "Complete 30 more puzzles to unlock the next level!", "sounds/right.wav");
    n.schedule(604800, "Complete 30 more puzzles to unlock the next level!", "sounds/right.wav");
    EXPECT_EQ(n.pendingCount(), 2u);
  }
  nlohmann::json want = {{"event", "notification"}, {"action", "schedule"}, {"delay", 259200},
                         {"text", "Complete 30 more puzzles to unlock the next level!"}, {"sound", "sounds/right.wav"}};
  EXPECT_EQ(sink.events.at(0), want);
  // The comparison above would accept 259200.0 too, because the JSON library compares integers and
  // floats by value; only the printed text tells them apart.
  EXPECT_EQ(sink.events.at(0).dump().find("259200.0"), std::string::npos);  // whole seconds print as integers
  LocalNotifications later(sink, docs);
  EXPECT_EQ(later.pendingCount(), 2u);
  later.cancelAll();
  EXPECT_EQ(later.pendingCount(), 0u);
  EXPECT_EQ(sink.events.back(), (nlohmann::json{{"event", "notification"}, {"action", "cancelAll"}}));
  // A fresh object shows that the cancel reached the disk and not just the memory of the one that
  // made it.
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
  // The whole file is parsed as one JSON value, which fails if a second line follows, so this also
  // shows that init and show logged nothing.
  EXPECT_EQ(nlohmann::json::parse(docs.read("leaderboard.jsonl").value())["score"], 1234);
}

TEST_F(LocalTest, AnalyticsKeepsEventsBeforeAndAfterStartButNeverTheKey) {
  LocalAnalytics analytics(sink, docs);
  // Logged before start, with null parameters: the event then carries an empty object, and its
  // line in the file says started is false.
  analytics.log("reorder", nullptr);
  analytics.start("KEY0123456789ABCDEFG");
  AnalyticsParams p{{"hintsUsed", 2}, {"totalTimeSeconds", 9}};
  analytics.log("puzzleCompleted", &p);
  ASSERT_EQ(sink.events.size(), 3u);
  EXPECT_EQ(sink.events[0], (nlohmann::json{{"event", "analytics"}, {"name", "reorder"}, {"params", nlohmann::json::object()}}));
  EXPECT_EQ(sink.events[1], (nlohmann::json{{"event", "analytics-init"}, {"key", "KEY0123456789ABCDEFG"}}));
  EXPECT_EQ(sink.events[2]["params"], (nlohmann::json{{"hintsUsed", 2}, {"totalTimeSeconds", 9}}));
  std::string log = docs.read("analytics.jsonl").value();
  // The sink does receive the key, as the event above shows; the file must not.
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
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // log is written.
    std::ofstream(victim) << "precious\n";
    const std::string link = dir.path + "/" + log.name;
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    log.write();
    // The first write meets the link and the second meets the log the first one left. Two lines at
    // the end show that the second was added to it and did not replace it.
    log.write();
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious\n");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    // A log that is absent reads as empty text here, so the count fails with 0 lines instead of an
    // exception.
    const std::string written = docs.read(log.name).value_or("");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << written;
  }
}

}  // namespace
}  // namespace lm
