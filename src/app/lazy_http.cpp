// Loading the network module on first use, off the event thread.
#include "app/lazy_http.h"

#include "app/module_loader.h"
#include "platform/backends/module_entry.h"
#include "platform/engine/time/event_queue.h"

namespace lm {

LazyHttp::LazyHttp(EventQueue& queue, EventSink& sink, HttpLimits limits)
    : queue_(queue), sink_(sink), limits_(limits) {}

LazyHttp::~LazyHttp() {
  if (loader_.joinable()) loader_.join();
}

void LazyHttp::get(const std::string& url, std::function<void(bool error, std::string body)> done) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (loaded_) {
    lock.unlock();
    if (real_) real_->get(url, std::move(done));
    else queue_.post([done = std::move(done)] { done(true, {}); });
    return;
  }
  waiting_.push_back({url, std::move(done)});
  if (!loader_.joinable()) loader_ = std::thread([this] { load(); });
}

void LazyHttp::load() {
  std::unique_ptr<HttpClient> client;
  if (auto make = reinterpret_cast<MakeHttp>(moduleSymbol(kNetModule, "lm_module_make_http")))
    client.reset(make(&queue_, &sink_, &limits_));
  std::unique_lock<std::mutex> lock(mutex_);
  real_ = std::move(client);
  // Handed over under the lock, so a request made meanwhile cannot overtake them.
  for (Job& job : waiting_) {
    if (real_) real_->get(job.url, std::move(job.done));
    else queue_.post([done = std::move(job.done)] { done(true, {}); });
  }
  waiting_.clear();
  loaded_ = true;
  loadedCv_.notify_all();
}

void LazyHttp::waitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!loader_.joinable()) return;  // nothing was ever asked
  loadedCv_.wait(lock, [this] { return loaded_; });
  HttpClient* real = real_.get();
  lock.unlock();
  if (real) real->waitIdle();
}

}  // namespace lm
