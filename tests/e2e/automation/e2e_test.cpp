// The game binary end to end: its command line, exit statuses, and scripted headless runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"
#include "tests/support/event_lines.h"

namespace lm {
namespace {

using test::eventsNamed;
using test::eventsOf;
using test::kGame;

// Runs the game binary as a child process and judges it from outside, by its exit status, its two
// output streams and the files it leaves. The script helper feeds JSON commands through standard
// input to a headless run on a fixed clock, while tests of options, settings and window runs call
// runProgram directly. The output is parsed into events by eventsOf and narrowed by eventsNamed.
// Status 0 is expected for a normal end, 2 for a bad command line or settings file, and 1 for
// content that stops start-up.
std::size_t lineCount(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }

// Width and height from a PNG's IHDR chunk; {0, 0} when it is not a PNG.
std::pair<int, int> pngSize(const std::string& bytes) {
  // The width and height end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
  // then 4 for each number. The comparison starts at 1 because the signature's first byte is not a
  // letter.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](std::size_t at) {
    int v = 0;
    // PNG numbers are big-endian. A width of 480 is stored as 00 00 01 E0, and the last step gives
    // (1 << 8) | 0xE0 = 480. Without the unsigned cast, E0 could widen to a negative int and spoil
    // the higher bits.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

class GameBinary : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so saved progress is shared by the runs within
  // one test but not between tests.
  TempDir data;

  // A headless scripted run on a fixed clock, with extra options.
  RunResult script(const std::string& lines, std::vector<std::string> extra = {}, const TempDir* dir = nullptr) {
    std::vector<std::string> args = {"--headless", "--data-dir", (dir ? *dir : data).path, "--clock", "1700000000",
                                     "--script", "-"};
    // The extra options follow the fixed ones; the script itself travels as standard input, which
    // "--script -" names.
    args.insert(args.end(), extra.begin(), extra.end());
    return runProgram(kGame, args, lines);
  }
};

TEST_F(GameBinary, StartUpEntersTheMainMenu) {
  RunResult r = script("");
  EXPECT_EQ(r.status, 0) << r.err;
  auto scenes = eventsNamed(eventsOf(r.out), "scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.front()["name"], "mainmenu");
}

TEST_F(GameBinary, SameInputsGiveTheSameEventsAndScreenshotsByteForByte) {
  TempDir other, shots;
  auto lines = [&](const std::string& png) {
    return "{\"cmd\":\"state\"}\n{\"cmd\":\"wait\",\"ms\":2000}\n{\"cmd\":\"tap\",\"x\":160,\"y\":300}\n"
           "{\"cmd\":\"wait\",\"ms\":500}\n{\"cmd\":\"screenshot\",\"path\":\"" + png + "\"}\n{\"cmd\":\"state\"}\n";
  };
  // Each run gets its own data folder, because a second run on the same one would count another
  // open and its state events would differ. The scripts differ only in the screenshot path, so
  // equal output also requires that no event mentions that path.
  RunResult a = script(lines(shots.file("a.png")), {}, &data);
  RunResult b = script(lines(shots.file("b.png")), {}, &other);
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(eventsNamed(eventsOf(a.out), "state").size(), 2u);
  EXPECT_EQ(a.out, b.out);
  std::string pa = readFile(shots.file("a.png")), pb = readFile(shots.file("b.png"));
  EXPECT_FALSE(pa.empty());
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary images, as
  // EXPECT_EQ would.
  EXPECT_TRUE(pa == pb) << "screenshots differ";
}

TEST_F(GameBinary, ScreenshotHasTheScreenSize) {
  TempDir shots;
  RunResult r = script("{\"cmd\":\"screenshot\",\"path\":\"" + shots.file("s.png") + "\"}\n", {"--screen", "480x800"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(eventsNamed(eventsOf(r.out), "error").empty()) << r.out;
  EXPECT_EQ(pngSize(readFile(shots.file("s.png"))), (std::pair<int, int>{480, 800}));
}

TEST_F(GameBinary, BadCommandLinesExitTwoWithAnErrorAndTheUsage) {
  // The cases cover unknown options and values, missing values, stray arguments and unreadable
  // scripts. The long clock value is the largest signed 64-bit integer, so a well-formed number
  // has to be refused too.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"--store", "ios"}, {"--screen", "640"}, {"--headless", "--clock", "noon"},
      {"--headless", "--clock", "9223372036854775807"},
      {"extra"},   {"--script"},       {"--script", data.file("no-such-script")},
      {"--script", data.path},  // a folder is no script: it would read as an empty one
  };
  for (const auto& args : cases) {
    RunResult r = runProgram(kGame, args, "");
    EXPECT_EQ(r.status, 2) << args.front();
    EXPECT_NE(r.err.find("usage: lexi-maestro"), std::string::npos) << r.err;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the error must come before the usage text.
    EXPECT_EQ(r.err.rfind("lexi-maestro: ", 0), 0u) << "the error line comes first: " << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST_F(GameBinary, HelpAndVersionGoToStandardOutput) {
  RunResult help = runProgram(kGame, {"--help"}, "");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--script FILE|-"), std::string::npos);
  RunResult version = runProgram(kGame, {"--version"}, "");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("lexi-maestro ", 0), 0u);
  EXPECT_EQ(lineCount(version.out), 1u);
}

TEST_F(GameBinary, HeadlessWithoutAScriptStartsAndExitsZeroSilently) {
  RunResult r = runProgram(kGame, {"--headless", "--data-dir", data.path}, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.empty());
}

TEST_F(GameBinary, BadLinesAndMissingTargetsGiveErrorEventsAndTheScriptGoesOn) {
  RunResult r = script("this is not json\n{\"cmd\":\"tap\",\"target\":\"no-such-control\"}\n{\"cmd\":\"dance\"}\n"
                       "{\"cmd\":\"state\"}\n");
  EXPECT_EQ(r.status, 0) << r.err;
  auto events = eventsOf(r.out);
  auto errors = eventsNamed(events, "error");
  // One error is due for each of the first three lines: text that is not JSON, an unknown target
  // and an unknown command. They arrive in script order, so index 1 belongs to the tap.
  ASSERT_EQ(errors.size(), 3u) << r.out;
  EXPECT_NE(errors[1]["message"].get<std::string>().find("no-such-control"), std::string::npos);
  EXPECT_EQ(events.back()["event"], "state");
}

TEST_F(GameBinary, AWindowRunReadsTheScriptInRealTimeAndEndsWithIt) {
  // The test environment selects SDL's dummy video and audio drivers, so no display is needed.
  RunResult r = runProgram(kGame, {"--data-dir", data.path, "--script", "-"},
                           "{\"cmd\":\"wait\",\"ms\":100}\n{\"cmd\":\"state\"}\n");
  EXPECT_EQ(r.status, 0) << r.err;
  auto events = eventsOf(r.out);
  ASSERT_EQ(eventsNamed(events, "state").size(), 1u) << r.out;
  EXPECT_EQ(eventsNamed(events, "state")[0]["scene"], "mainmenu");
}

TEST_F(GameBinary, QuittingFromTheBackKeySuspendsAndAResumeCancelsTheReminders) {
  // The news host is a closed port on this machine, so the run needs no network.
  std::ofstream(data.file("local.json")) << R"({"newsHost": "http://127.0.0.1:9"})";
  RunResult r = script(
      "{\"cmd\":\"alert\",\"button\":1}\n"  // the first launch's welcome leads to the help screen
      "{\"cmd\":\"key\",\"name\":\"back\"}\n{\"cmd\":\"key\",\"name\":\"back\"}\n"
      "{\"cmd\":\"alert\",\"button\":1}\n{\"cmd\":\"state\"}\n{\"cmd\":\"resume\"}\n",
      {"--store", "google", "--settings", data.file("local.json")});
  EXPECT_EQ(r.status, 0) << r.err;
  // Each event is reduced to a short name, with the action or title added, so that one comparison
  // checks the order across different kinds of event. The welcome alert is dropped by the filter,
  // since only the quit alert's title is kept.
  std::vector<std::string> seen;
  for (const auto& e : eventsOf(r.out)) {
    std::string name = e["event"];
    if (name == "notification") name += " " + e["action"].get<std::string>();
    if (name == "alert") name += " " + e["title"].get<std::string>();
    if (name == "suspend-request" || name == "state" || name.rfind("notification", 0) == 0 ||
        name == "alert Quit Lexi Maestro?")
      seen.push_back(name);
  }
  // The first back key leaves the help screen and the second raises the quit alert, whose button 1
  // asks for the suspend. The three reminders follow that request, the script still gets its state
  // answer, and the resume then clears them.
  EXPECT_EQ(seen, (std::vector<std::string>{"notification cancelAll", "alert Quit Lexi Maestro?", "suspend-request",
                                            "notification schedule", "notification schedule",
                                            "notification schedule", "state", "notification cancelAll"}));
}

TEST_F(GameBinary, QuitEndsTheRunAtOnce) {
  RunResult r = script("{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(eventsNamed(eventsOf(r.out), "state").empty());
}

TEST_F(GameBinary, ProgressIsKeptInTheDataFolderBetweenRuns) {
  const std::string line = "{\"cmd\":\"state\"}\n";
  auto opens = [](const RunResult& r) { return eventsNamed(eventsOf(r.out), "state").at(0)["store"]["numOpens"]; };
  // Declarators in one declaration are evaluated left to right, so the first run has exited before
  // the second starts on the same folder. The expected counts of 1 and 2 depend on that order.
  RunResult first = script(line), second = script(line);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(opens(first), 1);
  EXPECT_EQ(opens(second), 2);
}

TEST_F(GameBinary, AMissingDataFolderIsCreatedWithItsParents) {
  std::string nested = data.file("a/b/c");
  RunResult r = runProgram(kGame, {"--headless", "--data-dir", nested}, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST_F(GameBinary, ASettingsMemberTheGameDoesNotKnowStopsWithOneLine) {
  std::ofstream(data.file("settings.json")) << R"({"analyticsKey": "K", "favouriteColour": "blue"})";
  RunResult r = runProgram(kGame, {"--headless", "--data-dir", data.path, "--settings", data.file("settings.json")}, "");
  EXPECT_EQ(r.status, 2);
  // Unlike a bad command line, a bad settings file must not bring up the usage text, so the error
  // line stands alone.
  EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find("favouriteColour"), std::string::npos) << r.err;
}

TEST_F(GameBinary, ContentThatFailsValidationStopsStartUpWithExitOne) {
  TempDir levels;
  std::ofstream(levels.file("level01.tsv")) << "cat\tA pet\n";
  RunResult r = script("{\"cmd\":\"state\"}\n", {"--levels", levels.path});
  EXPECT_EQ(r.status, 1);
  auto events = eventsOf(r.out);
  ASSERT_EQ(eventsNamed(events, "stopped").size(), 1u) << r.out;
  EXPECT_TRUE(eventsNamed(events, "state").empty());
  // The reason is reported twice: the stopped event's message must also appear within the error
  // output.
  EXPECT_NE(r.err.find(eventsNamed(events, "stopped")[0]["message"].get<std::string>()), std::string::npos);
}

}  // namespace
}  // namespace lm
