// The audio module's entry point.
#include "platform/backends/mixer/sdl_mixer_audio.h"
#include "platform/backends/module_entry.h"

// Makes the mixer service behind an unmangled, exported name, so that it can be looked up in the
// loaded module; sink, clock and timers must not be null and must outlive the result, which keeps
// references to them, while dataRoot is copied.
extern "C" __attribute__((visibility("default"))) lm::AudioService* lm_module_make_audio(lm::EventSink* sink,
                                                                                        lm::Clock* clock,
                                                                                        lm::Timers* timers,
                                                                                        const char* dataRoot,
                                                                                        int sampleRate,
                                                                                        double volume) {
  return new lm::SdlMixerAudio(*sink, *clock, *timers, dataRoot, sampleRate, volume);
}
