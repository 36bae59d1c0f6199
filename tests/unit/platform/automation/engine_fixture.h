// A bare engine on a virtual clock with a sink that keeps what it is given, for the driver tests.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/scene/display.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/input/touch.h"
#include "tests/support/kept_events.h"

namespace lm {

class EngineFixture : public ::testing::Test {
 public:
  VirtualClock clock{1700000000};
  KeptEvents sink;
  Engine engine{clock, sink, DeviceFacts{}, 320, 480};

  // A touchable rectangle with an id in the scene layer that records what reaches it.
  std::shared_ptr<RectObject> control(const std::string& id, double x, double y, double w, double h,
                                      std::vector<TouchEvent>* received) {
    auto rect = newRect(&engine.sceneLayer(), x, y, w, h, Color{});
    rect->id = id;
    rect->onTouch = [received](const TouchEvent& ev) {
      if (received) received->push_back(ev);
      return true;
    };
    return rect;
  }
};

}  // namespace lm
