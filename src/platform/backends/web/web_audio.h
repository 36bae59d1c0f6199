// The thirteen sounds through Web Audio: each file (fetched by the page after the first frame)
// decoded once into a buffer, played on a fresh source through one gain for the volume.
// Browsers keep audio locked until the player first
// touches the page or presses a key; the first such gesture unlocks it, and sounds asked for
// before then stay silent. A running audio context costs CPU even when silent, so it is
// suspended two seconds after the last sound has ended and while the page is hidden, and woken
// by the next sound or the next touch or key (in the gesture, where browsers allow it).
#pragma once
#include <string>
#include <vector>

#include "platform/event_sink.h"
#include "platform/services/audio.h"

namespace lm {

class WebAudio final : public AudioService {
 public:
  explicit WebAudio(EventSink& sink);
  // The page's file for a sound the game names ("sounds/click.wav": the page has it as MP3); 0
  // when the build has none.
  Handle load(const std::string& path) override;
  // Reports the "sound" event for every sound the game plays, heard or still locked.
  void play(Handle handle) override;
  void setVolume(double volume) override;  // reports the "volume" event

 private:
  EventSink& sink_;
  std::vector<std::string> names_;  // handle - 1 -> event name
};

}  // namespace lm
