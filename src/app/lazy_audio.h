// The mixer of a window run, loaded when the first sound plays. Loads and the volume are kept
// until then and handed over, so handles and events are those the mixer itself would give.
// warmUp() loads the module's libraries on a thread of their own (once the first frame is up),
// so the first sound does not wait for them either. Without the module the game plays silently,
// still reporting what it would play.
#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/audio.h"

namespace lm {

class Clock;
class EventSink;
class Timers;

class LazyAudio final : public AudioService {
 public:
  // clock and timers are the event thread's: the mixer closes its device after a silence on them.
  LazyAudio(EventSink& sink, Clock& clock, Timers& timers, std::string dataRoot, int sampleRate);
  ~LazyAudio() override;
  LazyAudio(const LazyAudio&) = delete;
  LazyAudio& operator=(const LazyAudio&) = delete;

  Handle load(const std::string& path) override;  // 0 (one line on stderr) if there is no such file
  void play(Handle handle) override;
  void setVolume(double volume) override;
  void warmUp();

 private:
  AudioService* real();  // made on first use; nullptr without the module
  EventSink& sink_;
  Clock& clock_;
  Timers& timers_;
  std::string root_;
  int sampleRate_;
  double volume_ = 1;
  std::vector<std::string> paths_;  // loaded so far, in handle order
  std::unique_ptr<AudioService> real_;
  bool tried_ = false;
  std::thread warm_;
};

}  // namespace lm
