// Stand-in services: they report their calls as events and do nothing else.
#include "app/stand_ins.h"

#include <algorithm>
#include <cstdio>

#include "platform/sdl/url_check.h"

namespace lm {

AudioService::Handle StandInAudio::load(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  name = name.substr(0, name.find_last_of('.'));
  names_.push_back(name);
  return static_cast<Handle>(names_.size());
}

void StandInAudio::play(Handle handle) {
  if (handle < 1 || handle > static_cast<Handle>(names_.size())) return;
  sink_.emit({{"event", "sound"}, {"name", names_[static_cast<std::size_t>(handle - 1)]}});
}

void StandInAudio::setVolume(double volume) {
  sink_.emit({{"event", "volume"}, {"value", std::clamp(volume, 0.0, 1.0)}});
}

bool StandInSystem::openUrl(const std::string& url) {
  sink_.emit({{"event", "url"}, {"url", url}});
  bool answer = nextAnswer.value_or(true);
  nextAnswer.reset();
  if (!isOpenableUrl(url)) {
    std::fprintf(stderr, "lexi-maestro: not opening %s: only http and https addresses are opened\n", url.c_str());
    return false;
  }
  return answer;
}

void StandInSystem::showRatePage(const std::string& store, const std::string& id) {
  sink_.emit({{"event", "rate"}, {"store", store}, {"id", id}});
}

void StandInSystem::requestSuspend() {
  sink_.emit({{"event", "suspend-request"}});
  if (onSuspend) onSuspend();
}

void StandInHttp::get(const std::string& url, std::function<void(bool error, std::string body)> done) {
  sink_.emit({{"event", "http"}, {"url", url}});
  queue_.post([done = std::move(done)] {
    if (done) done(true, "");
  });
}

void StandInRewardVideo::start(const std::string&, std::function<void(const VideoEvent&)> listener) {
  listener_ = std::move(listener);
  sink_.emit({{"event", "video"}, {"action", "init"}});
}

void StandInRewardVideo::show() { sink_.emit({{"event", "video"}, {"action", "show"}}); }

void StandInRewardVideo::deliver(const VideoEvent& ev) {
  queue_.post([this, ev] {
    if (listener_) listener_(ev);
  });
}

}  // namespace lm
