// What the player is told of a saved game in trouble: which alert for which state of the store,
// and that it names where a set-aside game is kept.
#include "game/services/save_notice.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lm {
namespace {

TEST(SaveNotice, EachStateOfTheStoreHasItsWords) {
  const std::string kept = "/home/player/.local/share/lexi-maestro/userSettings.sqlite.damaged-1";
  const struct {
    const char* name;
    StoreHealth health;
    const char* title;
    std::vector<std::string> says;
  } cases[] = {
      {"unreadable, set aside, saving", {kept, true, true, "", ""}, "Saved Game Set Aside",
       {"could not be read", "userSettings.sqlite.damaged-1 in the folder\n/home/player/.local/share/\nlexi-maestro\n",
        "A new game begins", "saved from now on"}},
      {"unwritable, set aside with its progress", {kept, false, true, "a trigger", ""}, "Saved Game Set Aside",
       {"could not be written to (a trigger)", "userSettings.sqlite.damaged-1", "nothing was lost"}},
      {"cannot save for now", {"", false, false, "database or disk is full", ""}, "Progress Not Saved",
       {"cannot be saved right now (database or disk is full)", "keeps trying"}},
      {"unreadable and cannot be set aside yet", {"", true, false, "read-only", ""}, "Progress Not Saved",
       {"could not be read, so you are playing from the start", "cannot be saved right now (read-only)"}},
      {"cannot save for now, and the player can help", {"", false, false, "no room", "Free some space."},
       "Progress Not Saved", {"cannot be saved right now (no room). Free some space. You can play on"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SaveNotice notice = saveNoticeFor(c.health);
    EXPECT_EQ(notice.title, c.title);
    for (const std::string& words : c.says) EXPECT_NE(notice.message.find(words), std::string::npos) << notice.message;
  }
}

// A path has no spaces for the alert to wrap at: it is given lines of its own, none too long to
// show, and read together they are the path.
TEST(SaveNotice, AFolderOfAnyLengthIsShownOnLinesThatFit) {
  for (const std::string& folder : {std::string("/tmp/d"), std::string("/home/a-player-with-a-rather-long-name/.local/share/lexi-maestro"),
                                   "/" + std::string(70, 'x') + "/games"}) {
    SCOPED_TRACE(folder);
    const std::string message = saveNoticeFor({folder + "/userSettings.json.damaged-1", true, true, "", ""}).message;
    const std::size_t from = message.find("in the folder\n") + 14, to = message.find("\nA new game");
    ASSERT_LT(from, to);
    std::string joined, line;
    std::istringstream lines(message.substr(from, to - from));
    while (std::getline(lines, line)) {
      EXPECT_LE(line.size(), 30u) << line;
      joined += line;
    }
    EXPECT_EQ(joined, folder);
  }
}

}  // namespace
}  // namespace lm
