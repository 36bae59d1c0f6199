// The game's charsets at start-up: the shipped fonts all load, and a font that cannot be loaded
// stops start-up with a message naming it, rather than leaving every text of it blank.
#include "game/ui/charsets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/engine/text/bitmap_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(GameCharsets, TheShippedFontsLoad) {
  lm::Charsets charsets;
  charsets.dataRoot = LM_SOURCE_DIR;
  EXPECT_EQ(lm::registerGameCharsets(charsets), std::nullopt);
}

TEST(GameCharsets, AFontThatCannotBeLoadedStopsStartUpNamingIt) {
  const struct {
    const char* name;
    std::function<void(const fs::path& fonts)> spoil;
    const char* says;
  } cases[] = {
      {"descriptor missing", [](const fs::path& f) { fs::remove(f / "MongolianBaiti.fnt"); }, "cannot read"},
      {"descriptor damaged", [](const fs::path& f) { std::ofstream(f / "MongolianBaiti.fnt") << "\x01\x02 not a font"; },
       "no info line"},
      {"atlas missing", [](const fs::path& f) { fs::remove(f / "MongolianBaiti.png"); }, "MongolianBaiti.png is not there"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const lm::test::TempDir dir("game-charsets");
    const fs::path root = dir.path;
    fs::copy(fs::path(LM_SOURCE_DIR) / "fonts", root / "fonts");
    c.spoil(root / "fonts");
    lm::Charsets charsets;
    charsets.dataRoot = root.string();
    const std::optional<std::string> stop = lm::registerGameCharsets(charsets);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->rfind("The font MongolianBaiti cannot be loaded: ", 0), 0u) << *stop;
    EXPECT_NE(stop->find(c.says), std::string::npos) << *stop;
  }
}

}  // namespace
