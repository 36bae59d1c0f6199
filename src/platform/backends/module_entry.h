// The two services a window run loads only when it first needs them, as shared modules: the
// network (libcurl and its TLS, Kerberos and LDAP stacks) and the mixer (SDL_mixer and its
// decoders). Kept out of the binary, they cost nothing before the first frame. Each module
// exports one C function that makes its service; the caller owns what it returns.
#pragma once

namespace lm {
class AudioService;
class Clock;
class EventQueue;
class EventSink;
class HttpClient;
struct HttpLimits;
class Timers;
}  // namespace lm

extern "C" {
// lexi-maestro-net.so: the HTTP client within limits, answers posted to queue.
lm::HttpClient* lm_module_make_http(lm::EventQueue* queue, lm::EventSink* sink, const lm::HttpLimits* limits);
// lexi-maestro-audio.so: the mixer at sampleRate, reading sounds under dataRoot, starting at
// volume (0..1) without reporting it; it times its device's rests on the event thread's clock
// and timers.
lm::AudioService* lm_module_make_audio(lm::EventSink* sink, lm::Clock* clock, lm::Timers* timers,
                                       const char* dataRoot, int sampleRate, double volume);
}

namespace lm {
inline constexpr const char* kNetModule = "lexi-maestro-net.so";
inline constexpr const char* kAudioModule = "lexi-maestro-audio.so";
using MakeHttp = decltype(&lm_module_make_http);
using MakeAudio = decltype(&lm_module_make_audio);
}  // namespace lm
