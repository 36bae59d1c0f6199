// SDL_mixer behind the game's sound service; one mixer stands for the mixing and event services.
#pragma once
#include <string>
#include <thread>
#include <vector>

#include "platform/event_sink.h"
#include "platform/services/audio.h"
#include "platform/engine/time/timers.h"

struct Mix_Chunk;

namespace lm {

class Clock;

class SdlMixerAudio final : public AudioService {
 public:
  // The device (stereo at sampleRate, a small buffer: closing costs a few buffers' time) is opened
  // when the first sound plays, not at start-up: probing the system's audio can take longer
  // than everything else before the first frame. When it cannot be opened that is said once
  // and the service goes on silently, still reporting what it would play.
  // An open device costs CPU in the game and in the sound server even when nothing plays, so it
  // is closed once kRestAfterMs have passed in silence (timed on clock and timers, the event
  // thread's) and opened again by the next sound, which then starts whole. Closing waits for
  // SDL's audio thread to end (a few buffers' time, 30 ms and more), so it is done on a thread
  // of its own; a sound in that moment waits for it.
  // volume is where it starts (a service made late takes over the volume set before it).
  SdlMixerAudio(EventSink& sink, Clock& clock, Timers& timers, std::string dataRoot, int sampleRate,
                double volume = 1);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  static constexpr double kRestAfterMs = 2000;

  bool deviceOpen() const { return state_ == State::Open; }
  void finishClosing();  // until a device being closed in the background is closed
  Handle load(const std::string& path) override;  // 0 (one line on stderr) if there is no such file
  void play(Handle handle) override;              // on a free channel; reports when one started
  void setVolume(double volume) override;         // every channel

 private:
  // Closed: never opened. Resting: closed after a silence, the sounds kept decoded for it.
  enum class State { Closed, Open, Resting, Failed };
  struct Sound {
    std::string path, name;
    Mix_Chunk* chunk = nullptr;
    bool tried = false;  // loaded, or failed to, for the device's format
  };
  struct Format { int frequency = 0, channels = 0; unsigned short format = 0; };
  void openDevice();
  void loadChunk(Sound& s);
  double lengthMs(const Mix_Chunk* chunk) const;
  void restWhenQuiet();
  void rest();
  EventSink& sink_;
  Clock& clock_;
  Timers& timers_;
  std::string root_;
  int sampleRate_;
  State state_ = State::Closed;
  bool audioUp_ = false;  // SDL's audio subsystem, started by the first open and kept while resting
  double volume_ = 1;
  std::vector<Sound> sounds_;
  Format format_;            // the device's, which the chunks were converted to
  double quietAtMs_ = 0;     // when the last sound started so far has played out
  Timers::Id restTimer_ = 0;  // 0: none pending
  // Closes the device after a silence. Until it has ended nothing else touches the mixer.
  std::thread closer_;
};

}  // namespace lm
