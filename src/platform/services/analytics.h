// The analytics service: started with a key, then handed events with optional whole-number values.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace lm {

using AnalyticsParams = std::map<std::string, std::int64_t>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void start(const std::string& key) = 0;
  // params == nullptr: the event is logged by name alone.
  virtual void log(const std::string& name, const AnalyticsParams* params) = 0;
};

}  // namespace lm
