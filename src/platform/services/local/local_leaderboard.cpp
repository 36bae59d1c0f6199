// LocalLeaderboard: "leaderboard" events and the submission log.
#include "platform/services/local/local_leaderboard.h"

#include <nlohmann/json.hpp>

namespace lm {

// Each call becomes one event, told apart by its action; submit alone also appends a compact JSON
// line, before it emits.
void LocalLeaderboard::init(const std::string& provider) {
  sink_.emit({"leaderboard", {{"action", "init"}, {"provider", provider}}});
}

void LocalLeaderboard::submit(std::int64_t score, const std::string& category) {
  // The replace handler keeps a category with invalid UTF-8 from making dump throw.
  documents_.appendLine("leaderboard.jsonl", nlohmann::json{{"score", score}, {"category", category}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  sink_.emit({"leaderboard", {{"action", "submit"}, {"score", score}, {"category", category}}});
}

void LocalLeaderboard::show() { sink_.emit({"leaderboard", {{"action", "show"}}}); }

}  // namespace lm
