// SDL_mixer behind the game's sound service; one mixer stands for the mixing and event services.
#pragma once
#include <string>
#include <vector>

#include "platform/event_sink.h"
#include "platform/services/audio.h"

struct Mix_Chunk;

namespace lm {

class SdlMixerAudio final : public AudioService {
 public:
  // The device (stereo at sampleRate, a small buffer: closing costs a few buffers' time) is opened
  // when the first sound plays, not at start-up: probing the system's audio can take longer
  // than everything else before the first frame. When it cannot be opened that is said once
  // and the service goes on silently, still reporting what it would play.
  // volume is where it starts (a service made late takes over the volume set before it).
  SdlMixerAudio(EventSink& sink, std::string dataRoot, int sampleRate, double volume = 1);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  bool deviceOpen() const { return state_ == State::Open; }
  Handle load(const std::string& path) override;  // 0 (one line on stderr) if there is no such file
  void play(Handle handle) override;              // on a free channel; reports when one started
  void setVolume(double volume) override;         // every channel

 private:
  enum class State { Closed, Open, Failed };
  struct Sound { std::string path, name; Mix_Chunk* chunk = nullptr; };
  void openDevice();
  EventSink& sink_;
  std::string root_;
  int sampleRate_;
  State state_ = State::Closed;
  double volume_ = 1;
  std::vector<Sound> sounds_;
};

}  // namespace lm
