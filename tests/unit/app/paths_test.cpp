// Where the documents folder defaults to, and how the data root is picked among candidates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/paths.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

// The XDG value counts only when it is an absolute path. A relative, empty or null one falls back
// to .local/share under home, and when home is null or empty too the result is an empty string.
TEST(Paths, DefaultDataDirFollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/lexi-maestro"},
      {"relative", "/home/p", "/home/p/.local/share/lexi-maestro"},  // XDG wants absolute paths
      {"", "/home/p", "/home/p/.local/share/lexi-maestro"},
      {nullptr, "/home/p", "/home/p/.local/share/lexi-maestro"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(defaultDataDir(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(null)");
}

TEST(Paths, FirstExistingDirElseTheLast) {
  std::string tmp = std::filesystem::temp_directory_path().string();
  // The temp directory is there on the machine running the test, so this shows a missing candidate
  // being skipped and the search stopping before "/last".
  EXPECT_EQ(firstExistingDir({"/no/such/dir", tmp, "/last"}), tmp);
  // With no candidate on disk the last one comes back unchecked, so a caller may get a path that
  // does not exist.
  EXPECT_EQ(firstExistingDir({"/no/such/dir", "/nor/this"}), "/nor/this");
  EXPECT_EQ(firstExistingDir({}), "");
}

TEST(Paths, MakeDirectoriesCreatesParentsAndRefusesAFile) {
  namespace fs = std::filesystem;
  const test::TempDir dir("paths");
  const fs::path base = fs::path(dir.path) / "base";  // not there yet
  std::string error;
  EXPECT_TRUE(makeDirectories((base / "a" / "b").string(), &error)) << error;
  EXPECT_TRUE(fs::is_directory(base / "a" / "b"));
  // std::filesystem::create_directories returns false when nothing had to be made, so its result
  // alone cannot serve as the answer here.
  EXPECT_TRUE(makeDirectories((base / "a" / "b").string(), &error)) << "already there is fine";
  { std::ofstream((base / "file").string()) << "x"; }
  EXPECT_FALSE(makeDirectories((base / "file").string(), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lm
