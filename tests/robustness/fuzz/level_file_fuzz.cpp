// Fuzz target: a level file's text, parsed on its own and through the folder loader (the two must
// agree), then the start-up check over levels cut from the same input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "game/model/content.h"
#include "game/model/level_file.h"
#include "game/services/level_files.h"
#include "fuzz_check.h"

namespace {

std::string folder;

constexpr int puzzlesPerLevel = 40;

// What the check must find at level n, puzzle p: 0 nothing, 1 missing level, 2 missing part,
// 3 answer too long.
int faultAt(const lm::Content& c, int n, int p) {
  const std::size_t i = static_cast<std::size_t>(n - 1), j = static_cast<std::size_t>(p - 1);
  if (i >= c.levels.size() || !c.levels[i]) return 1;
  const lm::LevelTable& t = *c.levels[i];
  if (j >= t.size() || !t[j].answer || !t[j].clue) return 2;
  return t[j].answer->size() > 11 ? 3 : 0;
}

bool plainAnswer(const std::string& s) {
  for (char ch : s)
    if (!(ch >= 'a' && ch <= 'z') && ch != ' ') return false;
  return true;
}
bool plainClue(const std::string& s) {
  for (char ch : s)
    if (ch < 0x20 || ch > 0x7E) return false;
  return true;
}

void checkVerdict(const lm::Content& c, int total) {
  const std::optional<std::string> verdict = lm::validateContent(c, total);
  for (int n = 1; n <= total; ++n) {
    for (int p = 1; p <= puzzlesPerLevel; ++p) {
      const int fault = faultAt(c, n, p);
      const std::string level = "Level " + std::to_string(n);
      const std::string where = level + ", puzzle " + std::to_string(p);
      if (fault == 0) {
        // A text no tile or clue can show is reported for the first puzzle that has one; plain
        // letters and printable ASCII never are, and the message names the file's line.
        const lm::PuzzleEntry& e = (*c.levels[static_cast<std::size_t>(n - 1)])[static_cast<std::size_t>(p - 1)];
        if (verdict && (verdict->rfind(where + " answer has ", 0) == 0 || verdict->rfind(where + " clue has ", 0) == 0)) {
          FUZZ_CHECK(!plainAnswer(*e.answer) || !plainClue(*e.clue));
          const std::string end = "line " + std::to_string(e.line) + ").";
          FUZZ_CHECK(verdict->size() >= end.size() && verdict->compare(verdict->size() - end.size(), end.size(), end) == 0);
          return;
        }
        continue;
      }
      FUZZ_CHECK(verdict);
      if (fault == 1) FUZZ_CHECK(*verdict == level + " does not exist!");
      if (fault == 2) FUZZ_CHECK(*verdict == where + " is missing something.");
      if (fault == 3) FUZZ_CHECK(*verdict == where + " answer > 11 letters.");
      return;
    }
  }
  FUZZ_CHECK(!verdict);
}

bool sameTable(const lm::LevelTable& a, const lm::LevelTable& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].answer != b[i].answer || a[i].clue != b[i].clue) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/lm-level-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  folder = pattern;
  std::atexit([] {
    std::remove((folder + "/level01.tsv").c_str());
    std::remove(folder.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const lm::LevelTable table = lm::parseLevelFile(text);

  std::string_view body = text;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  std::size_t lines = 0;
  for (char ch : body) lines += ch == '\n';
  if (!body.empty() && body.back() != '\n') ++lines;
  FUZZ_CHECK(table.size() == lines);
  for (const lm::PuzzleEntry& e : table) {
    FUZZ_CHECK(!e.answer || (!e.answer->empty() && e.answer->find_first_of("\t\n") == std::string::npos));
    FUZZ_CHECK(!e.clue || (!e.clue->empty() && e.clue->find('\n') == std::string::npos));
  }

  {
    std::ofstream out(folder + "/level01.tsv", std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const lm::Content loaded = lm::loadContent(folder, 1);
  FUZZ_CHECK(loaded.levels.size() == 1 && loaded.levels[0]);
  FUZZ_CHECK(sameTable(*loaded.levels[0], table));

  // Levels cut at NUL bytes; a piece that is just "-" stands for a missing file.
  lm::Content content;
  std::string_view rest = text;
  for (;;) {
    std::size_t nul = rest.find('\0');
    std::string_view piece = rest.substr(0, nul);
    if (piece == "-") content.levels.emplace_back(std::nullopt);
    else content.levels.emplace_back(lm::parseLevelFile(piece));
    if (nul == std::string_view::npos) break;
    rest.remove_prefix(nul + 1);
  }
  const int count = static_cast<int>(content.levels.size());
  for (int total : {0, 1, count, count + 1}) checkVerdict(content, total);
  return 0;
}
