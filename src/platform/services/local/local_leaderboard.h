// The leaderboard on a desktop: each call reported as an event, submissions kept in
// "leaderboard.jsonl".
#pragma once
#include "platform/event_sink.h"
#include "platform/services/leaderboard.h"
#include "platform/services/storage.h"

namespace lm {

class LocalLeaderboard final : public Leaderboard {
 public:
  LocalLeaderboard(EventSink& sink, Documents& documents) : sink_(sink), documents_(documents) {}
  void init(const std::string& provider) override;
  void submit(std::int64_t score, const std::string& category) override;
  void show() override;

 private:
  EventSink& sink_;
  Documents& documents_;
};

}  // namespace lm
