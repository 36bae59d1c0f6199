// The window's place across launches: what window.json may hold, writing it only when it changed,
// and fitting a remembered place to the desktop of today.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/backends/desktop/window_memory.h"
#include "platform/backends/sdl/window/window_keeper.h"
#include "platform/services/stores/documents_dir.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

// A placement written out and parsed again has to compare equal, with or without a position. A bad
// size or broken JSON voids the whole file, while a bad position or flag costs no more than
// itself.
TEST(WindowPlacementFile, OnlyAPlausiblePlacementIsReadBack) {
  // A negative x is a valid place, since a window can stand on a display to the left of the main
  // one. The sign alone therefore cannot mark a coordinate as bad.
  WindowPlacement full{500, 700, true, -20, 40, false, true};
  EXPECT_EQ(parsePlacement(placementText(full)), full);
  WindowPlacement unplaced{500, 700, false, 0, 0, true, false};
  EXPECT_EQ(parsePlacement(placementText(unplaced)), unplaced);

  // 9223372036854776308 is 2^63 + 500, so its low 32 bits are 500: narrowed to an int before the
  // range check, it would pass for a good width.
  const char* refused[] = {
      "",
      "garbage",
      "[500, 700]",
      R"({"height":700})",
      R"({"width":0,"height":700})",
      R"({"width":-500,"height":700})",
      R"({"width":500.5,"height":700})",
      R"({"width":"500","height":700})",
      R"({"width":1e12,"height":700})",
      R"({"width":500,"height":100001})",
      R"({"width":18446744073709551615,"height":700})",  // past long long: would wrap round to -1
      R"({"width":9223372036854776308,"height":700})",
      R"({"width":500,"height":700)",  // cut short by a crash mid-write elsewhere
  };
  for (const char* text : refused) EXPECT_FALSE(parsePlacement(text)) << text;

  // A place out of range, or half a place, is dropped; the size stands.
  auto p = parsePlacement(R"({"width":500,"height":700,"x":200000,"y":10,"fullscreen":"yes"})");
  // The fullscreen value here is a string, not a boolean; it reads as false and the rest of the
  // file still counts.
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->positioned);
  EXPECT_FALSE(p->fullscreen);
  p = parsePlacement(R"({"width":500,"height":700,"x":10})");
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->positioned);
  // 2^64 - 1 wrapped to a signed number is -1, which would pass for a real x because negative
  // places are allowed.
  p = parsePlacement(R"({"width":500,"height":700,"x":18446744073709551615,"y":10})");
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->positioned);
}

TEST(WindowMemoryFile, WrittenWhenItChangesAndKeptApartFromTheSaves) {
  test::TempDir dir("window-memory");
  FolderDocuments docs(dir.path);
  WindowMemory memory(docs);
  EXPECT_FALSE(memory.recall());  // first launch
  WindowPlacement p{500, 700, true, 10, 20, false, false};
  memory.remember(p);
  ASSERT_TRUE(docs.read("window.json"));
  EXPECT_EQ(*docs.read("window.json"), placementText(p));
  // The same placement again does not touch the file.
  std::ofstream(dir.file("window.json")) << "marker";
  // The file no longer holds the text of p, so the marker survives only if remember() compares
  // with the placement it last stored and not with the file's contents.
  memory.remember(p);
  EXPECT_EQ(*docs.read("window.json"), "marker");
  p.width = 600;
  memory.remember(p);
  EXPECT_EQ(*docs.read("window.json"), placementText(p));
  // A second object over the same folder has nothing in memory, so its answer has to come from the
  // file.
  WindowMemory nextLaunch(docs);
  EXPECT_EQ(nextLaunch.recall(), p);
  EXPECT_FALSE(docs.exists("userSettings.json"));
  EXPECT_FALSE(docs.exists("userSettings.sqlite"));
}

TEST(WindowMemoryFile, AFileThatCannotBeWrittenIsNoFault) {
  test::TempDir dir("window-memory-dir");
  FolderDocuments docs(dir.path);
  std::filesystem::create_directory(dir.file("window.json"));  // in the way of the file
  WindowMemory memory(docs);
  EXPECT_FALSE(memory.recall());
  Log::setQuiet(false);  // the tests' log is quiet; this one reads what it says
  testing::internal::CaptureStderr();
  memory.remember({500, 700, false, 0, 0, false, false});
  // The width differs from the call before, so this is not skipped as an unchanged placement.
  memory.remember({510, 700, false, 0, 0, false, false});
  std::string err = testing::internal::GetCapturedStderr();
  // The setting is shared by the whole process, so it is put back for the tests that run after
  // this one.
  Log::setQuiet(true);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;  // said once, not at every change
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("window.json")));
}

TEST(WindowFit, ARememberedPlaceIsMadeToFitTodaysDesktop) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver";
  // The display's real bounds serve to put windows off the screen; sizes are limited by the fixed
  // usable area below, so 3000 x 2000 becomes 1000 x 800 on any machine.
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  const SDL_Rect usable{0, 0, 1000, 800};
  struct Case {
    const char* what;
    WindowPlacement p;
    int w, h;
    bool keepsPlace;
    Uint32 flags;
  };
  const Case cases[] = {
      {"as it was", {500, 700, true, 30, 40, false, false}, 500, 700, true, 0},
      {"larger than the desktop now", {3000, 2000, false, 0, 0, false, false}, 1000, 800, false, 0},
      {"below the minimum", {100, 100, false, 0, 0, false, false}, kMinWindowWidth, kMinWindowHeight, false, 0},
      {"on a screen no longer there", {500, 700, true, display.w + 5000, 0, false, false}, 500, 700, false, 0},
      {"all but a sliver off the screen", {500, 700, true, display.w - 10, 0, false, false}, 500, 700, false, 0},
      {"full screen", {500, 700, false, 0, 0, true, false}, 500, 700, false, SDL_WINDOW_FULLSCREEN_DESKTOP},
      {"maximised", {500, 700, false, 0, 0, false, true}, 500, 700, false, SDL_WINDOW_MAXIMIZED},
  };
  for (const Case& c : cases) {
    // -1 stands for no place chosen: fitRemembered() leaves x alone when it drops the position,
    // and no case has -1 as its own x.
    int w = 0, h = 0, x = -1, y = -1;
    Uint32 flags = 0;
    fitRemembered(c.p, usable, w, h, x, y, flags);
    EXPECT_EQ(w, c.w) << c.what;
    EXPECT_EQ(h, c.h) << c.what;
    EXPECT_EQ(x != -1, c.keepsPlace) << c.what;
    if (c.keepsPlace) {
      EXPECT_EQ(y, c.p.y) << c.what;
    }
    EXPECT_EQ(flags, c.flags) << c.what;
  }
  // SDL counts the starts of a subsystem, so this undoes the one start made above and no other.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace lm
