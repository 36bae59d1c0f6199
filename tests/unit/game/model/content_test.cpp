// Loading level files and the start-up content check with its three stop messages.
#include "game/model/content.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/services/level_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

lm::PuzzleEntry entry(const char* answer, const char* clue) {
  lm::PuzzleEntry e;
  if (answer) e.answer = answer;
  if (clue) e.clue = clue;
  return e;
}

// Twenty-five full levels of plain puzzles, to be broken one place at a time.
lm::Content goodContent(int levels = 25) {
  lm::Content c;
  for (int n = 0; n < levels; ++n) c.levels.emplace_back(lm::LevelTable(40, entry("apple", "a round fruit")));
  return c;
}

struct Case {
  const char* name;
  int level, puzzle;  // where to put the entry; puzzle 0 leaves the level alone
  lm::PuzzleEntry put;
  std::optional<std::string> expect;
};

TEST(ContentValidation, StopsAtTheFirstFaultWithItsMessage) {
  const Case cases[] = {
      {"all good", 1, 0, {}, std::nullopt},
      {"12 letters at level 3 puzzle 7", 3, 7, entry("abcdefghijkl", "a clue"),
       "Level 3, puzzle 7 answer > 11 letters."},
      {"too long and no clue is missing something", 4, 2, entry("abcdefghijkl", nullptr),
       "Level 4, puzzle 2 is missing something."},
      {"no answer", 2, 40, entry(nullptr, "a clue"), "Level 2, puzzle 40 is missing something."},
      {"6 characters with e-acute is 7 bytes and passes", 5, 1, entry("clich\xC3\xA9", "a stale idea"),
       std::nullopt},
      {"11 characters with e-acute is 12 bytes and fails", 25, 40, entry("abcdefghij\xC3\xA9", "a clue"),
       "Level 25, puzzle 40 answer > 11 letters."},
      {"exactly 11 bytes passes", 9, 9, entry("abcdefghijk", "a clue"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lm::Content content = goodContent();
    if (c.puzzle > 0) (*content.levels[c.level - 1])[c.puzzle - 1] = c.put;
    EXPECT_EQ(lm::validateContent(content, 25), c.expect);
  }
}

// Each character of an answer becomes a tile: one that no tile can show stops start-up, naming
// the line of the level file; so do bytes in a clue that cannot be drawn. The faults already
// checked keep their messages and come first.
TEST(ContentValidation, AnswersThatNoTileCanShowStopStartUpWithTheirLine) {
  using namespace std::string_literals;
  struct TileCase {
    const char* name;
    std::string answer, clue;
    std::optional<std::string> why;  // after "Level 3, puzzle 7 "; nothing: it passes
  } cases[] = {
      {"upper case", "Apple", "a clue", "answer has an upper-case letter, U+0041 \"A\""},
      {"upper-case accent", "caf\xC3\x89", "a clue", "answer has an upper-case letter, U+00C9 \"\xC3\x89\""},
      {"bytes that are no UTF-8", "caf\xC3", "a clue", "answer has bytes that are not UTF-8"},
      {"an overlong form", "a\xC0\xAF" "b", "a clue", "answer has bytes that are not UTF-8"},
      {"NUL", "ap\0ple"s, "a clue", "answer has a control character, U+0000"},
      {"CR inside", "app\rle", "a clue", "answer has a control character, U+000D"},
      {"zero-width space", "ap\xE2\x80\x8Bple", "a clue", "answer has an invisible character, U+200B"},
      {"bidi override", "\xE2\x80\xAE" "elppa", "a clue", "answer has an invisible character, U+202E"},
      {"a combining mark alone", "cafe\xCC\x81", "a clue", "answer has a combining mark standing alone, U+0301"},
      {"a digit", "r2d2", "a clue", "answer has a character no tile can show, U+0032 \"2\""},
      {"Greek", "\xCE\xB1\xCE\xB2\xCE\xB3", "a clue", "answer has a character no tile can show, U+03B1 \"\xCE\xB1\""},
      {"a clue with a NUL", "apple", "a round\0fruit"s, "clue has a control character, U+0000"},
      {"a clue that is no UTF-8", "apple", "a round \xFF fruit", "clue has bytes that are not UTF-8"},
      {"a clue with a bidi override", "apple", "\xE2\x80\xAEtiurf dnuor a", "clue has an invisible character, U+202E"},
      {"two words", "ice cream", "a cold sweet", std::nullopt},
      {"accented letters", "fa\xC3\xA7" "ade", "a clue", std::nullopt},
      {"e-acute, oe and s-caron", "\xC3\xA9\xC5\x93\xC5\xA1", "a clue", std::nullopt},
      {"a clue with accents and punctuation", "apple", "caf\xC3\xA9 (a fruit), round; red - or green.", std::nullopt},
  };
  for (const TileCase& c : cases) {
    SCOPED_TRACE(c.name);
    lm::Content content = goodContent();
    content.files.assign(25, "");
    content.files[2] = "levels/level03.tsv";
    lm::PuzzleEntry e = entry(c.answer.c_str(), nullptr);
    e.answer = c.answer;
    e.clue = c.clue;
    e.line = 7;
    (*content.levels[2])[6] = e;
    std::optional<std::string> expect;
    if (c.why) expect = "Level 3, puzzle 7 " + *c.why + " (levels/level03.tsv, line 7).";
    EXPECT_EQ(lm::validateContent(content, 25), expect);
  }
  // The faults checked before keep their messages and their order.
  lm::Content both = goodContent();
  (*both.levels[0])[0] = entry("ABCDEFGHIJKL", "a clue");
  EXPECT_EQ(lm::validateContent(both, 25), "Level 1, puzzle 1 answer > 11 letters.");
  (*both.levels[0])[0] = entry("ABC", nullptr);
  EXPECT_EQ(lm::validateContent(both, 25), "Level 1, puzzle 1 is missing something.");
  // Without a file the line alone is named.
  lm::Content noFile = goodContent();
  (*noFile.levels[4])[1] = entry("Pear", "a clue");
  EXPECT_EQ(lm::validateContent(noFile, 25), "Level 5, puzzle 2 answer has an upper-case letter, U+0050 \"P\" (line 2).");
}

TEST(ContentValidation, LevelShapes) {
  lm::Content short39 = goodContent();
  short39.levels[6]->pop_back();
  EXPECT_EQ(lm::validateContent(short39, 25), "Level 7, puzzle 40 is missing something.");

  lm::Content missing = goodContent();
  missing.levels[11].reset();
  (*missing.levels[12])[0] = entry("abcdefghijkl", "a clue");  // a later fault is not the one reported
  EXPECT_EQ(lm::validateContent(missing, 25), "Level 12 does not exist!");

  lm::Content tooFew = goodContent(24);
  EXPECT_EQ(lm::validateContent(tooFew, 25), "Level 25 does not exist!");

  lm::Content extra = goodContent();
  extra.levels[0]->push_back(entry("abcdefghijklmnop", nullptr));  // beyond 40: never examined
  EXPECT_EQ(lm::validateContent(extra, 25), std::nullopt);
}

class ContentFiles : public ::testing::Test {
 protected:
  void write(const char* name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  lm::test::TempDir temp_{"content"};
  fs::path dir_{temp_.path};
};

TEST_F(ContentFiles, ParsesLinesFieldsAndFileQuirks) {
  write("level01.tsv", "\xEF\xBB\xBF" "apple\ta round fruit\r\nlonely\nfa\xC3\xA7" "ade\t\n\tno answer\nx\ty\tz\n");
  lm::Content c = lm::loadContent(dir_.string(), 2);
  ASSERT_EQ(c.levels.size(), 2u);
  ASSERT_TRUE(c.levels[0]);
  EXPECT_FALSE(c.levels[1]) << "level02.tsv is missing";
  const lm::LevelTable& t = *c.levels[0];
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0].answer, "apple");  // byte-order mark stripped
  EXPECT_EQ(t[0].clue, "a round fruit");  // CR dropped
  EXPECT_EQ(t[1].answer, "lonely");
  EXPECT_FALSE(t[1].clue);  // no tab: no clue
  EXPECT_EQ(t[2].answer, "fa\xC3\xA7" "ade");
  EXPECT_FALSE(t[2].clue);  // empty field is absent
  EXPECT_FALSE(t[3].answer);
  EXPECT_EQ(t[4].clue, "y\tz");  // split at the first tab only
  for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].line, static_cast<int>(i) + 1);
  EXPECT_EQ(c.files[0], (dir_ / "level01.tsv").string());
}

