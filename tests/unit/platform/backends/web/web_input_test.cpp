// The page's fingers: one finger plays as a touch; a second finger down makes a pinch, which calls
// off what the first had begun and keeps every finger of it from the game until all are lifted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/web/web_input.h"

namespace lm {
namespace {

const Letterbox twoPixelsAUnit = Letterbox::fit(320, 480, 640, 960);  // two pixels a unit

struct FingerStep {
  TouchPhase phase;
  std::vector<long> fingers;  // the browser's identifiers of the fingers that changed
};

// What the game hears, one "phase@id" a touch event, for a sequence of the page's touch events.
std::vector<std::string> gameHears(WebInput& input, const std::vector<FingerStep>& steps) {
  std::vector<std::string> out;
  for (const FingerStep& s : steps) {
    std::vector<WebInput::Finger> changed;
    for (long f : s.fingers) changed.push_back({f, 100.0 + 10 * f, 200});
    for (const TouchEvent& ev : input.touches(s.phase, changed, twoPixelsAUnit)) {
      const char* p = ev.phase == TouchPhase::Began ? "began" : ev.phase == TouchPhase::Moved ? "moved"
                      : ev.phase == TouchPhase::Ended ? "ended" : "cancelled";
      out.push_back(std::string(p) + "@" + std::to_string(ev.touchId));
    }
  }
  return out;
}

TEST(WebInput, APinchCallsOffTheFirstFingerAndReachesTheGameNotAtAll) {
  using P = TouchPhase;
  struct Case {
    const char* what;
    std::vector<FingerStep> steps;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"one finger taps", {{P::Began, {7}}, {P::Moved, {7}}, {P::Ended, {7}}}, {"began@1", "moved@1", "ended@1"}},
      {"a second finger down cancels the first, and the pinch is not heard",
       {{P::Began, {7}}, {P::Began, {8}}, {P::Moved, {7, 8}}, {P::Ended, {7}}, {P::Moved, {8}}, {P::Ended, {8}}},
       {"began@1", "cancelled@1"}},
      {"two fingers down at once never begin a touch", {{P::Began, {7, 8}}, {P::Moved, {7, 8}}, {P::Ended, {7, 8}}}, {}},
      {"a finger after the pinch is lifted plays again",
       {{P::Began, {7}}, {P::Began, {8}}, {P::Ended, {7, 8}}, {P::Began, {9}}, {P::Ended, {9}}},
       {"began@1", "cancelled@1", "began@2", "ended@2"}},
      {"a third finger joins the pinch while one of it is still down",
       {{P::Began, {7}}, {P::Began, {8}}, {P::Ended, {7}}, {P::Began, {9}}, {P::Ended, {9}}, {P::Ended, {8}}}, {"began@1", "cancelled@1"}},
  };
  for (const Case& c : cases) {
    WebInput input;
    EXPECT_EQ(gameHears(input, c.steps), c.heard) << c.what;
    EXPECT_FALSE(input.pinching()) << c.what << ": every finger was lifted";
  }
}

TEST(WebInput, NoMouseIsTakenWhileAPinchIsOnTheGlass) {
  WebInput input;
  gameHears(input, {{TouchPhase::Began, {7}}, {TouchPhase::Began, {8}}, {TouchPhase::Ended, {7}}});
  EXPECT_TRUE(input.pinching());
  EXPECT_FALSE(input.pointerFree());
  EXPECT_FALSE(input.mouse(TouchPhase::Began, 10, 10, twoPixelsAUnit).has_value()) << "a mouse event made up from the pinch";
  gameHears(input, {{TouchPhase::Ended, {8}}});
  EXPECT_TRUE(input.mouse(TouchPhase::Began, 10, 10, twoPixelsAUnit).has_value());
}

}  // namespace
}  // namespace lm
