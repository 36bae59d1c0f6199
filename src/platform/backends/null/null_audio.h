// Audio with no device (--headless, or no sound card): reports the same events, plays nothing.
#pragma once
#include <string>
#include <vector>

#include "platform/event_sink.h"
#include "platform/services/audio.h"

namespace lm {

// "sounds/click.wav" -> "click": the name the "sound" event carries.
std::string soundName(const std::string& path);

class NullAudio final : public AudioService {
 public:
  // Without a sink the reports are dropped.
  NullAudio() : sink_(dropped_) {}
  explicit NullAudio(EventSink& sink) : sink_(sink) {}
  // A copy would report into the other's sink.
  NullAudio(const NullAudio&) = delete;
  NullAudio& operator=(const NullAudio&) = delete;
  // Never reads the file, so a run without a device depends on nothing but the game's calls.
  Handle load(const std::string& path) override;
  void play(Handle handle) override;
  void setVolume(double volume) override;

 private:
  NullEventSink dropped_;
  EventSink& sink_;
  std::vector<std::string> names_;  // handle - 1 -> event name
};

}  // namespace lm
