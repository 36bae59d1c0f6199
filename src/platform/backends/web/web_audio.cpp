// Web Audio from C++: the context, buffers and gain live on the JavaScript side, by handle.
#include "platform/backends/web/web_audio.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "platform/backends/null/null_audio.h"

namespace lm {

namespace {

EM_JS(void, page_audio_init, (), {
  if (Module.lexiAudio) return;
  var Ctx = window.AudioContext || window.webkitAudioContext;
  var audio = Module.lexiAudio = { ctx: null, gain: null, buffers: [], unlocked: false, hidden: document.hidden,
                                   idle: null, playingUntil: 0 };
  if (!Ctx) return;
  try {
    audio.ctx = new Ctx();
  } catch (e) {
    return;
  }
  var ctx = audio.ctx;
  audio.gain = ctx.createGain();
  audio.gain.connect(ctx.destination);
  var idleMs = 2000;
  // Suspended once nothing has sounded for idleMs: the sounds are short, and a still page
  // should cost nothing.
  function idleLater() {
    clearTimeout(audio.idle);
    var left = Math.max(0, audio.playingUntil - ctx.currentTime) * 1000;
    audio.idle = setTimeout(function () {
      audio.idle = null;
      if (ctx.currentTime < audio.playingUntil) return idleLater();
      if (ctx.state === "running") ctx.suspend().catch(function () {});
    }, left + idleMs);
  }
  audio.wake = function () {
    if (audio.hidden) return;
    if (ctx.state !== "running") ctx.resume().catch(function () {});
    idleLater();
  };
  function running() {
    if (ctx.state !== "running") return;
    audio.unlocked = true;
    if (!audio.idle) idleLater();
  }
  ctx.onstatechange = running;
  running();
  // The first gesture unlocks the audio, as browsers require; later ones wake it from its sleep
  // inside the gesture, which the strictest browsers ask for.
  ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (e) {
    window.addEventListener(e, function () { if (ctx.state !== "running") audio.wake(); }, true);
  });
  document.addEventListener("visibilitychange", function () {
    audio.hidden = document.hidden;
    if (!audio.hidden) return;
    clearTimeout(audio.idle);
    audio.idle = null;
    if (ctx.state === "running") ctx.suspend().catch(function () {});
  });
});

EM_JS(void, page_audio_load, (int handle, const char* path), {
  var audio = Module.lexiAudio;
  if (!audio || !audio.ctx) return;
  var file = UTF8ToString(path);
  var bytes;
  try { bytes = FS.readFile(file); } catch (e) { return; }
  // decodeAudioData takes the buffer over: hand it a copy of just this file's bytes.
  var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
  var done = function (buffer) { audio.buffers[handle] = buffer; };
  var fail = function () { console.warn("lexi-maestro: cannot decode sound " + file); };
  var p = audio.ctx.decodeAudioData(copy, done, fail);
  if (p && p.catch) p.catch(fail);
});

EM_JS(void, page_audio_play, (int handle), {
  var audio = Module.lexiAudio;
  // Locked (no gesture yet) or hidden: not heard, and not kept for later either.
  if (!audio || !audio.ctx || !audio.unlocked || audio.hidden) return;
  var buffer = audio.buffers[handle];
  if (!buffer) return;
  var source = audio.ctx.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.gain);
  // On a sleeping context the sound starts as soon as it runs again.
  source.start();
  audio.playingUntil = Math.max(audio.playingUntil, audio.ctx.currentTime + buffer.duration);
  audio.wake();
});

EM_JS(void, page_audio_volume, (double volume), {
  var audio = Module.lexiAudio;
  if (audio && audio.gain) audio.gain.gain.value = volume;
});

}  // namespace

WebAudio::WebAudio(EventSink& sink, std::string dataRoot) : sink_(sink), root_(std::move(dataRoot)) {
  page_audio_init();
}

AudioService::Handle WebAudio::load(const std::string& path) {
  std::string full = root_ + "/" + path;
  struct stat st {};
  if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "lexi-maestro: no sound file %s\n", path.c_str());
    return 0;
  }
  names_.push_back(soundName(path));
  auto handle = static_cast<Handle>(names_.size());
  page_audio_load(handle, full.c_str());
  return handle;
}

void WebAudio::play(Handle handle) {
  if (handle < 1 || handle > static_cast<Handle>(names_.size())) return;
  page_audio_play(handle);
  sink_.emit({"sound", {{"name", names_[handle - 1]}}});
}

void WebAudio::setVolume(double volume) {
  volume = std::clamp(volume, 0.0, 1.0);
  page_audio_volume(volume);
  sink_.emit({"volume", {{"value", volume}}});
}

}  // namespace lm
