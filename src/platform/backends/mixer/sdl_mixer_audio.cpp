// Mixer audio: the device opened on first use, WAV chunks on free channels, one volume for all.
#include "platform/backends/mixer/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/backends/null/null_audio.h"
#include "platform/engine/log.h"

namespace lm {

SdlMixerAudio::SdlMixerAudio(EventSink& sink, std::string dataRoot, int sampleRate, double volume)
    : sink_(sink), root_(std::move(dataRoot)), sampleRate_(sampleRate), volume_(std::clamp(volume, 0.0, 1.0)) {}

SdlMixerAudio::~SdlMixerAudio() {
  if (state_ != State::Open) return;
  Mix_HaltChannel(-1);
  for (Sound& s : sounds_)
    if (s.chunk) Mix_FreeChunk(s.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::openDevice() {
  state_ = State::Failed;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warn("no audio device, playing silently: ", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(sampleRate_, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    Log::warn("no audio device, playing silently: ", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  state_ = State::Open;
  Mix_AllocateChannels(16);
  Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  for (Sound& s : sounds_) {
    s.chunk = Mix_LoadWAV((root_ + "/" + s.path).c_str());
    if (!s.chunk) Log::warn("cannot load sound ", s.path, ": ", Mix_GetError());
  }
}

AudioService::Handle SdlMixerAudio::load(const std::string& path) {
  struct stat st {};
  if (::stat((root_ + "/" + path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Log::warn("no sound file ", path);
    return 0;
  }
  Sound s{path, soundName(path)};
  if (state_ == State::Open) {
    s.chunk = Mix_LoadWAV((root_ + "/" + path).c_str());
    if (!s.chunk) Log::warn("cannot load sound ", path, ": ", Mix_GetError());
  }
  sounds_.push_back(std::move(s));
  return static_cast<Handle>(sounds_.size());
}

void SdlMixerAudio::play(Handle handle) {
  if (handle < 1 || handle > static_cast<Handle>(sounds_.size())) return;
  if (state_ == State::Closed) openDevice();
  const Sound& s = sounds_[handle - 1];
  // Without a device the sound is reported as started, as the null service would.
  if (state_ == State::Failed || (s.chunk && Mix_PlayChannel(-1, s.chunk, 0) >= 0))
    sink_.emit({"sound", {{"name", s.name}}});
}

void SdlMixerAudio::setVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (state_ == State::Open) Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  sink_.emit({"volume", {{"value", volume_}}});
}

}  // namespace lm
