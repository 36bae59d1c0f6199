// HTTP GET on a worker thread; the completion is posted back to the event thread.
#pragma once
#include <functional>
#include <string>

namespace lm {

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void get(const std::string& url, std::function<void(bool error, std::string body)> done) = 0;
  // Headless runs wait for the answer before the next script command (at most the time-out).
  virtual void waitIdle() {}
};

}  // namespace lm
