// Reminder text from the solved total and which levels are open early or completed.
#include "game/model/reminders.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Case {
  int p;
  std::set<int> unlocked, completed;
  const char* text;
};

TEST(Reminders, TextFollowsTheNextLevel) {
  const char* generic = "Don't forget to exercise your brain every day!";
  const Case cases[] = {
      {0, {}, {}, "Complete 30 more puzzles to unlock the next level!"},
      {29, {}, {}, "Complete 1 more puzzles to unlock the next level!"},  // still "puzzles"
      {30, {3}, {}, generic},                                              // level 3 opened for coins
      {30, {2}, {}, "Complete 30 more puzzles to unlock the next level!"},
      {45, {}, {3}, generic},
      {719, {}, {}, "Complete 1 more puzzles to unlock the next level!"},
      {720, {}, {}, generic},  // level 26 does not exist
      {1000, {}, {}, generic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    auto unlocked = [&](int n) { return c.unlocked.count(n) > 0; };
    auto completed = [&](int n) { return c.completed.count(n) > 0; };
    EXPECT_EQ(lm::reminderText(c.p, 25, unlocked, completed), c.text);
  }
}

}  // namespace
