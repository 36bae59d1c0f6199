// Stand-in services: they report their calls as events and do nothing else.
#include "app/stand_ins.h"

namespace lm {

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
