// The local reward-video network: readiness by run kind, its events, delivery through the queue,
// and the window run's placeholder video.
#include "platform/services/local/local_reward_video.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/scene/display.h"
#include "platform/engine/scene/geometry.h"
#include "platform/engine/text/bitmap_text.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

// Plays the local reward video on a test engine whose clock the tests step by hand, and watches
// the actions reported to the sink, the group added to the stage and the events handed to the
// callback. The rig calls start() while it is being built, so "init" comes before anything a test
// does. Under a script show() just reports; otherwise it puts up a placeholder of about three
// seconds. Events wait for the engine to run before the callback hears them.
struct VideoRig : test::EngineRig {
  VideoRig(bool windowRun, bool scripted) : video(engine, sink, windowRun, scripted) {
    // The callback keeps the rig's address, so a rig has to stay where it was built.
    video.start("app-id", [this](const VideoEvent& ev) { heard.push_back(ev); });
  }
  std::vector<std::string> videoActions() const {
    std::vector<std::string> out;
    for (const auto& e : sink.of("video")) out.push_back(e.value("action", ""));
    return out;
  }
  // The placeholder's group on the stage, or null.
  Group* overlay() const {
    // The placeholder is known by the stage having grown past its starting count. If the last
    // child is not a group the cast gives null, the same answer as no placeholder.
    if (engine.stage->numChildren() <= stageChildren) return nullptr;
    return dynamic_cast<Group*>(engine.stage->children().back().get());
  }
  // Takes the first rectangle directly in the overlay whose anchorX is 0; another such rectangle
  // put ahead of it would be measured instead.
  RectObject* bar() const {
    Group* g = overlay();
    if (!g) return nullptr;
    for (const auto& child : g->children())
      if (auto* r = dynamic_cast<RectObject*>(child.get()); r && r->anchorX == 0) return r;
    return nullptr;
  }

  // Declared before the video so that the count is taken before the video exists, yet after the
  // base has built the stage.
  std::size_t stageChildren = engine.stage->numChildren();
  LocalRewardVideo video;
  std::vector<VideoEvent> heard;
};

TEST(LocalRewardVideo, ReadyFromTheStartOnlyInAWindowRun) {
  EXPECT_FALSE(VideoRig(false, true).video.isReady());
  EXPECT_TRUE(VideoRig(true, false).video.isReady());
  EXPECT_TRUE(VideoRig(true, true).video.isReady());
  VideoRig headless(false, true);
  headless.video.setReady(true);
  EXPECT_TRUE(headless.video.isReady());
  headless.video.setReady(false);
  EXPECT_FALSE(headless.video.isReady());
}

