// Web host: html5 callbacks, the animation-frame loop and its sleep.
#include "platform/backends/web/web_host.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/backends/web/gl/page_images.h"
#include "platform/draw/draw_walk.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/time/timers.h"

namespace lm {

namespace {
// Frames with an unchanged picture, and nothing moving, before the loop sleeps.
constexpr int kStillFramesBeforeSleep = 2;

// Where the canvas's top left is on the page (CSS pixels): events followed on the window are
// given in the window's coordinates, and the canvas sits inside the safe areas.
EM_JS(void, page_canvas_origin, (const char* selector, double* x, double* y), {
  var c = document.querySelector(UTF8ToString(selector));
  var r = c ? c.getBoundingClientRect() : { left: 0, top: 0 };
  HEAPF64[x >> 3] = r.left;
  HEAPF64[y >> 3] = r.top;
});

// Whether the page covers the game as it starts (it may have been turned before the game loaded).
EM_JS(int, page_covers_game, (), { return Module.lexiCovered ? 1 : 0; });

// A finger's size on the screen, in CSS pixels: the smallest hit area of a control.
constexpr double kFingerCss = 44;

EM_JS(void, page_pointer_cursor, (const char* selector, int hand), {
  var c = document.querySelector(UTF8ToString(selector));
  if (c) c.style.cursor = hand ? "pointer" : "";
});
}  // namespace

// The html5 callbacks, with access to the host.
struct WebHostEvents {
  static EM_BOOL touch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* host = static_cast<WebHost*>(data);
    if (host->covered_) return EM_TRUE;
    TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? TouchPhase::Began
                       : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                       : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Ended
                                                            : TouchPhase::Cancelled;
    double k = host->pixelsPerCss();
    std::vector<WebInput::Finger> changed;
    for (int i = 0; i < e->numTouches; ++i)
      if (e->touches[i].isChanged)
        changed.push_back({e->touches[i].identifier, e->touches[i].targetX * k, e->touches[i].targetY * k});
    const bool pinch = host->input_.pinching();
    for (const TouchEvent& ev : host->input_.touches(phase, changed, host->letterbox())) host->touch(ev);
    // One finger is the game's: the canvas's touch-action lets it pan nothing, and its release is
    // the game's alone (no mouse events or click are made up from it). Two fingers are the
    // browser's pinch, so no event of theirs is held back from it, not even the first finger's
    // going down.
    return phase == TouchPhase::Ended && !pinch && !host->input_.pinching() ? EM_TRUE : EM_FALSE;
  }
  // The event's point on the canvas, in output pixels.
  static Point onCanvas(WebHost* host, const EmscriptenMouseEvent* e) {
    double left = 0, top = 0, k = host->pixelsPerCss();
    page_canvas_origin(host->canvas_, &left, &top);
    return {(e->clientX - left) * k, (e->clientY - top) * k};
  }
  static EM_BOOL mouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* host = static_cast<WebHost*>(data);
    if (host->covered_) return EM_FALSE;
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    Point p = onCanvas(host, e);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && host->input_.pointerFree()) {
      host->hover(host->letterbox().toContent(p));
      return EM_FALSE;
    }
    TouchPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? TouchPhase::Began
                       : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? TouchPhase::Moved
                                                            : TouchPhase::Ended;
    if (auto ev = host->input_.mouse(phase, p.x, p.y, host->letterbox())) host->touch(*ev);
    return EM_FALSE;
  }
  static EM_BOOL leave(int, const EmscriptenMouseEvent*, void* data) {
    auto* host = static_cast<WebHost*>(data);
    if (host->input_.pointerFree()) host->hover(std::nullopt);
    return EM_FALSE;
  }
  static EM_BOOL wheel(int, const EmscriptenWheelEvent* e, void* data) {
    auto* host = static_cast<WebHost*>(data);
    if (host->covered_ || !host->input_.pointerFree() || e->mouse.ctrlKey) return EM_FALSE;  // Ctrl+wheel: the browser's zoom
    double dy = webWheelUnits(e->deltaY, static_cast<int>(e->deltaMode));
    if (dy == 0) return EM_FALSE;
    host->engine_.wheel(host->letterbox().toContent(onCanvas(host, &e->mouse)), dy);
    host->wake();
    return EM_TRUE;
  }
  static EM_BOOL key(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto* host = static_cast<WebHost*>(data);
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;  // the browser's own shortcuts
    if (host->covered_) return EM_FALSE;
    std::string name = webKeyName(e->key);
    if (name.empty()) return EM_FALSE;
    if (name == "tab" && e->shiftKey) name = "backtab";
    if (!e->repeat) host->key({name, type == EMSCRIPTEN_EVENT_KEYDOWN});
    return EM_TRUE;  // Backspace, Tab, space and the arrows do nothing else on the page
  }
  static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    static_cast<WebHost*>(data)->visibility(e->hidden);
    return EM_FALSE;
  }
  static EM_BOOL resize(int, const EmscriptenUiEvent*, void* data) {
    static_cast<WebHost*>(data)->wake();
    return EM_FALSE;
  }
};

