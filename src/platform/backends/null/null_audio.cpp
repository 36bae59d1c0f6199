// Null audio: handles are indices into the loaded names; play and volume only report.
#include "platform/backends/null/null_audio.h"

#include <algorithm>
#include <filesystem>

namespace lm {

std::string soundName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

AudioService::Handle NullAudio::load(const std::string& path) {
  names_.push_back(soundName(path));
  return static_cast<Handle>(names_.size());
}

void NullAudio::play(Handle handle) {
  if (handle < 1 || handle > static_cast<Handle>(names_.size())) return;
  sink_.emit({"sound", {{"name", names_[handle - 1]}}});
}

void NullAudio::setVolume(double volume) {
  sink_.emit({"volume", {{"value", std::clamp(volume, 0.0, 1.0)}}});
}

}  // namespace lm
