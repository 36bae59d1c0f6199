// Commands from the page's JavaScript, answers back to it.
#include "platform/backends/web/page_script.h"

#include <emscripten/emscripten.h>

#include "platform/automation/json_lines_sink.h"

namespace lm {

namespace {
EM_JS(void, page_event, (const char* line), {
  if (Module.lexiEvent) Module.lexiEvent(UTF8ToString(line));
});
EM_JS(void, page_command_done, (int id, const char* events), {
  if (Module.lexiCommandDone) Module.lexiCommandDone(id, UTF8ToString(events));
});
}  // namespace

void PageSink::emit(const Event& event) {
  nlohmann::json normal = normalizeNumbers(eventJson(event));
  if (capture_) capture_->push_back(normal);
  page_event(eventLine(normal).c_str());
}

PageScript::PageScript(ScriptDriver& driver, PageSink& sink, std::function<void()> settle)
    : driver_(driver), sink_(sink), settle_(std::move(settle)) {}

void PageScript::enqueue(int id, std::string line) { queue_.push_back({id, std::move(line)}); }

void PageScript::finish() {
  // The sink points into current_, so it is detached before the reset below; a later event would
  // otherwise be written to a destroyed array.
  sink_.capture(nullptr);
  std::string events = current_->events.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  int id = current_->id;
  current_.reset();
  page_command_done(id, events.c_str());
}

void PageScript::pump(std::int64_t nowUs) {
  // A command in flight keeps every event until it is over, network answers and timers included.
  driver_.timePassed(nowUs, true);
  for (;;) {
    if (current_) {
      if (driver_.busy()) return;
      finish();
    }
    // Checked after finish(), so a hold delays the next command but not the answer of the one just
    // over.
    if (queue_.empty() || (holdNext && holdNext())) return;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    // Set after the move, as the pointer must be to the array inside current_, and before
    // runLine(), so the line's first events are kept too.
    sink_.capture(&current_->events);
    driver_.runLine(current_->line, ++line_, nowUs);
    // Still capturing, so what settling emits joins this answer. If the driver is not busy, the
    // loop then finishes the command at once, and several short lines can run in one pump.
    if (settle_) settle_();
  }
}

}  // namespace lm
