// The system with nothing behind it: keeps the addresses it was handed and answers each with
// `opens` (true: as a system that took it), counts rate pages and suspend requests.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/system.h"

namespace lm {

class NullSystem final : public SystemServices {
 public:
  bool openUrl(const std::string& url) override {
    opened.push_back(url);
    return opens;
  }
  void showRatePage(const std::string& store, const std::string& id) override { ratePages.emplace_back(store, id); }
  void requestSuspend() override { ++suspendRequests; }
  void hideStatusBar() override {}

  bool opens = true;
  std::vector<std::string> opened;
  std::vector<std::pair<std::string, std::string>> ratePages;  // (store, id)
  int suspendRequests = 0;
};

}  // namespace lm
