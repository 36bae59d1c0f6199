// The scene manager: scenes with create, enter and exit steps; go to, reload, purge on change.
// A scene object lives for the whole run; only its view is dropped by a purge.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/scene/display.h"

namespace lm {

class EventSink;

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create(Group& view) { (void)view; }
  virtual void enter(Group& view) { (void)view; }
  virtual void exit(Group& view) { (void)view; }
};

class SceneManager {
 public:
  SceneManager(Group& layer, EventSink& sink) : layer_(layer), sink_(sink) {}
  void add(const std::string& name, std::unique_ptr<Scene> scene);
  Scene* find(const std::string& name) const;

  // Exit of the current scene, then (create if the scene has no view) and enter of the new one,
  // then, with purge on, the scene that was left loses its view. Emits "scene" after enter.
  // Going to the current scene is a reload. Calls made while a change is running are queued and
  // carried out right after it.
  void gotoScene(const std::string& name);
  void reloadScene();  // exit, then enter, of the current scene
  const std::string& currentName() const { return current_; }
  void setPurgeOnSceneChange(bool on) { purge_ = on; }
  bool hasView(const std::string& name) const;
  // Drops every scene and its view, with no exit steps: the game that made them is going away
  // before the engine, and its scenes hold references into it.
  void clear();

 private:
  struct Entry { std::unique_ptr<Scene> scene; std::shared_ptr<Group> view; };
  void change(const std::string& name);
  Group& layer_;
  EventSink& sink_;
  std::map<std::string, Entry> scenes_;
  std::string current_;
  bool purge_ = false, changing_ = false;
  std::vector<std::string> pending_;
};

}  // namespace lm
