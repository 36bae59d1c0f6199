// Local notifications on a desktop: each call reported as an event, the pending ones kept in
// "notifications.json" so that a later start can still cancel them.
#pragma once
#include <string>
#include <vector>

#include "platform/event_sink.h"
#include "platform/services/notifications.h"
#include "platform/services/storage.h"

namespace lm {

class LocalNotifications final : public Notifications {
 public:
  LocalNotifications(EventSink& sink, Documents& documents);
  void schedule(double delaySeconds, const std::string& text, const std::string& sound) override;
  void cancelAll() override;
  std::size_t pendingCount() const override { return pending_.size(); }

 private:
  struct Pending {
    double delay;
    std::string text, sound;
  };
  void store();
  EventSink& sink_;
  Documents& documents_;
  std::vector<Pending> pending_;
};

}  // namespace lm