WebHost::WebHost(Engine& engine, Canvas& drawing, const char* canvas, WebHostCallbacks callbacks)
    : engine_(engine), drawing_(drawing), canvas_(canvas), callbacks_(std::move(callbacks)) {
  emscripten_set_touchstart_callback(canvas_, this, EM_FALSE, WebHostEvents::touch);
  emscripten_set_touchmove_callback(canvas_, this, EM_FALSE, WebHostEvents::touch);
  emscripten_set_touchend_callback(canvas_, this, EM_FALSE, WebHostEvents::touch);
  emscripten_set_touchcancel_callback(canvas_, this, EM_FALSE, WebHostEvents::touch);
  emscripten_set_mousedown_callback(canvas_, this, EM_FALSE, WebHostEvents::mouse);
  // Moves and the release are followed outside the canvas too, as a window follows a held button.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, WebHostEvents::mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, WebHostEvents::mouse);
  emscripten_set_mouseleave_callback(canvas_, this, EM_FALSE, WebHostEvents::leave);
  emscripten_set_wheel_callback(canvas_, this, EM_FALSE, WebHostEvents::wheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, WebHostEvents::key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, WebHostEvents::key);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, WebHostEvents::visibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, WebHostEvents::resize);
  sizeCanvas();
  covered_ = page_covers_game() != 0;
  suspendOrResume();
  wake();
}

WebHost::~WebHost() {
  emscripten_html5_remove_all_event_listeners();
  if (timer_) emscripten_clear_timeout(timer_);
}

Letterbox WebHost::letterbox() const { return outputLetterbox(engine_, outW_, outH_); }

double WebHost::pixelsPerCss() const {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(canvas_, &cssW, &cssH);
  return cssW > 0 ? outW_ / cssW : 1;
}

