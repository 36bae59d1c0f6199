// The script driver: carries out one automation command per line against the engine. Commands that
// take time (wait, drag) leave a timed action that the host carries on as time passes, frame by
// frame, whether the clock is virtual (headless) or real (a window).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/geometry.h"
#include "platform/event.h"
#include "platform/services/reward_video.h"

namespace lm {

// What the driver asks of the application around the engine.
struct DriverHooks {
  std::function<void()> suspend, resume;
  std::function<EventValue()> progress, store, board;
  // Writes the current frame as a PNG; false with a reason when it cannot.
  std::function<bool(const std::string& path, std::string* error)> screenshot;
  std::function<void(bool ready)> videoReady;
  std::function<void(const VideoEvent&)> videoEvent;
  std::function<void(bool opened)> urlAnswer;
  std::function<void()> quit;  // must not return
};

class ScriptDriver {
 public:
  ScriptDriver(Engine& engine, EventSink& sink, DriverHooks hooks);

  // Carries out one line at time nowUs (microseconds of the engine clock). Blank and "#" lines do
  // nothing; a line that cannot be carried out prints an "error" event.
  void runLine(const std::string& line, int lineNumber, std::int64_t nowUs);
  // A line that was not carried out, for why: it prints an "error" event.
  void refuseLine(int lineNumber, const std::string& why);

  // A wait or a drag is in progress until busyUntilUs().
  bool busy() const { return timed_.has_value(); }
  std::int64_t busyUntilUs() const { return timed_ ? timed_->endUs : 0; }
  bool dragging() const { return timed_ && timed_->drag; }
  // Time has reached nowUs; frame says a frame was just stepped (drag moves go one per frame).
  void timePassed(std::int64_t nowUs, bool frame);

  static constexpr int kTouchId = 1;  // the script has one finger

 private:
  struct Timed {
    std::int64_t startUs = 0, endUs = 0;
    bool drag = false;
    Point from, to;
  };
  void execute(const nlohmann::json& cmd, std::int64_t nowUs);
  void tap(const nlohmann::json& cmd);
  void touch(const nlohmann::json& cmd);
  void drag(const nlohmann::json& cmd, std::int64_t nowUs);
  void alert(const nlohmann::json& cmd);
  void key(const nlohmann::json& cmd);
  void video(const nlohmann::json& cmd);
  void state();
  void fail(const std::string& message);
  void touchAt(TouchPhase phase, Point p);

  Engine& engine_;
  EventSink& sink_;
  DriverHooks hooks_;
  std::optional<Timed> timed_;
  int line_ = 0;
};

}  // namespace lm
