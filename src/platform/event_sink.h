// Where the platform reports what happens (scene entered, sound started, alert shown, ...), one
// event at a time. The automation driver prints them; a normal run drops them.
#pragma once
#include "platform/event.h"

namespace lm {

class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void emit(const Event& event) = 0;
};

class NullEventSink final : public EventSink {
 public:
  void emit(const Event&) override {}
};

}  // namespace lm
