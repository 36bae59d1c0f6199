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
  var audio = Module.lexiAudio = { ctx: null, gain: null, buffers: [], volume: 1 };
  if (!Ctx) return;
  try {
    audio.ctx = new Ctx();
  } catch (e) {
    return;
  }
  audio.gain = audio.ctx.createGain();
  audio.gain.connect(audio.ctx.destination);
  // Unlocked by the first gesture, as browsers require; the listeners go once it is running.
  var events = ["touchend", "pointerup", "mousedown", "keydown"];
  function unlock() {
    if (audio.ctx.state === "running") return done();
    audio.ctx.resume().then(function () { if (audio.ctx.state === "running") done(); }, function () {});
  }
  function done() { events.forEach(function (e) { window.removeEventListener(e, unlock, true); }); }
  events.forEach(function (e) { window.addEventListener(e, unlock, true); });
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
  if (!audio || !audio.ctx || audio.ctx.state !== "running") return;
  var buffer = audio.buffers[handle];
  if (!buffer) return;
  var source = audio.ctx.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.gain);
  source.start();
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
  sink_.emit({{"event", "sound"}, {"name", names_[handle - 1]}});
}

void WebAudio::setVolume(double volume) {
  volume = std::clamp(volume, 0.0, 1.0);
  page_audio_volume(volume);
  sink_.emit({{"event", "volume"}, {"value", volume}});
}

}  // namespace lm
