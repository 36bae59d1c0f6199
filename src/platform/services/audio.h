// A sound service: load a file into a handle, play a handle, set the volume of everything it plays.
// The mixing audio service and the event-sound service both have this shape.
#pragma once
#include <string>

namespace lm {

class AudioService {
 public:
  using Handle = int;  // 0 is never a loaded sound
  virtual ~AudioService() = default;
  virtual Handle load(const std::string& path) = 0;  // path as the game names it: "sounds/click.wav"
  virtual void play(Handle handle) = 0;              // reports the "sound" event when it starts
  virtual void setVolume(double volume) = 0;         // 0..1; reports the "volume" event
  virtual bool supportsMixingMode() const { return false; }
  virtual void setAmbientMixing() {}
};

}  // namespace lm
