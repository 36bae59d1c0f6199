// The mixer on SDL's dummy audio driver: the events it reports, the device opened by the first
// sound, closed after two seconds of silence and opened again, whole, by the next sound.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backends/mixer/sdl_mixer_audio.h"
#include "platform/engine/time/timers.h"
#include "tests/support/engine_rig.h"
#include "tests/support/files.h"
#include "tests/support/kept_events.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::writeWav;

TEST(SdlMixerAudio, OpensTheDeviceOnFirstPlayAndReportsWhatPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  test::TempDir dir("sdl-audio");
  fs::path root = dir.path;
  writeWav(root / "sounds/right.wav", 441);
  {
    KeptEvents sink;
    test::FakeClock clock;
    Timers timers;
    SdlMixerAudio audio(sink, clock, timers, root.string(), 44100);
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
    test::FakeClock clock;
    Timers timers;
    SdlMixerAudio audio(sink, clock, timers, root.string(), 44100);
    audio.play(audio.load("sounds/click.wav"));
    EXPECT_FALSE(audio.deviceOpen());
    ASSERT_EQ(sink.of("sound").size(), 1u);
    EXPECT_EQ(sink.of("sound")[0]["name"], "click");
    EXPECT_EQ(timers.pending(), 0u) << "nothing to rest without a device";
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Time passes on the fake clock only: the dummy device plays in real time, so the sounds are
// long enough (seconds) to be still playing when the test looks right after starting one.
struct MixerRestFixture : ::testing::Test {
  test::TempDir dir{"sdl-audio-rest"};
  KeptEvents sink;
  test::FakeClock clock;
  Timers timers;
  std::unique_ptr<SdlMixerAudio> audio;
  AudioService::Handle long2s = 0, short1s = 0;

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path root = dir.path;
    writeWav(root / "sounds/long.wav", 88200);   // 2 s
    writeWav(root / "sounds/short.wav", 44100);  // 1 s
    writeWav(root / "sounds/late.wav", 44100);
    audio = std::make_unique<SdlMixerAudio>(sink, clock, timers, dir.path, 44100);
    long2s = audio->load("sounds/long.wav");
    short1s = audio->load("sounds/short.wav");
  }
  void pass(double ms) {
    clock.advance(ms);
    timers.runDue(clock.elapsedMs());
  }
  // What SDL_mixer itself says, apart from the service's own account, once a close that is on
  // its way has ended.
  bool mixerOpen() {
    audio->finishClosing();
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
  }
  bool somethingPlays() { return mixerOpen() && Mix_Playing(-1) > 0; }
};

TEST_F(MixerRestFixture, TheDeviceClosesTwoSecondsAfterTheLastSoundHasPlayedOut) {
  struct Step {
    const char* what;
    double afterMs;             // time passed since the step before
    AudioService::Handle* play;  // then this sound plays (nullptr: none)
    bool open;                  // the device afterwards
  };
  const Step steps[] = {
      {"the first sound opens the device", 0, &short1s, true},
      {"1.9 s after it ended", 2900, nullptr, true},
      {"2 s after it ended", 100, nullptr, false},
      {"the next sound opens it again", 5000, &long2s, true},
      // A shorter sound while the long one plays: the silence starts when the long one ends.
      {"a short sound 0.5 s into the long one", 500, &short1s, true},
      {"the short one's end + 2 s", 3000, nullptr, true},
      {"the long one's end + 1.9 s", 400, nullptr, true},
      {"the long one's end + 2 s", 100, nullptr, false},
      // A sound in the silence before the rest starts the two seconds again.
      {"once more", 1000, &short1s, true},
      {"1 s into the silence after it", 2000, &short1s, true},
      {"1.9 s after the last", 2900, nullptr, true},
      {"2 s after the last", 100, nullptr, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    pass(s.afterMs);
    if (s.play) audio->play(*s.play);
    EXPECT_EQ(audio->deviceOpen(), s.open);
    EXPECT_EQ(mixerOpen(), s.open);
    if (s.play) {
      EXPECT_TRUE(somethingPlays()) << "the sound that woke the device plays";
    }
  }
  EXPECT_EQ(sink.of("sound").size(), 5u);
}

TEST_F(MixerRestFixture, WhatChangedWhileResting) {
  audio->setVolume(0.5);
  audio->play(short1s);
  EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 2);
  pass(3000);
  ASSERT_FALSE(mixerOpen());
  audio->setVolume(0.25);
  auto late = audio->load("sounds/late.wav");  // a sound first loaded while the device rests
  ASSERT_NE(late, 0);
  audio->play(late);
  ASSERT_TRUE(audio->deviceOpen());
  EXPECT_TRUE(somethingPlays()) << "loaded for the device it wakes";
  EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 4) << "the volume set while resting";
  EXPECT_EQ(Mix_AllocateChannels(-1), 16);
  auto sounds = sink.of("sound");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[1]["name"], "late");
}

TEST_F(MixerRestFixture, AServiceGoneBeforeItsRestLeavesNoTimerBehind) {
  audio->play(long2s);
  EXPECT_EQ(timers.pending(), 1u);
  audio.reset();
  EXPECT_EQ(timers.pending(), 0u);
  pass(10000);  // would have called into the service
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace lm
