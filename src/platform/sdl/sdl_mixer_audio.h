// SDL_mixer behind the game's sound service; one mixer stands for the mixing and event services.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/event_sink.h"
#include "platform/sdl/null_audio.h"
#include "platform/services/audio.h"

struct Mix_Chunk;

namespace lm {

class SdlMixerAudio final : public AudioService {
 public:
  // Opens the device at 44100 Hz stereo with a small buffer (closing costs a few buffers' time).
  // When no device can be opened it says so once and behaves as NullAudio.
  SdlMixerAudio(EventSink& sink, std::string dataRoot);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  bool deviceOpen() const { return open_; }
  Handle load(const std::string& path) override;  // 0 (one line on stderr) if it cannot be read
  void play(Handle handle) override;              // on a free channel; reports when one started
  void setVolume(double volume) override;         // every channel

 private:
  struct Sound { std::string name; Mix_Chunk* chunk; };
  EventSink& sink_;
  std::string root_;
  bool open_ = false;
  std::unique_ptr<NullAudio> fallback_;
  std::vector<Sound> sounds_;
};

}  // namespace lm
