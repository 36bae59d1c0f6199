// The analytics service on a desktop: each event reported and appended to "analytics.jsonl".
// Events logged before start (nook and none never start it) are kept too, marked not started.
#pragma once
#include "platform/event_sink.h"
#include "platform/services/analytics.h"
#include "platform/services/storage.h"

namespace lm {

class LocalAnalytics final : public AnalyticsService {
 public:
  LocalAnalytics(EventSink& sink, Documents& documents) : sink_(sink), documents_(documents) {}
  void start(const std::string& key) override;
  void log(const std::string& name, const AnalyticsParams* params) override;
  bool started() const { return started_; }

 private:
  EventSink& sink_;
  Documents& documents_;
  bool started_ = false;
};

}  // namespace lm
