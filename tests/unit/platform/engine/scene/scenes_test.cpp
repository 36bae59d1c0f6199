// Scene manager: order of the steps on go to and reload, purge on change, changes asked for
// while a change is running.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene/scenes.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

// Checks the order in which a SceneManager runs the create, enter and exit steps of its scenes,
// and which views it keeps. Recorder scenes write each step to the shared `log`, while the manager
// reports each change as a "scene" event to `sink`; the tests compare both sequences. `layer` is
// where the manager puts the current scene's view, so its child count shows what is on the stage.
// `layer` and `sink` are declared before `scenes` because the manager is constructed from them.
struct SceneFixture : ::testing::Test {
  std::shared_ptr<Group> layer = newGroup(nullptr);
  KeptEvents sink;
  SceneManager scenes{*layer, sink};
  std::vector<std::string> log;

  struct Recorder : Scene {
    Recorder(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    void create(Group& view) override { log.push_back(name + ".create"); newRect(&view, 0, 0, 1, 1, {}); }
    void enter(Group&) override {
      log.push_back(name + ".enter");
      // Most scenes set no hook, and calling an empty std::function throws. It runs after the
      // enter step is logged, so whatever it asks for shows up later in the log.
      if (onEnter) onEnter();
    }
    void exit(Group&) override { log.push_back(name + ".exit"); }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onEnter;
  };

  Recorder* add(const std::string& name) {
    auto s = std::make_unique<Recorder>(name, log);
    // Taken before the move below, which leaves `s` empty. The manager then owns the scene, so the
    // pointer is good only as long as the manager keeps it.
    Recorder* raw = s.get();
    scenes.add(name, std::move(s));
    return raw;
  }
  std::vector<std::string> sceneEvents() const {
    std::vector<std::string> out;
    for (const auto& e : sink.of("scene")) out.push_back(e["name"]);
    return out;
  }
};

TEST_F(SceneFixture, GotoRunsExitThenCreateIfNeededThenEnter) {
  add("a");
  add("b");
  scenes.gotoScene("a");
  scenes.gotoScene("b");
  scenes.gotoScene("a");  // purge off: a keeps its view and is not created again
  EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enter", "a.exit", "b.create", "b.enter", "b.exit",
                                           "a.enter"}));
  EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(scenes.currentName(), "a");
  EXPECT_TRUE(scenes.hasView("b"));
  // b still has its view, as the line above shows, but that view is off the layer.
  ASSERT_EQ(layer->numChildren(), 1u);  // only the current scene's view is on the stage
  EXPECT_EQ(layer->children().front()->parent(), layer.get());
}

TEST_F(SceneFixture, PurgeDropsTheLeftViewSoTheNextVisitCreatesAgain) {
  add("a");
  add("b");
  // Purging acts on the scene being left: going to b drops a's view and keeps b's, so the second
  // visit to a logs "a.create" again.
  scenes.setPurgeOnSceneChange(true);
  scenes.gotoScene("a");
  scenes.gotoScene("b");
  EXPECT_FALSE(scenes.hasView("a"));
  EXPECT_TRUE(scenes.hasView("b"));
  scenes.gotoScene("a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enter", "a.exit", "b.create", "b.enter", "b.exit",
                                           "a.create", "a.enter"}));
  EXPECT_EQ(layer->numChildren(), 1u);
}

TEST_F(SceneFixture, ReloadIsExitThenEnterWithoutCreate) {
  add("a");
  scenes.setPurgeOnSceneChange(true);
  scenes.gotoScene("a");
  log.clear();
  scenes.reloadScene();
  scenes.gotoScene("a");  // going to the current scene is a reload too
  EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.enter", "a.exit", "a.enter"}));
  // Only `log` was cleared, so the first event is from the initial visit and the other two from
  // the reloads.
  EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"a", "a", "a"}));
  EXPECT_TRUE(scenes.hasView("a"));  // a reload purges nothing
}

TEST_F(SceneFixture, AChangeAskedForDuringAChangeRunsRightAfterIt) {
  Recorder* a = add("a");
  add("b");
  a->onEnter = [this] {
    // Returns at once with the change only queued. Running it here would put "a.exit" ahead of
    // "after goto", in the middle of a's own enter step.
    scenes.gotoScene("b");
    log.push_back("after goto");  // b has not run yet
  };
  scenes.gotoScene("a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enter", "after goto", "a.exit", "b.create", "b.enter"}));
  EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(scenes.currentName(), "b");
}

TEST_F(SceneFixture, AReloadAskedForDuringEnterIsQueuedToo) {
  Recorder* a = add("a");
  int enters = 0;
  a->onEnter = [&] {
    // The reload enters the scene again and so calls this hook a second time. Without the guard
    // each enter would queue another reload without end.
    if (++enters > 1) return;
    scenes.reloadScene();
    log.push_back("after reload");
  };
  scenes.gotoScene("a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enter", "after reload", "a.exit", "a.enter"}));
  EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"a", "a"}));
}

TEST_F(SceneFixture, AnUnknownSceneChangesNothing) {
  add("a");
  scenes.gotoScene("a");
  scenes.gotoScene("nowhere");
  // The unknown name is turned down before a is left, so a stays current and no further event is
  // reported.
  EXPECT_EQ(scenes.currentName(), "a");
  EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"a"}));
}

TEST_F(SceneFixture, ClearDropsEveryScenePastItsExitStep) {
  add("a");
  add("b");
  scenes.gotoScene("a");
  // Leaves one scene visited earlier with a kept view and one current, so the clear has to deal
  // with both kinds.
  scenes.gotoScene("b");
  log.clear();
  scenes.clear();
  EXPECT_TRUE(log.empty());  // no exit step: what it would touch is going away
  EXPECT_EQ(scenes.find("a"), nullptr);
  EXPECT_EQ(scenes.find("b"), nullptr);
  EXPECT_EQ(scenes.currentName(), "");
  EXPECT_EQ(layer->numChildren(), 0u);
}

}  // namespace
}  // namespace lm
