// HTTP GET on a worker thread; the completion is posted back to the event thread.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace lm {

// How far a client lets outside input go: the body's size, the whole request's time, redirects.
struct HttpLimits {
  std::size_t maxBodyBytes = 64 * 1024;
  long timeoutMs = 10000;
  long maxRedirects = 3;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void get(const std::string& url, std::function<void(bool error, std::string body)> done) = 0;
  // Headless runs wait for the answer before the next script command (at most the time-out).
  virtual void waitIdle() {}
};

}  // namespace lm
