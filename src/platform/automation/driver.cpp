// Carries out automation commands: taps, touches, drags, waits, alerts, keys, service answers,
// state and screenshots.
#include "platform/automation/driver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/automation/stage_query.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/geometry.h"
#include "platform/engine/scene/scenes.h"
#include "platform/event_sink.h"

namespace lm {

namespace {

// Turns lines of JSON into what a player or an outside service would do to the engine. runLine
// checks a line, execute picks the handler by its "cmd", and the handler sends touches or keys,
// presses alert buttons or calls a hook; bad input becomes an error event with the line number. A
// wait or drag outlasts its line: it stays in timed_ until timePassed is called with a time at or
// past its end, and other commands are refused meanwhile. The readers below treat a value of the
// wrong type as absent.
std::optional<double> numberAt(const nlohmann::json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_number()) return std::nullopt;
  double v = it->get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<bool> boolAt(const nlohmann::json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<std::string> stringAt(const nlohmann::json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Accepts exactly two finite numbers, as in [120, 45.5]; a longer or shorter array is refused, not
// trimmed.
std::optional<Point> pointAt(const nlohmann::json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return std::nullopt;
  Point p{(*it)[0].get<double>(), (*it)[1].get<double>()};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  return p;
}

// Milliseconds to whole microseconds; nullopt for a negative or absurd duration.
std::optional<std::int64_t> durationUs(const nlohmann::json& cmd) {
  std::optional<double> ms = numberAt(cmd, "ms");
  // The upper bound keeps the multiplication and rounding below well inside 64 bits: 1e12 ms is
  // 1e15 microseconds.
  if (!ms || *ms < 0 || *ms > 1e12) return std::nullopt;
  // Fractions of a millisecond survive: 16.667 ms becomes 16667 microseconds.
  return std::llround(*ms * 1000);
}

// Maps a script's key name to the one sent to the engine: letters are lowered, so "R" gives "r",
// and "escape" becomes "back". Of the digits, just 1 to 4 are accepted.
std::optional<std::string> keyName(std::string name) {
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
  if (name == "back" || name == "escape") return std::string("back");
  if (name == "backspace" || name == "enter" || name == "space" || name == "tab" || name == "backtab" || name == "left" ||
      name == "right" || name == "up" || name == "down")
    return name;
  if (name.size() == 1 && name[0] >= '1' && name[0] <= '4') return name;
  return std::nullopt;
}

// How long one run's virtual time may grow, in microseconds: about 3,000 years, which keeps every
// sum of times and frame numbers of the run far inside 64 bits.
constexpr std::int64_t kLongestRunUs = 100'000'000'000'000'000;

std::string runLimitText() { return std::to_string(kLongestRunUs / 1000) + " ms of virtual time"; }

// True for an empty line, one of white space, or a comment whose first visible character is '#'. A
// '#' later in a line does not count.
bool isBlank(const std::string& line) {
  for (char c : line)
    if (!std::isspace(static_cast<unsigned char>(c))) return c == '#';
  return true;
}

}  // namespace

ScriptDriver::ScriptDriver(Engine& engine, EventSink& sink, DriverHooks hooks)
    : engine_(engine), sink_(sink), hooks_(std::move(hooks)) {
  // A default is put in place so that execute can call quit without testing it, unlike the other
  // hooks.
  if (!hooks_.quit) hooks_.quit = [] {
    // _exit skips the usual flushing of stdio, so output still buffered would be lost without
    // this.
    std::fflush(stdout);
    _exit(0);
  };
}

void ScriptDriver::fail(const std::string& message) {
  sink_.emit({"error", {{"message", "line " + std::to_string(line_) + ": " + message}}});
}

// Reports a line the caller has decided not to run, in the same form as an error found here.
void ScriptDriver::refuseLine(int lineNumber, const std::string& why) {
  line_ = lineNumber;
  fail(why);
}

void ScriptDriver::runLine(const std::string& line, int lineNumber, std::int64_t nowUs) {
  line_ = lineNumber;
  // Tested before timed_, so blank lines and comments are accepted even while a wait or drag runs.
  if (isBlank(line)) return;
  if (timed_) {
    fail("a wait or drag is still running");
    return;
  }
  // The last argument turns parse exceptions off; broken text comes back as a discarded value,
  // tested next.
  nlohmann::json cmd = nlohmann::json::parse(line, nullptr, false);
  if (cmd.is_discarded() || !cmd.is_object()) {
    fail("not a JSON object");
    return;
  }
  // execute reads "cmd" as a string without checking again, so it must be known to be one here.
  if (!stringAt(cmd, "cmd")) {
    fail("no \"cmd\" string");
    return;
  }
  execute(cmd, nowUs);
}

void ScriptDriver::execute(const nlohmann::json& cmd, std::int64_t nowUs) {
  const std::string name = cmd["cmd"].get<std::string>();
  if (name == "tap") return tap(cmd);
  if (name == "touch") return touch(cmd);
  if (name == "drag") return drag(cmd, nowUs);
  if (name == "wait") {
    std::optional<std::int64_t> us = durationUs(cmd);
    if (!us) return fail("wait needs \"ms\", a number of milliseconds >= 0");
    // Compared by subtraction, so the sum nowUs + *us is not formed until it is known to fit the
    // limit.
    if (*us > kLongestRunUs - nowUs) return fail("wait would take the run past " + runLimitText());
    // A wait of 0 leaves timed_ empty, and the next line can run at once.
    if (*us > 0) timed_ = Timed{nowUs, nowUs + *us, false, {}, {}};
    return;
  }
  if (name == "alert") return alert(cmd);
  if (name == "key") return key(cmd);
  // An absent hook makes the command do nothing, without an error.
  if (name == "suspend") return hooks_.suspend ? hooks_.suspend() : void();
  if (name == "resume") return hooks_.resume ? hooks_.resume() : void();
  if (name == "video") return video(cmd);
  if (name == "url") {
    std::optional<bool> opened = boolAt(cmd, "opened");
    if (!opened) return fail("url needs \"opened\": true or false");
    if (hooks_.urlAnswer) hooks_.urlAnswer(*opened);
    return;
  }
  if (name == "state") return state();
  if (name == "screenshot") {
    std::optional<std::string> path = stringAt(cmd, "path");
    if (!path || path->empty()) return fail("screenshot needs \"path\"");
    // The file system sees a path only up to a NUL: it would write another file than the one named.
    if (std::any_of(path->begin(), path->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
      return fail("screenshot path holds a NUL or a control character");
    // This text stands when there is no screenshot hook; otherwise the hook is given the string to
    // replace with its own reason.
    std::string error = "no renderer";
    if (!hooks_.screenshot || !hooks_.screenshot(*path, &error)) fail("screenshot " + *path + ": " + error);
    return;
  }
  if (name == "quit") return hooks_.quit();
  fail("unknown command \"" + name + "\"");
}

void ScriptDriver::touchAt(TouchPhase phase, Point p) {
  TouchEvent ev;
  ev.phase = phase;
  ev.x = ev.xStart = p.x;
  ev.y = ev.yStart = p.y;
  // One id for every touch sent here, so tap, touch and drag all act as the same finger: a touch
  // begun by one line can be moved or ended by later ones.
  ev.touchId = kTouchId;
  engine_.touchInput(ev);
}

void ScriptDriver::tap(const nlohmann::json& cmd) {
  Point p;
  // A target wins over coordinates: "x" and "y" are not looked at when a target is named, even if
  // it cannot be found.
  if (std::optional<std::string> target = stringAt(cmd, "target")) {
    TapPoint tp = findTapTarget(engine_, *target);
    if (!tp.ok) return fail(tp.error);
    p = tp.at;
  } else {
    std::optional<double> x = numberAt(cmd, "x"), y = numberAt(cmd, "y");
    if (!x || !y) return fail("tap needs \"target\", or \"x\" and \"y\"");
    p = {*x, *y};
  }
  touchAt(TouchPhase::Began, p);
  // Work that is due runs between press and lift, so the two do not reach the engine back to back.
  engine_.runDue();
  touchAt(TouchPhase::Ended, p);
}

void ScriptDriver::touch(const nlohmann::json& cmd) {
  std::optional<std::string> phase = stringAt(cmd, "phase");
  std::optional<double> x = numberAt(cmd, "x"), y = numberAt(cmd, "y");
  if (!phase || !x || !y) return fail("touch needs \"phase\", \"x\" and \"y\"");
  static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                              {"moved", TouchPhase::Moved},
                                                              {"ended", TouchPhase::Ended},
                                                              {"cancelled", TouchPhase::Cancelled}};
  for (const auto& [n, ph] : phases) {
    if (*phase == n) return touchAt(ph, {*x, *y});
  }
  fail("unknown touch phase \"" + *phase + "\"");
}

void ScriptDriver::drag(const nlohmann::json& cmd, std::int64_t nowUs) {
  std::optional<Point> from = pointAt(cmd, "from"), to = pointAt(cmd, "to");
  std::optional<std::int64_t> us = durationUs(cmd);
  if (!from || !to || !us) return fail("drag needs \"from\" and \"to\" as [x, y], and \"ms\" >= 0");
  if (*us > kLongestRunUs - nowUs) return fail("drag would take the run past " + runLimitText());
  // Sent after all checks, so a refused drag leaves no finger down.
  touchAt(TouchPhase::Began, *from);
  timed_ = Timed{nowUs, nowUs + *us, true, *from, *to};
  // No time has to pass for a drag of 0 ms: this call finds the end reached, and sends the move
  // and the lift now.
  if (*us == 0) timePassed(nowUs, true);
}

// Advances the running wait or drag. Reaching the end completes it on any call, but the moves in
// between are sent only when frame is true.
void ScriptDriver::timePassed(std::int64_t nowUs, bool frame) {
  if (!timed_) return;
  // A copy, because timed_ is cleared before the last touches are sent from it.
  const Timed t = *timed_;
  if (nowUs >= t.endUs) {
    timed_.reset();
    if (t.drag) {
      // The finger is put exactly on the target before it lifts, wherever the last frame left it.
      touchAt(TouchPhase::Moved, t.to);
      touchAt(TouchPhase::Ended, t.to);
    }
    return;
  }
  if (t.drag && frame) {
    // The share of the time gone by, below 1 here; the end lies after the start, so the divisor is
    // not zero. A 200 ms drag from x 100 to x 300 has f = 0.25 after 50 ms, which puts the finger
    // at x 150.
    double f = static_cast<double>(nowUs - t.startUs) / static_cast<double>(t.endUs - t.startUs);
    touchAt(TouchPhase::Moved, {t.from.x + (t.to.x - t.from.x) * f, t.from.y + (t.to.y - t.from.y) * f});
  }
}

void ScriptDriver::alert(const nlohmann::json& cmd) {
  if (!engine_.alerts.active()) return fail("no alert is shown");
  if (std::optional<double> button = numberAt(cmd, "button")) {
    // Checked as a number before it is made an int: a cast of one beyond int's range is undefined.
    const double b = *button;
    // Buttons count from 1, so 0 and 2.5 are refused here; a whole number too high for this alert
    // is left to press to refuse.
    const bool whole = b >= 1 && b <= std::numeric_limits<int>::max() && std::floor(b) == b;
    if (!whole || !engine_.alerts.press(static_cast<int>(b)))
      return fail("the alert has no button " + nlohmann::json(b).dump());
    return;
  }
  // An absent "dismiss" does not equal true, so it ends in the error below, as does false.
  if (boolAt(cmd, "dismiss") == true) {
    engine_.alerts.dismiss();
    return;
  }
  fail("alert needs \"button\": N or \"dismiss\": true");
}

void ScriptDriver::key(const nlohmann::json& cmd) {
  std::optional<std::string> raw = stringAt(cmd, "name");
  if (!raw) return fail("key needs \"name\"");
  std::optional<std::string> name = keyName(*raw);
  if (!name) return fail("unknown key \"" + *raw + "\"");
  engine_.keyInput({*name, true});
  // As in tap, due work runs while the key is held, and the release follows within the same
  // command.
  engine_.runDue();
  engine_.keyInput({*name, false});
}

void ScriptDriver::video(const nlohmann::json& cmd) {
  // "ready" is looked at first; when it is a boolean, any "event" in the same command is ignored.
  if (std::optional<bool> ready = boolAt(cmd, "ready")) {
    if (hooks_.videoReady) hooks_.videoReady(*ready);
    return;
  }
  std::optional<std::string> event = stringAt(cmd, "event");
  VideoEvent ev;
  // With no "event" string the optional equals neither word, and the command is refused.
  if (event == "start") {
    ev.type = VideoEvent::Type::Start;
    ev.error = boolAt(cmd, "error").value_or(false);
  } else if (event == "end") {
    ev.type = VideoEvent::Type::End;
  } else {
    return fail("video needs \"ready\": B, or \"event\": \"start\" or \"end\"");
  }
  if (hooks_.videoEvent) hooks_.videoEvent(ev);
}

// Emits one snapshot of the game. With no alert showing, the alert value stays as constructed;
// absent hooks give an empty value, or an empty object for the store, so the keys are the same
// every time.
void ScriptDriver::state() {
  EventValue alert;
  if (const AlertInfo* a = engine_.alerts.current()) {
    alert = EventValue::object({{"title", a->title}, {"message", a->message}, {"buttons", a->buttons}});
    // Where each button takes touches, in content units.
    EventValue areas = EventValue::list();
    for (const Rect& b : engine_.alerts.layout().buttons)
      areas.push(EventValue::object({{"x", b.left}, {"y", b.top}, {"width", b.width()}, {"height", b.height()}}));
    alert.set("buttonAreas", std::move(areas));
  }
  sink_.emit({"state", {{"scene", engine_.scenes.currentName()},
              {"alert", alert},
              {"progress", hooks_.progress ? hooks_.progress() : EventValue()},
              {"store", hooks_.store ? hooks_.store() : EventValue::object()},
              {"board", hooks_.board ? hooks_.board() : EventValue()},
              {"controls", controlsState(*engine_.stage, {0, 0, engine_.contentWidth, engine_.contentHeight}, &engine_.touch)},
              {"texts", textsState(*engine_.stage)}}});
}

}  // namespace lm
