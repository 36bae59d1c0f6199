// The news bulletin end to end: the game binary, headless, fetches its bulletin from an HTTP
// server on the loopback; good bulletins show on the main menu, bad answers change nothing, and
// the game stays responsive and small whatever the server does.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/event_lines.h"
#include "tests/support/files.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace lm {
namespace {

using test::kGame;
const std::string kPath = "/appnews/ios-lm.txt";  // store target apple
// The welcome alert would otherwise stand in front of the bulletin on the second launch too.
const std::string kFirstLaunch = "{\"cmd\":\"alert\",\"button\":1}\n{\"cmd\":\"wait\",\"ms\":2000}\n{\"cmd\":\"state\"}\n";
using Answers = std::map<std::string, std::string>;
constexpr long kRssLimitKb = 200 * 1024;

using test::readFile;
using test::TempDir;

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct GameRun {
  int status = -1;  // exit status; -1 when it did not exit normally
  bool killed = false;
  long peakRssKb = 0;
  std::string err;
  std::vector<nlohmann::json> events;

  std::vector<nlohmann::json> named(const std::string& name) const { return test::eventsNamed(events, name); }
  // Index of the first event of a kind at or after `from`, or -1.
  int find(const std::string& name, int from = 0) const {
    for (int i = from; i < static_cast<int>(events.size()); ++i)
      if (events[static_cast<std::size_t>(i)].value("event", "") == name) return i;
    return -1;
  }
};

// Spawns the game with stdout and stderr in files and reaps it with its resource usage, killing
// it if it outlives the limit.
GameRun spawnGame(const std::vector<std::string>& args, const std::string& workDir, double limitSeconds = 60) {
  std::vector<std::string> argvStrings{kGame};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outPath = workDir + "/stdout.txt", errPath = workDir + "/stderr.txt";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, kGame.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  GameRun run;
  if (rc != 0) {
    ADD_FAILURE() << "cannot start " << kGame;
    return run;
  }

  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  int st = 0;
  rusage usage{};
  for (;;) {
    pid_t done = wait4(pid, &st, WNOHANG, &usage);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      wait4(pid, &st, 0, &usage);
      run.killed = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  run.peakRssKb = usage.ru_maxrss;  // kilobytes on Linux
  run.err = readFile(errPath);
  run.events = test::eventsOf(readFile(outPath));
  return run;
}

class NewsEndToEnd : public ::testing::Test {
 protected:
  // One launch on the shared data folder, its bulletin from newsHost.
  GameRun launch(const std::string& store, const std::string& newsHost, const std::string& script) {
    // A second is plenty for a server on this machine, and a request that never answers is given
    // up without holding the test for the game's own ten seconds.
    writeFile(work.path + "/settings.json", nlohmann::json{{"newsHost", newsHost}, {"newsTimeoutMs", "1000"}}.dump());
    writeFile(work.path + "/script.txt", script);
    GameRun run = spawnGame({"--headless", "--store", store, "--data-dir", data.path, "--clock", "1700000000",
                         "--settings", work.path + "/settings.json", "--script", work.path + "/script.txt"},
                        work.path);
    EXPECT_FALSE(run.killed) << "the game did not finish";
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_LT(run.peakRssKb, kRssLimitKb) << "peak memory " << run.peakRssKb << " KiB";
    return run;
  }
  // A first launch that asks nothing of the network (store none has no bulletin) and answers the
  // welcome, so that the next launch counts its second open with nothing else on screen.
  void firstOpen() {
    GameRun run = launch("none", "http://127.0.0.1:9", kFirstLaunch);
    EXPECT_TRUE(run.named("http").empty());
  }

  TempDir data, work;
};

std::vector<std::string> bulletinAlerts(const GameRun& run) {
  std::vector<std::string> messages;
  for (const auto& a : run.named("alert"))
    if (a.value("title", "?").empty()) messages.push_back(a.value("message", ""));
  return messages;
}

TEST_F(NewsEndToEnd, GoodBulletinShowsFromTheSecondLaunch1500msAfterTheMenu) {
  const std::string text = "Twenty-five new levels are out!";
  test::HttpTestServer server(Answers{
      {kPath, test::HttpTestServer::ok("e2e-1\n" + text + "\nhttps://www.example/news\nRead\nSHOWBUTTON\n")}});

  GameRun first = launch("apple", server.base(), kFirstLaunch);
  ASSERT_EQ(first.named("http").size(), 1u);
  EXPECT_EQ(first.named("http")[0].value("url", ""), server.base() + kPath);
  EXPECT_TRUE(bulletinAlerts(first).empty()) << "shown on the first launch";

  GameRun second = launch("apple", server.base(),
                      "{\"cmd\":\"wait\",\"ms\":1499}\n{\"cmd\":\"state\"}\n{\"cmd\":\"wait\",\"ms\":1}\n"
                      "{\"cmd\":\"state\"}\n{\"cmd\":\"alert\",\"button\":2}\n{\"cmd\":\"state\"}\n");
  int menu = second.find("scene");
  int before = second.find("state");
  int alert = second.find("alert");
  int after = second.find("state", before + 1);
  ASSERT_GE(menu, 0);
  EXPECT_EQ(second.events[static_cast<std::size_t>(menu)].value("name", ""), "mainmenu");
  ASSERT_GE(alert, 0) << "no bulletin on the second launch";
  EXPECT_LT(before, alert) << "shown before 1500 ms";
  EXPECT_LT(alert, after) << "not shown at 1500 ms";
  const nlohmann::json& a = second.events[static_cast<std::size_t>(alert)];
  EXPECT_EQ(a.value("title", "?"), "");
  EXPECT_EQ(a.value("message", ""), text);
  EXPECT_EQ(a["buttons"], nlohmann::json::array({"Dismiss", "Read"}));

  ASSERT_EQ(second.named("url").size(), 1u);
  EXPECT_EQ(second.named("url")[0].value("url", ""), "https://www.example/news");
  auto states = second.named("state");
  ASSERT_EQ(states.size(), 3u);
  EXPECT_TRUE(states[2]["alert"].is_null());
  EXPECT_EQ(states[2]["store"]["newsTag"], "e2e-1");
  EXPECT_EQ(states[2]["store"]["numNews"].get<double>(), 4);
}

// Answers the game must refuse: nothing is shown, nothing counted, and the game goes on.
struct BadAnswer {
  const char* name;
  std::string raw;  // the whole response; empty: the server never answers
};

void PrintTo(const BadAnswer& c, std::ostream* os) { *os << c.name; }

const std::string kBulletin = "e2e-bad\nYou should not see this\nhttps://www.example\nGo\nSHOWBUTTON\n";

class RefusedAnswers : public NewsEndToEnd, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(RefusedAnswers, ShowNothingAndLeaveTheGameResponsive) {
  test::HttpTestServer server(Answers{{kPath, GetParam().raw}});
  firstOpen();
  auto started = std::chrono::steady_clock::now();
  GameRun run = launch("apple", server.base(), "{\"cmd\":\"wait\",\"ms\":2000}\n{\"cmd\":\"state\"}\n");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  EXPECT_EQ(run.named("http").size(), 1u);
  EXPECT_TRUE(run.named("alert").empty()) << run.named("alert")[0].dump();
  auto states = run.named("state");
  ASSERT_EQ(states.size(), 1u) << "the game stopped answering";
  EXPECT_TRUE(states[0]["alert"].is_null());
  EXPECT_EQ(states[0]["store"]["numNews"].get<double>(), 0);
  EXPECT_LT(seconds, 30) << "the request was not given up in time";
}

std::string oversized() {
  // No length announced: the cap has to count what arrives.
  std::string body = kBulletin;
  while (body.size() < 1024 * 1024) body += std::string(1023, 'x') + "\n";
  return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

INSTANTIATE_TEST_SUITE_P(
    News, RefusedAnswers,
    ::testing::Values(BadAnswer{"BodyOverTheCap", oversized()},
                      BadAnswer{"ServerError", "HTTP/1.0 500 Internal Server Error\r\nContent-Length: " +
                                                   std::to_string(kBulletin.size()) + "\r\n\r\n" + kBulletin},
                      BadAnswer{"RedirectToFile", test::HttpTestServer::redirect("file:///etc/passwd")},
                      BadAnswer{"NeverAnswers", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewsEndToEnd, LinkThatIsNotWebIsHandedOnAndRefusedHarmlessly) {
  test::HttpTestServer server(Answers{
      {kPath, test::HttpTestServer::ok("e2e-link\nOpen the file\nfile:///etc/passwd\nOpen\nSHOWBUTTON\n")}});
  firstOpen();
  GameRun run = launch("apple", server.base(),
                   "{\"cmd\":\"wait\",\"ms\":1500}\n{\"cmd\":\"alert\",\"button\":2}\n{\"cmd\":\"wait\",\"ms\":100}\n"
                   "{\"cmd\":\"state\"}\n");
  EXPECT_EQ(bulletinAlerts(run), std::vector<std::string>{"Open the file"});
  ASSERT_EQ(run.named("url").size(), 1u);
  EXPECT_EQ(run.named("url")[0].value("url", ""), "file:///etc/passwd");
  EXPECT_NE(run.err.find("not opening a non-web address"), std::string::npos) << run.err;
  auto states = run.named("state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(states[0]["alert"].is_null());
  EXPECT_EQ(states[0]["scene"], "mainmenu");
  EXPECT_EQ(states[0]["store"]["numNews"].get<double>(), 4);  // the link counts as followed
}

}  // namespace
}  // namespace lm