TEST(LocalRewardVideo, UnderAScriptShowOnlyReportsAndEventsComeThroughTheQueue) {
  for (bool windowRun : {false, true}) {
    VideoRig rig(windowRun, true);
    rig.video.show();
    EXPECT_EQ(rig.videoActions(), (std::vector<std::string>{"init", "show"}));
    EXPECT_EQ(rig.overlay(), nullptr);
    // Ten seconds is more than three times the placeholder's length, so one playing unseen would
    // have ended and reported by now.
    rig.run(10'000);
    EXPECT_TRUE(rig.heard.empty()) << "an event nobody delivered";

    rig.video.deliver({VideoEvent::Type::Start, true});
    rig.video.deliver({VideoEvent::Type::End, false});
    EXPECT_TRUE(rig.heard.empty()) << "delivered outside the event loop";
    rig.engine.runDue();
    ASSERT_EQ(rig.heard.size(), 2u);
    EXPECT_EQ(rig.heard[0].type, VideoEvent::Type::Start);
    EXPECT_TRUE(rig.heard[0].error);
    EXPECT_EQ(rig.heard[1].type, VideoEvent::Type::End);
  }
}

TEST(LocalRewardVideo, WindowRunPlaysAPlaceholderThenReportsStartAndEnd) {
  VideoRig rig(true, false);
  std::vector<TouchEvent> beneath;
  auto control = newRect(&rig.engine.sceneLayer(), 160, 240, 100, 40, Color{});
  control->onTouch = [&beneath](const TouchEvent& ev) {
    beneath.push_back(ev);
    return true;
  };

  rig.video.show();
  EXPECT_EQ(rig.videoActions(), (std::vector<std::string>{"init", "show"}));
  Group* overlay = rig.overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(rig.video.playing());
  Rect covered = overlay->contentBounds();
  EXPECT_LE(covered.left, 0);
  EXPECT_LE(covered.top, 0);
  EXPECT_GE(covered.right, 320);
  EXPECT_GE(covered.bottom, 480);
  rig.tap(160, 240);
  EXPECT_TRUE(beneath.empty()) << "the game beneath the video took a tap";

  rig.video.show();  // one video at a time
  // The control went into the scene layer, not straight onto the stage, so the starting count
  // still holds and one more child means one placeholder.
  EXPECT_EQ(rig.engine.stage->numChildren(), rig.stageChildren + 1);

  rig.run(1500);
  ASSERT_NE(rig.bar(), nullptr);
  // Halfway through 3000 ms. The tolerance of 0.02 is 60 ms of play, room for the engine's steps.
  EXPECT_NEAR(rig.bar()->xScale, 0.5, 0.02);
  // This makes 2950 ms, 50 short of the end, and nothing is heard yet: Start too is held back
  // until the video is over.
  rig.run(1450);
  EXPECT_NE(rig.overlay(), nullptr);
  EXPECT_TRUE(rig.heard.empty());

  rig.run(100);
  EXPECT_EQ(rig.overlay(), nullptr);
  EXPECT_FALSE(rig.video.playing());
  ASSERT_EQ(rig.heard.size(), 2u);
  EXPECT_EQ(rig.heard[0].type, VideoEvent::Type::Start);
  EXPECT_FALSE(rig.heard[0].error);
  EXPECT_EQ(rig.heard[1].type, VideoEvent::Type::End);

  rig.run(5000);
  EXPECT_EQ(rig.heard.size(), 2u);
  rig.tap(160, 240);
  EXPECT_EQ(beneath.size(), 2u);  // the game is playable again
}

// The texts on the stage, by content.
std::vector<const TextObject*> shownTexts(const Group& g) {
  std::vector<const TextObject*> out;
  for (const auto& child : g.children()) {
    // A released text can still sit in its parent's list, so it is skipped; otherwise the last
    // check could count texts already let go.
    if (const auto* t = dynamic_cast<const TextObject*>(child.get()); t && !t->released()) out.push_back(t);
    if (const auto* sub = dynamic_cast<const Group*>(child.get())) {
      auto more = shownTexts(*sub);
      out.insert(out.end(), more.begin(), more.end());
    }
  }
  return out;
}

TEST(LocalRewardVideo, ThePlaceholderSaysWhatItIsAndCountsDownItsSeconds) {
  test::EngineRig rig;
  rig.engine.charsets.dataRoot = LM_SOURCE_DIR;
  for (const char* name : {"title", "body"}) ASSERT_TRUE(rig.engine.charsets.registerCharset(name, "MongolianBaitiWhiteLarge"));
  rig.engine.charsets.scaleCharset("title", 0.2);
  rig.engine.charsets.scaleCharset("body", 0.17);
  ASSERT_TRUE(rig.engine.charsets.registerCharset("small", "MongolianBaitiWhite"));
  rig.engine.charsets.scaleCharset("small", 0.36);
  LocalRewardVideo video(rig.engine, rig.sink, true, false, PlaceholderCharsets{"title", "body", "small"});
  video.start("", [](const VideoEvent&) {});
  video.show();

  auto texts = [&rig] {
    std::vector<std::string> out;
    for (const TextObject* t : shownTexts(*rig.engine.stage)) out.push_back(t->text());
    return out;
  };
  auto has = [&](const std::string& s) {
    auto all = texts();
    return std::find(all.begin(), all.end(), s) != all.end();
  };
  EXPECT_TRUE(has(LocalRewardVideo::placeholderTitle));
  EXPECT_TRUE(has(LocalRewardVideo::placeholderBody));
  EXPECT_TRUE(has("3 SECONDS"));
  // Each text whole on the screen, none over another or over the bar in the middle.
  std::vector<Rect> boxes;
  for (const TextObject* t : shownTexts(*rig.engine.stage)) boxes.push_back(t->contentBounds());
  // The bar is a rectangle and not among the texts, so its box is added by hand: x from 64 to 256,
  // y from 236 to 244.
  boxes.push_back({320 * 0.2, 240 - 4, 320 * 0.8, 240 + 4});
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GE(boxes[i].left, 0);
    EXPECT_LE(boxes[i].right, 320);
    EXPECT_GE(boxes[i].top, 0);
    EXPECT_LE(boxes[i].bottom, 480);
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Rect &a = boxes[i], &b = boxes[j];
      // Two boxes are apart if one ends before the other begins on either axis; touching edges
      // count as apart.
      EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
          << "boxes " << i << " and " << j << " overlap";
    }
  }
  // With 1010 ms gone, 1.99 s remain and the text reads 2. After 2010 ms 0.99 s remain, and the
  // word turns singular.
  rig.run(1010);
  EXPECT_TRUE(has("2 SECONDS"));
  rig.run(1000);
  EXPECT_TRUE(has("1 SECOND"));
  rig.run(1100);
  EXPECT_FALSE(video.playing());
  EXPECT_TRUE(texts().empty()) << "the placeholder's texts outlived it";
}

TEST(LocalRewardVideo, GoingAwayMidVideoTakesThePlaceholderAndItsEventsWithIt) {
  test::EngineRig rig;
  std::size_t before = rig.engine.stage->numChildren();
  // Lives outside the block below, so a callback that came after the video was gone would still
  // have a counter to raise.
  int heard = 0;
  {
    LocalRewardVideo video(rig.engine, rig.sink, true, false);
    video.start("", [&heard](const VideoEvent&) { ++heard; });
    video.show();
    // The engine does not run before the block ends, so this event is still queued when the video
    // is destroyed.
    video.deliver({VideoEvent::Type::End, false});
    EXPECT_EQ(rig.engine.stage->numChildren(), before + 1);
  }
  EXPECT_EQ(rig.engine.stage->numChildren(), before);
  rig.run(5000);
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace lm