TEST_F(ContentFiles, MissingLevelFileStopsStartUp) {
  std::string level;
  for (int p = 0; p < 40; ++p) level += "apple\ta round fruit\n";
  for (int n = 1; n <= 25; ++n) {
    if (n == 17) continue;
    write((std::string(n < 10 ? "level0" : "level") + std::to_string(n) + ".tsv").c_str(), level);
  }
  EXPECT_EQ(lm::validateContent(lm::loadContent(dir_.string()), 25), "Level 17 does not exist!");
}

TEST(ShippedContent, PassesTheStartUpCheck) {
  lm::Content c = lm::loadContent(std::string(LM_SOURCE_DIR) + "/levels");
  EXPECT_EQ(lm::validateContent(c, 25), std::nullopt);
  for (const auto& level : c.levels) ASSERT_TRUE(level && level->size() == 40u);
}

}  // namespace

// Level files that are no plain files of a sane size are refused unread, each with its reason:
// before, a FIFO hung start-up for ever and a link to /dev/zero read until memory ran out.
TEST_F(ContentFiles, LevelFilesThatAreNotPlainFilesOfAtMostOneMebibyteAreRefusedUnread) {
  std::string level;
  for (int p = 0; p < 40; ++p) level += "apple\ta round fruit\n";
  std::string justFits = level;
  justFits.resize(1 << 20, '\n');  // blank lines after the forty are never examined
  const struct {
    const char* name;
    std::function<void(const fs::path&)> plant;
    const char* why;  // in the message; nullptr: the file is read
  } cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
      {"one byte over 1 MiB", [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << justFits << 'x'; },
       "larger than 1024 KiB"},
      {"exactly 1 MiB", [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << justFits; }, nullptr},
  };
  for (int n = 1; n <= 25; ++n)
    if (n != 17) write((std::string(n < 10 ? "level0" : "level") + std::to_string(n) + ".tsv").c_str(), level);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / "level17.tsv";
    fs::remove_all(file);
    c.plant(file);
    const std::optional<std::string> stop = lm::validateContent(lm::loadContent(dir_.string()), 25);
    if (!c.why) {
      EXPECT_EQ(stop, std::nullopt);
      continue;
    }
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->rfind("Level 17 cannot be read (", 0), 0u) << *stop;
    EXPECT_NE(stop->find("level17.tsv: " + std::string(c.why)), std::string::npos) << *stop;
  }
}
