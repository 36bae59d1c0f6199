// The scene manager: create, enter and exit steps in a fixed order, reload, purge on change.
#include "platform/engine/scene/scenes.h"

#include <cstdio>

#include "platform/engine/log.h"
#include "platform/event_sink.h"

namespace lm {

void SceneManager::add(const std::string& name, std::unique_ptr<Scene> scene) {
  scenes_[name].scene = std::move(scene);
}

Scene* SceneManager::find(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.scene.get();
}

bool SceneManager::hasView(const std::string& name) const {
  auto it = scenes_.find(name);
  return it != scenes_.end() && it->second.view != nullptr;
}

void SceneManager::clear() {
  for (auto& [name, entry] : scenes_)
    if (entry.view) layer_.remove(entry.view.get());
  scenes_.clear();
  current_.clear();
  pending_.clear();
}

// An empty name in the pending list stands for a reload of whatever is current by then.
void SceneManager::gotoScene(const std::string& name) {
  pending_.push_back(name == current_ ? std::string() : name);
  if (changing_) return;  // a step of the running change asked for it: it follows right after
  while (!pending_.empty()) {
    std::string next = pending_.front();
    pending_.erase(pending_.begin());
    change(next.empty() ? current_ : next);
  }
}

void SceneManager::reloadScene() {
  if (current_.empty() && !changing_) return;
  gotoScene(current_);
}

void SceneManager::change(const std::string& name) {
  auto to = scenes_.find(name);
  if (to == scenes_.end() || !to->second.scene) {
    Log::warn("scene \"", name, "\" is not registered");
    return;
  }
  changing_ = true;
  Entry& next = to->second;
  Entry* prev = nullptr;
  if (name == current_) {
    next.scene->exit(*next.view);
  } else {
    if (!current_.empty()) {
      prev = &scenes_[current_];
      prev->scene->exit(*prev->view);
      prev->view->removeSelf();
    }
    current_ = name;
    // The view is on the stage before its steps run, so what they build has its real place.
    bool fresh = !next.view;
    if (fresh) next.view = std::make_shared<Group>();
    layer_.insert(next.view);
    if (fresh) next.scene->create(*next.view);
  }
  next.scene->enter(*next.view);
  sink_.emit({"scene", {{"name", name}}});
  if (purge_ && prev && prev->view) {
    prev->view->clear();
    prev->view.reset();
  }
  changing_ = false;
}

}  // namespace lm
