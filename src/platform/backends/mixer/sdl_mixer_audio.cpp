// Mixer audio: the device opened on first use and closed after a silence, WAV chunks on free
// channels, one volume for all.
#include "platform/backends/mixer/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/backends/null/null_audio.h"
#include "platform/engine/log.h"
#include "platform/engine/time/clock.h"

namespace lm {

SdlMixerAudio::SdlMixerAudio(EventSink& sink, Clock& clock, Timers& timers, std::string dataRoot, int sampleRate,
                             double volume)
    : sink_(sink),
      clock_(clock),
      timers_(timers),
      root_(std::move(dataRoot)),
      sampleRate_(sampleRate),
      volume_(std::clamp(volume, 0.0, 1.0)) {}

SdlMixerAudio::~SdlMixerAudio() {
  if (restTimer_) timers_.cancel(restTimer_);
  finishClosing();
  if (state_ == State::Open) Mix_HaltChannel(-1);
  for (Sound& s : sounds_)
    if (s.chunk) Mix_FreeChunk(s.chunk);
  if (state_ == State::Open) Mix_CloseAudio();
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::loadChunk(Sound& s) {
  s.tried = true;
  s.chunk = Mix_LoadWAV((root_ + "/" + s.path).c_str());
  if (!s.chunk) Log::warn("cannot load sound ", s.path, ": ", Mix_GetError());
}

void SdlMixerAudio::finishClosing() {
  if (closer_.joinable()) closer_.join();
}

void SdlMixerAudio::openDevice() {
  const bool again = state_ == State::Resting;
  finishClosing();
  state_ = State::Failed;
  if (!audioUp_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::warn("no audio device, playing silently: ", SDL_GetError());
      return;
    }
    audioUp_ = true;
  }
  if (Mix_OpenAudio(sampleRate_, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    Log::warn("no audio device, playing silently: ", Mix_GetError());
    if (!again) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audioUp_ = false;
    }
    return;
  }
  state_ = State::Open;
  Mix_AllocateChannels(16);
  Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  Format now;
  Mix_QuerySpec(&now.frequency, &now.format, &now.channels);
  // Chunks are converted to the device's format as they load: a device that comes back in
  // another one (the system's output changed meanwhile) needs them loaded again.
  if (again && (now.frequency != format_.frequency || now.format != format_.format || now.channels != format_.channels))
    for (Sound& s : sounds_) {
      if (s.chunk) Mix_FreeChunk(s.chunk);
      s = Sound{s.path, s.name};
    }
  format_ = now;
  for (Sound& s : sounds_)
    if (!s.tried) loadChunk(s);
}

double SdlMixerAudio::lengthMs(const Mix_Chunk* chunk) const {
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(format_.format) / 8 * format_.channels;
  if (!chunk || bytesPerFrame <= 0 || format_.frequency <= 0) return 0;
  return 1000.0 * chunk->alen / bytesPerFrame / format_.frequency;
}

void SdlMixerAudio::restWhenQuiet() {
  if (restTimer_) timers_.cancel(restTimer_);
  const double now = clock_.elapsedMs();
  restTimer_ = timers_.after(now, std::max(0.0, quietAtMs_ + kRestAfterMs - now), [this] {
    restTimer_ = 0;
    rest();
  });
}

void SdlMixerAudio::rest() {
  if (state_ != State::Open) return;
  Mix_HaltChannel(-1);  // nothing plays by now; this keeps a late tail from outliving its device
  state_ = State::Resting;
  closer_ = std::thread([] { Mix_CloseAudio(); });
}

AudioService::Handle SdlMixerAudio::load(const std::string& path) {
  struct stat st {};
  if (::stat((root_ + "/" + path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Log::warn("no sound file ", path);
    return 0;
  }
  Sound s{path, soundName(path)};
  // The mixer converts a chunk to the open device's format, so without one it waits for the next.
  if (state_ == State::Open) loadChunk(s);
  sounds_.push_back(std::move(s));
  return static_cast<Handle>(sounds_.size());
}

void SdlMixerAudio::play(Handle handle) {
  if (handle < 1 || handle > static_cast<Handle>(sounds_.size())) return;
  if (state_ == State::Closed || state_ == State::Resting) openDevice();
  const Sound& s = sounds_[handle - 1];
  // Without a device the sound is reported as started, as the null service would.
  if (state_ == State::Failed) {
    sink_.emit({"sound", {{"name", s.name}}});
    return;
  }
  const bool started = s.chunk && Mix_PlayChannel(-1, s.chunk, 0) >= 0;
  if (started) quietAtMs_ = std::max(quietAtMs_, clock_.elapsedMs() + lengthMs(s.chunk));
  restWhenQuiet();  // a device opened for a sound that could not start rests as well
  if (started) sink_.emit({"sound", {{"name", s.name}}});
}

void SdlMixerAudio::setVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (state_ == State::Open) Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  sink_.emit({"volume", {{"value", volume_}}});
}

}  // namespace lm
