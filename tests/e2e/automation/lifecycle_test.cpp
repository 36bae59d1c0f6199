// The life cycle and the back key, end to end: reminders pending after each suspend, opens counted
// on resume, and the back key answered only on the stores whose devices have one.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"
#include "tests/support/event_lines.h"

namespace lm {
namespace {

using test::eventsOf;
using test::kGame;

// Drives headless runs on a fixed clock for a chosen store and checks what suspends, resumes and
// back keys do. The run helper writes a settings file into the data folder before each start, then
// passes the commands as standard input. Results come from the event output and, for reminders,
// from the notifications file that the game leaves in the fixture's own folder.
class Lifecycle : public ::testing::Test {
 protected:
  TempDir data;
  RunResult run(const std::string& store, const std::string& lines, const TempDir* dir = nullptr) {
    const TempDir& d = dir ? *dir : data;
    std::ofstream(d.file("local.json")) << R"({"newsHost": ""})";  // no network in these runs
    return runProgram(kGame,
                      {"--headless", "--data-dir", d.path, "--clock", "1700000000", "--store", store,
                       "--settings", d.file("local.json"), "--script", "-"},
                      lines);
  }
  std::size_t pendingReminders() {
    // With exceptions turned off, text that does not parse yields a discarded value instead of a
    // throw; that is no array, so it counts as zero reminders.
    nlohmann::json j = nlohmann::json::parse(readFile(data.file("notifications.json")), nullptr, false);
    return j.is_array() ? j.size() : 0;
  }
};

TEST_F(Lifecycle, EverySuspendLeavesExactlyThreeRemindersAndResumeCountsAnOpen) {
  RunResult r = run("none",
                    "{\"cmd\":\"alert\",\"dismiss\":true}\n"
                    "{\"cmd\":\"suspend\"}\n{\"cmd\":\"resume\"}\n{\"cmd\":\"state\"}\n{\"cmd\":\"suspend\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pendingReminders(), 3u);
  std::vector<nlohmann::json> schedules;
  // Stays -1 when no state event arrives, so a missing answer fails the check instead of passing
  // for a count.
  int opens = -1;
  for (const auto& e : eventsOf(r.out)) {
    if (e["event"] == "notification" && e["action"] == "schedule") schedules.push_back(e);
    if (e["event"] == "state") opens = e["store"]["numOpens"];
  }
  EXPECT_EQ(opens, 2);  // the start and the resume
  // Two suspends schedule three reminders each, which makes six events, yet only three may be
  // pending at the end. The first three must therefore be gone before the second set is stored.
  ASSERT_EQ(schedules.size(), 6u);
  const double delays[] = {259200, 604800, 1209600};
  for (std::size_t i = 0; i < schedules.size(); ++i) {
    // The index wraps at three, so event 3 is held against delays[0]: both suspends must schedule
    // the same delays in the same order.
    EXPECT_EQ(schedules[i]["delay"], delays[i % 3]);
    EXPECT_EQ(schedules[i]["text"], "Complete 30 more puzzles to unlock the next level!");
    EXPECT_EQ(schedules[i]["sound"], "sounds/right.wav");
  }
}

TEST_F(Lifecycle, BackKeyOnlyWhereDevicesHaveOne) {
  struct Case {
    const char* store;
    bool handled;
  };
  const Case cases[] = {{"amazon", true}, {"google", true}, {"nook", false}, {"windows", false}, {"none", false},
                        {"apple", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    TempDir fresh;  // a first launch each time, so the welcome shows
    // The welcome's Continue leads to help; back from there, then back on the main menu.
    RunResult r = run(c.store,
                      "{\"cmd\":\"alert\",\"button\":1}\n{\"cmd\":\"key\",\"name\":\"back\"}\n{\"cmd\":\"state\"}\n"
                      "{\"cmd\":\"key\",\"name\":\"escape\"}\n{\"cmd\":\"state\"}\n",
                      &fresh);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<nlohmann::json> states;
    for (const auto& e : eventsOf(r.out))
      if (e["event"] == "state") states.push_back(e);
    ASSERT_EQ(states.size(), 2u);
    // Where the key is not handled, the first press leaves the help screen up and the second must
    // raise no alert either.
    EXPECT_EQ(states[0]["scene"], c.handled ? "mainmenu" : "help");
    if (c.handled) {
      ASSERT_TRUE(states[1]["alert"].is_object());
      EXPECT_EQ(states[1]["alert"]["title"], "Quit Lexi Maestro?");
      EXPECT_EQ(states[1]["alert"]["message"], "Do you want to quit and exit the game?");
      // A braced list of two plain strings becomes a JSON array, not a key and value pair, so this
      // also checks the order of the buttons.
      EXPECT_EQ(states[1]["alert"]["buttons"], (nlohmann::json{"Quit", "Keep Playing"}));
    } else {
      EXPECT_TRUE(states[1]["alert"].is_null());
    }
  }
}

TEST_F(Lifecycle, KeepPlayingClosesTheQuitAlertAndNothingElse) {
  // Script buttons count from 1, so button 2 is Keep Playing.
  RunResult r = run("google",
                    "{\"cmd\":\"alert\",\"dismiss\":true}\n{\"cmd\":\"key\",\"name\":\"back\"}\n"
                    "{\"cmd\":\"alert\",\"button\":2}\n{\"cmd\":\"state\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& e : eventsOf(r.out)) {
    EXPECT_NE(e["event"], "suspend-request");
    if (e["event"] == "state") {
      EXPECT_EQ(e["scene"], "mainmenu");
      EXPECT_TRUE(e["alert"].is_null());
    }
  }
}

}  // namespace
}  // namespace lm
