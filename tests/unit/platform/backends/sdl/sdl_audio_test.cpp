// Sound services: the events they report, with and without an audio device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backends/null/null_audio.h"
#include "platform/backends/mixer/sdl_mixer_audio.h"
#include "tests/support/engine_rig.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::writeWav;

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

TEST(SdlMixerAudio, OpensTheDeviceOnFirstPlayAndReportsWhatPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  test::TempDir dir("sdl-audio");
  fs::path root = dir.path;
  writeWav(root / "sounds/right.wav", 441);
  {
    KeptEvents sink;
    SdlMixerAudio audio(sink, root.string(), 44100);
    auto right = audio.load("sounds/right.wav");
    EXPECT_NE(right, 0);
    EXPECT_EQ(audio.load("sounds/missing.wav"), 0);
    audio.setVolume(0.5);  // before the device: kept for it
    EXPECT_FALSE(audio.deviceOpen());
    audio.play(right);
    EXPECT_TRUE(audio.deviceOpen());
    audio.play(0);
    auto sounds = sink.of("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["name"], "right");
    auto volumes = sink.of("volume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0]["value"], 0.5);
  }
}

TEST(SdlMixerAudio, WithoutADeviceItStillReportsSounds) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  test::TempDir dir("sdl-audio-none");
  fs::path root = dir.path;
  writeWav(root / "sounds/click.wav", 100);
  {
    KeptEvents sink;
    SdlMixerAudio audio(sink, root.string(), 44100);
    audio.play(audio.load("sounds/click.wav"));
    EXPECT_FALSE(audio.deviceOpen());
    ASSERT_EQ(sink.of("sound").size(), 1u);
    EXPECT_EQ(sink.of("sound")[0]["name"], "click");
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace lm
