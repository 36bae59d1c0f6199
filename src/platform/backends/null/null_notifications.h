// Local notifications that never fire: the scheduled texts are kept until cancelAll().
#pragma once
#include <string>
#include <vector>

#include "platform/services/notifications.h"

namespace lm {

class NullNotifications final : public Notifications {
 public:
  void schedule(double, const std::string& text, const std::string&) override { pending.push_back(text); }
  void cancelAll() override { pending.clear(); }
  std::size_t pendingCount() const override { return pending.size(); }
  std::vector<std::string> pending;
};

}  // namespace lm