void WebHost::sizeCanvas() {
  // The drawing buffer has the canvas's size in device pixels, so the game is drawn as sharp as
  // the screen is (and picks its @2x or @4x images by it).
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(canvas_, &cssW, &cssH);
  double dpr = emscripten_get_device_pixel_ratio();
  int w = std::max(1, static_cast<int>(std::lround(cssW * dpr)));
  int h = std::max(1, static_cast<int>(std::lround(cssH * dpr)));
  if (w != outW_ || h != outH_) {
    emscripten_set_canvas_element_size(canvas_, w, h);
    outW_ = w;
    outH_ = h;
    sizeChanged_ = true;
    // The background art covers the bands the page's shape leaves beside the game, as in a window.
    Letterbox lb = letterbox();
    Point topLeft = lb.toContent({0, 0}), bottomRight = lb.toContent({double(w), double(h)});
    engine_.fillBackground({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
    // Controls take touches over at least a finger's size, however small the game is drawn.
    if (lb.scale > 0) engine_.setMinTouchSize(kFingerCss * pixelsPerCss() / lb.scale);
  }
}

bool WebHost::holding() const { return !held_.empty() || (callbacks_.holdInput && callbacks_.holdInput()); }

void WebHost::touch(const TouchEvent& ev) {
  if (holding()) held_.push_back(ev);
  else deliver(ev);
  wake();
}

void WebHost::key(const KeyEvent& ev) {
  if (holding()) held_.push_back(ev);
  else deliver(ev);
  wake();
}

void WebHost::hover(std::optional<Point> p) {
  bool control = engine_.pointerAt(p);
  if (control != handShown_) {
    page_pointer_cursor(canvas_, control ? 1 : 0);
    handShown_ = control;
  }
  wake();  // the ring over the control under the pointer is drawn
}

void WebHost::input(std::function<void()> action) {
  if (covered_ || !action) return;  // under the page's cover the game hears nothing
  if (holding()) held_.push_back(std::move(action));
  else action();
  wake();
}

void WebHost::deliver(const Input& ev) {
  if (const auto* t = std::get_if<TouchEvent>(&ev)) {
    engine_.touchInput(*t);
  } else if (const auto* action = std::get_if<std::function<void()>>(&ev)) {
    (*action)();
  } else {
    const auto& k = std::get<KeyEvent>(ev);
    if (!(callbacks_.onKey && callbacks_.onKey(k))) engine_.keyInput(k);
  }
}

// One at a time: a held touch may itself save, and what follows it waits for that save too.
void WebHost::releaseHeld() {
  while (!held_.empty() && !(callbacks_.holdInput && callbacks_.holdInput())) {
    auto ev = held_.front();
    held_.pop_front();
    deliver(ev);
  }
}

void WebHost::visibility(bool hidden) {
  hidden_ = hidden;
  suspendOrResume();
}

void WebHost::requestSuspend() { visibility(true); }

void WebHost::suspendOrResume() {
  bool suspend = hidden_ || covered_;
  if (suspend == suspended_) return;
  suspended_ = suspend;
  if (suspend) {
    if (callbacks_.onSuspend) callbacks_.onSuspend();
  } else {
    // A browser may drop a hidden page's drawing buffer; the next frame draws all of it afresh.
    drawing_.outputLost();
    sizeChanged_ = true;
    if (callbacks_.onResume) callbacks_.onResume();
  }
  wake();
}

void WebHost::setCovered(bool covered) {
  if (covered == covered_) return;
  if (covered) {
    // What the fingers were doing ends here: no control is left pressed under the cover.
    for (const TouchEvent& ev : input_.cancelAll(letterbox())) touch(ev);
  }
  covered_ = covered;
  sizeChanged_ = true;  // drawn again as soon as it shows
  lastFrameMs_ = -1;    // and its tweens go on from where they stopped
  suspendOrResume();
  wake();
}

void WebHost::pageTouch(TouchPhase phase, long identifier, double clientX, double clientY) {
  if (covered_) return;
  double left = 0, top = 0, k = pixelsPerCss();
  page_canvas_origin(canvas_, &left, &top);
  std::vector<WebInput::Finger> changed{{identifier, (clientX - left) * k, (clientY - top) * k}};
  for (const TouchEvent& ev : input_.touches(phase, changed, letterbox())) touch(ev);
}

void WebHost::wake() {
  stillFrames_ = 0;
  if (running_) return;
  running_ = true;
  lastFrameMs_ = -1;
  emscripten_request_animation_frame_loop(onFrame, this);
}

int WebHost::onFrame(double, void* self) { return static_cast<WebHost*>(self)->frame() ? EM_TRUE : EM_FALSE; }

void WebHost::onTimer(void* self) {
  auto* host = static_cast<WebHost*>(self);
  host->timer_ = 0;
  host->timerDue_ = -1;
  host->wake();
}

bool WebHost::frame() {
  double began = emscripten_get_now();
  sizeCanvas();
  releaseHeld();
  engine_.runDue();
  if (covered_) {
    // Under the page's cover the game stands still: timers fall due and the page's automation
    // goes on, but nothing moves or is drawn, and the loop sleeps when nothing else needs it.
    if (callbacks_.afterUpdate) callbacks_.afterUpdate();
    bool busy = !held_.empty() || (callbacks_.busy && callbacks_.busy());
    if (!busy) {
      sleep();
      return false;
    }
    return true;
  }
  double now = engine_.clock.elapsedMs();
  // A stall (a background tab, a debugger) must not fling every tween to its end in one frame.
  double dt = lastFrameMs_ < 0 ? 1000.0 / 60 : std::clamp(now - lastFrameMs_, 0.0, 100.0);
  lastFrameMs_ = now;
  engine_.frame(dt);
  engine_.runDue();
  if (callbacks_.afterUpdate) callbacks_.afterUpdate();

  // The tree and the alert layer say when they changed; a new canvas size needs a new picture too.
  bool treeChanged = engine_.stage && engine_.stage->changed();
  // Images of another scale that arrived: the same picture, sharper.
  bool imagesArrived = pageImagesRevision() != drawnImages_;
  bool alertsChanged = engine_.alerts.revision() != drawnAlert_;
  if (callbacks_.beforeDrawing) callbacks_.beforeDrawing(!drawnOnce_ || treeChanged || alertsChanged);
  if (!drawnOnce_ || sizeChanged_ || treeChanged || imagesArrived || alertsChanged) {
    drawFrame(engine_, drawing_, outW_, outH_);
    if (callbacks_.finishDrawing) {
      // Reading a pixel back waits until the GPU process has drawn the frame; WebGL's finish()
      // in Chromium only sends the commands on.
      unsigned char pixel[4];
      glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    if (engine_.stage) engine_.stage->clearChanged();
    drawnAlert_ = engine_.alerts.revision();
    drawnImages_ = pageImagesRevision();
    sizeChanged_ = false;
    drawnOnce_ = true;
    stillFrames_ = 0;
    ++drawn_;
    if (callbacks_.onDrawn) callbacks_.onDrawn(emscripten_get_now() - began);
  } else {
    ++stillFrames_;
  }
  bool busy = engine_.animating() || !held_.empty() || (callbacks_.busy && callbacks_.busy());
  if (!busy && stillFrames_ >= kStillFramesBeforeSleep) {
    sleep();
    return false;
  }
  return true;
}

void WebHost::sleep() {
  running_ = false;
  double due = engine_.timers.nextDue();
  if (due < 0) return;
  if (timer_ && timerDue_ == due) return;
  if (timer_) emscripten_clear_timeout(timer_);
  timerDue_ = due;
  timer_ = emscripten_set_timeout(onTimer, std::max(0.0, due - engine_.clock.elapsedMs()), this);
}

}  // namespace lm
