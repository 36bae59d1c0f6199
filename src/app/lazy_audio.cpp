// Loading the audio module on first use.
#include "app/lazy_audio.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "app/module_loader.h"
#include "platform/backends/module_entry.h"
#include "platform/backends/null/null_audio.h"
#include "platform/event_sink.h"

namespace lm {

LazyAudio::LazyAudio(EventSink& sink, Clock& clock, Timers& timers, std::string dataRoot, int sampleRate)
    : sink_(sink), clock_(clock), timers_(timers), root_(std::move(dataRoot)), sampleRate_(sampleRate) {}

LazyAudio::~LazyAudio() {
  if (warm_.joinable()) warm_.join();
  real_.reset();  // before the module's code could go (it never does: modules stay loaded)
}

void LazyAudio::warmUp() {
  // Once real() has run or a thread was started there is nothing left to warm; assigning over a
  // joinable std::thread would end the process.
  if (tried_ || warm_.joinable()) return;
  warm_ = std::thread([] { moduleSymbol(kAudioModule, "lm_module_make_audio"); });
}

AudioService* LazyAudio::real() {
  if (tried_) return real_.get();
  // Set before the attempt, so a missing module is not looked for again at each sound.
  tried_ = true;
  if (warm_.joinable()) warm_.join();
  auto make = reinterpret_cast<MakeAudio>(moduleSymbol(kAudioModule, "lm_module_make_audio"));
  if (!make) return nullptr;
  real_.reset(make(&sink_, &clock_, &timers_, root_.c_str(), sampleRate_, volume_));
  // The same files in the same order give the same handles.
  for (const std::string& path : paths_) real_->load(path);
  return real_.get();
}

AudioService::Handle LazyAudio::load(const std::string& path) {
  if (real_) {
    Handle h = real_->load(path);
    if (h) paths_.push_back(path);
    return h;
  }
  struct stat st {};
  if (::stat((root_ + "/" + path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "lexi-maestro: no sound file %s\n", path.c_str());
    return 0;
  }
  // Handles are positions counted from 1: the third path gets handle 3, and 0 stays free for
  // failure.
  paths_.push_back(path);
  return static_cast<Handle>(paths_.size());
}

void LazyAudio::play(Handle handle) {
  if (handle < 1 || handle > static_cast<Handle>(paths_.size())) return;
  if (AudioService* r = real()) return r->play(handle);
  sink_.emit({"sound", {{"name", soundName(paths_[static_cast<std::size_t>(handle - 1)])}}});
}

void LazyAudio::setVolume(double volume) {
  if (real_) return real_->setVolume(volume);
  volume_ = std::clamp(volume, 0.0, 1.0);
  sink_.emit({"volume", {{"value", volume_}}});
}

}  // namespace lm
