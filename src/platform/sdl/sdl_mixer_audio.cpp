// Mixer audio: WAV chunks on free channels, one volume for every channel.
#include "platform/sdl/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lm {

SdlMixerAudio::SdlMixerAudio(EventSink& sink, std::string dataRoot) : sink_(sink), root_(std::move(dataRoot)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) == 0) {
      open_ = true;
      Mix_AllocateChannels(16);
    } else {
      // Undone here because the destructor returns early when the device never opened.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  // From here on fallback_ is set exactly when open_ is false, which is why the other methods test
  // it first and then use the mixer freely.
  if (!open_) {
    std::fprintf(stderr, "lexi-maestro: no audio device, playing silently: %s\n", SDL_GetError());
    fallback_ = std::make_unique<NullAudio>(sink_);
  }
}

SdlMixerAudio::~SdlMixerAudio() {
  if (!open_) return;
  // Playback stops before the chunks are freed, since a channel may still be reading one, and the
  // chunks go before the mixer closes.
  Mix_HaltChannel(-1);
  for (Sound& s : sounds_) Mix_FreeChunk(s.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioService::Handle SdlMixerAudio::load(const std::string& path) {
  if (fallback_) return fallback_->load(path);
  std::string full = root_ + "/" + path;
  Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
  if (!chunk) {
    std::fprintf(stderr, "lexi-maestro: cannot load sound %s: %s\n", path.c_str(), Mix_GetError());
    return 0;
  }
  sounds_.push_back({soundName(path), chunk});
  // The handle is the index plus one, so the first sound is 1 and 0 stays free to mean failure.
  // Loading a path twice gives two handles.
  return static_cast<Handle>(sounds_.size());
}

void SdlMixerAudio::play(Handle handle) {
  if (fallback_) return fallback_->play(handle);
  if (handle < 1 || handle > static_cast<Handle>(sounds_.size())) return;
  const Sound& s = sounds_[handle - 1];
  // With all 16 channels busy this returns -1, and the sound is dropped without an event.
  if (Mix_PlayChannel(-1, s.chunk, 0) >= 0) sink_.emit({{"event", "sound"}, {"name", s.name}});
}

void SdlMixerAudio::setVolume(double volume) {
  if (fallback_) return fallback_->setVolume(volume);
  volume = std::clamp(volume, 0.0, 1.0);
  // A volume of 0.5 becomes 64 of 128; 1.5 is clamped first, and the event reports the clamped
  // 1.0.
  Mix_Volume(-1, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  sink_.emit({{"event", "volume"}, {"value", volume}});
}

}  // namespace lm
