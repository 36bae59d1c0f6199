// The page's automation: window.lexi.command(line) hands one script line to the driver, and its
// promise settles with the events that line printed, once the line is over (a wait after its
// time has really passed, a drag after its last move). Lines run one after another in the order
// given, each at the start of a frame, as a script runs in a window.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/automation/driver.h"
#include "platform/event_sink.h"

namespace lm {

// Every event goes to the page (window.lexi.events, and the listeners there); while a command
// runs, its events are also kept for its answer.
class PageSink final : public EventSink {
 public:
  void emit(const Event& event) override;
  void capture(nlohmann::json* into) { capture_ = into; }

 private:
  nlohmann::json* capture_ = nullptr;
};

class PageScript {
 public:
  // settle runs what is due after each line, as a window run does.
  PageScript(ScriptDriver& driver, PageSink& sink, std::function<void()> settle);
  void enqueue(int id, std::string line);
  // Called once per frame at the engine clock's time.
  void pump(std::int64_t nowUs);
  // While true, the command in flight goes on but the next one waits (a save still on its way
  // to storage, as a touch waits for it).
  std::function<bool()> holdNext;
  bool busy() const { return current_.has_value() || !queue_.empty(); }

 private:
  struct Command {
    int id;
    std::string line;
    nlohmann::json events = nlohmann::json::array();
  };
  void finish();
  ScriptDriver& driver_;
  PageSink& sink_;
  std::function<void()> settle_;
  std::deque<Command> queue_;
  std::optional<Command> current_;
  int line_ = 0;
};

}  // namespace lm
