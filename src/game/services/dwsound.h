// The game's one path to sound effects: loads into handles, plays them while the gate is open,
// sets the volume. The store target picks the service once.
#pragma once
#include <string>

#include "game/store_target.h"
#include "platform/services/audio.h"

namespace lm {

class DwSound {
 public:
  using Handle = AudioService::Handle;
  DwSound(const StoreTarget& store, AudioService& mixing, AudioService& events)
      : service_(soundService(store, mixing, events)) {}
  // The store target's sound service: event sounds where it has them, mixing audio elsewhere.
  static AudioService& soundService(const StoreTarget& store, AudioService& mixing, AudioService& events) {
    return store.eventAudio ? events : mixing;
  }
  Handle loadSound(const std::string& path);
  void playSound(Handle handle);  // nothing while canPlaySound is false
  void setVolume(double volume);
  bool canPlaySound = false;

 private:
  AudioService& service_;
};

// The thirteen sounds every module plays, loaded once at start-up.
struct SoundRegistry {
  DwSound::Handle click = 0, clack = 0, right = 0, wrong = 0, coins = 0;
  DwSound::Handle tap[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // tap0 .. tap7
  void loadAll(DwSound& dwsound);  // in the registry's order
};

}  // namespace lm
