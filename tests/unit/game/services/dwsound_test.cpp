// The sound module's gate, its choice of service per store target, the registry's load order,
// and the analytics wrapper's windows rule and "none" name.
#include "game/services/dwsound.h"

#include <gtest/gtest.h>

#include "game/services/dwanalytics.h"
#include "platform/backends/null/null_analytics.h"

namespace lm {
namespace {

// Checks the sound module, the sound registry and the analytics wrapper against services that
// record their calls. The recording audio keeps paths, handles and volumes in separate lists and
// hands out handles from 1 in load order, so a handle tells which load produced it. The sound
// tests open the gate by hand where they expect a play to reach the service. The analytics test
// compares the recorded keys and events for three store targets.
struct RecordingAudio final : AudioService {
  std::vector<std::string> loads;
  std::vector<Handle> plays;
  std::vector<double> volumes;
  Handle load(const std::string& path) override {
    loads.push_back(path);
    return static_cast<Handle>(loads.size());
  }
  void play(Handle h) override { plays.push_back(h); }
  void setVolume(double v) override { volumes.push_back(v); }
};

TEST(DwSound, EachStoreTargetUsesOneServiceForEverything) {
  struct Case {
    const char* store;
    // True when the target is expected to use the second service passed to DwSound, false for the
    // first.
    bool events;
  } cases[] = {{"amazon", true}, {"google", true}, {"apple", false},
               {"windows", false}, {"nook", false}, {"none", false}};
  for (const Case& c : cases) {
    RecordingAudio mixing, events;
    DwSound sound(storeTarget(c.store), mixing, events);
    // The gate starts closed, and the play below would not be recorded without this.
    sound.canPlaySound = true;
    DwSound::Handle h = sound.loadSound("sounds/click.wav");
    sound.playSound(h);
    sound.setVolume(1);
    RecordingAudio& used = c.events ? events : mixing;
    RecordingAudio& unused = c.events ? mixing : events;
    EXPECT_EQ(used.loads.size(), 1u) << c.store;
    EXPECT_EQ(used.plays.size(), 1u) << c.store;
    EXPECT_EQ(used.volumes.size(), 1u) << c.store;
    // Loading, playing and volume must all go to one service, because a handle from one means
    // nothing to the other.
    EXPECT_TRUE(unused.loads.empty() && unused.plays.empty() && unused.volumes.empty()) << c.store;
  }
}

TEST(DwSound, GateIsClosedUntilOpenedAndClosesAgain) {
  RecordingAudio audio;
  DwSound sound(storeTarget("apple"), audio, audio);
  sound.playSound(3);
  EXPECT_TRUE(audio.plays.empty());
  sound.canPlaySound = true;
  sound.playSound(3);
  sound.canPlaySound = false;
  sound.playSound(4);
  // A play made while the gate is closed is dropped, not kept for later: neither the first 3 nor
  // the 4 turns up.
  EXPECT_EQ(audio.plays, std::vector<DwSound::Handle>{3});
}

TEST(SoundRegistry, LoadsTheThirteenSoundsInOrder) {
  RecordingAudio audio;
  DwSound sound(storeTarget("none"), audio, audio);
  SoundRegistry sounds;
  sounds.loadAll(sound);
  std::vector<std::string> want = {"sounds/click.wav", "sounds/clack.wav", "sounds/right.wav", "sounds/wrong.wav",
                                   "sounds/coins.wav", "sounds/tap0.wav",  "sounds/tap1.wav",  "sounds/tap2.wav",
                                   "sounds/tap3.wav",  "sounds/tap4.wav",  "sounds/tap5.wav",  "sounds/tap6.wav",
                                   "sounds/tap7.wav"};
  EXPECT_EQ(audio.loads, want);
  EXPECT_EQ(sounds.click, 1);
  EXPECT_EQ(sounds.coins, 5);
  // Five sounds load before the taps, so tap 0 gets handle 6 and tap 7 gets 6 + 7 = 13. Reordering
  // the loads would shift these numbers.
  EXPECT_EQ(sounds.tap[0], 6);
  EXPECT_EQ(sounds.tap[7], 13);
}

TEST(DwAnalytics, WindowsSendsNothingAndAnEmptyNameIsNone) {
  for (const char* store : {"windows", "apple", "nook"}) {
    NullAnalytics service;
    DwAnalytics analytics(storeTarget(store), service);
    analytics.init("ABCDEFGHIJ0123456789");
    analytics.logEvent("");
    analytics.logEvent("reorder");
    analytics.logEvent("puzzleCompleted", AnalyticsParams{{"hintsUsed", 1}});
    if (std::string(store) == "windows") {
      // Even the key given to init is held back on windows, not just the events.
      EXPECT_TRUE(service.keys.empty());
      EXPECT_TRUE(service.events.empty());
      continue;
    }
    EXPECT_EQ(service.keys.size(), 1u) << store;
    // The empty name is still sent, as "none", and an event without parameters carries nullopt
    // rather than an empty set.
    std::vector<NullAnalytics::Event> want = {
        {"none", std::nullopt}, {"reorder", std::nullopt}, {"puzzleCompleted", AnalyticsParams{{"hintsUsed", 1}}}};
    EXPECT_EQ(service.events, want) << store;
  }
}

}  // namespace
}  // namespace lm
