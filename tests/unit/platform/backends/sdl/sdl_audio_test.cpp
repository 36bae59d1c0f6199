// The sound service with nothing behind it: the events it reports.
#include <gtest/gtest.h>

#include "platform/backends/null/null_audio.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

TEST(SdlNullAudio, ReportsWhatWouldPlayWithoutReadingFiles) {
  KeptEvents sink;
  NullAudio audio(sink);
  auto click = audio.load("sounds/click.wav");
  auto tap = audio.load("sounds/tap3.wav");  // need not exist
  EXPECT_NE(click, 0);
  EXPECT_NE(click, tap);
  audio.play(tap);
  audio.play(0);
  audio.play(99);
  audio.setVolume(0);
  audio.setVolume(1);
  ASSERT_EQ(sink.events.size(), 3u);
  EXPECT_EQ(sink.events[0], (nlohmann::json{{"event", "sound"}, {"name", "tap3"}}));
  EXPECT_EQ(sink.events[1], (nlohmann::json{{"event", "volume"}, {"value", 0.0}}));
  EXPECT_EQ(sink.events[2]["value"], 1.0);
}

}  // namespace
}  // namespace lm
