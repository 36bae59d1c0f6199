// Web Audio from C++: the context, buffers and gain live on the JavaScript side, by handle.
#include "platform/backends/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>

#include "platform/backends/null/null_audio.h"

namespace lm {

namespace {

EM_JS(void, page_audio_init, (), {
  if (Module.lexiAudio) return;
  var Ctx = window.AudioContext || window.webkitAudioContext;
  var audio = Module.lexiAudio = { ctx: null, gain: null, buffers: [], files: [], unlocked: false, hidden: document.hidden,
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

EM_JS(int, page_audio_known, (const char* name), {
  return Module.lexiSoundFile && Module.lexiSoundFile(UTF8ToString(name)) ? 1 : 0;
});

// The page fetches the sounds after the game's first frame (web/loader.js); each is decoded as it
// arrives, and a sound asked for before then is not heard.
EM_JS(void, page_audio_load, (int handle, const char* name), {
  var audio = Module.lexiAudio;
  if (!audio || !audio.ctx) return;
  var file = audio.files[handle] = Module.lexiSoundFile(UTF8ToString(name));
  var fail = function () { console.warn("lexi-maestro: cannot decode sound " + file); };
  Module.lexiSoundBytes(file).then(function (bytes) {
    var p = audio.ctx.decodeAudioData(bytes, function (buffer) { audio.buffers[handle] = buffer; }, fail);
    if (p && p.catch) p.catch(fail);
  }, function (e) { console.warn("lexi-maestro: sound " + file + " not loaded:", e); });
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

WebAudio::WebAudio(EventSink& sink) : sink_(sink) { page_audio_init(); }

AudioService::Handle WebAudio::load(const std::string& path) {
  if (!page_audio_known(path.c_str())) {
    std::fprintf(stderr, "lexi-maestro: no sound file %s\n", path.c_str());
    return 0;
  }
  names_.push_back(soundName(path));
  auto handle = static_cast<Handle>(names_.size());
  page_audio_load(handle, path.c_str());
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
