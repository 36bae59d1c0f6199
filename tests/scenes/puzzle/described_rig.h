// What the described-screen tests share: the items of a description by name, and acting on them
// as a screen reader's player does, by name alone.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/model/board.h"
#include "platform/engine/engine.h"
#include "platform/engine/input/announcements.h"
#include "platform/engine/input/screen_description.h"
#include "scene_rig.h"

namespace lm::described {

inline std::vector<std::string> names(const ScreenDescription& d, const std::string& list = "") {
  std::vector<std::string> out;
  for (const auto& item : d.items)
    if (list.empty() || item.list == list) out.push_back(item.name);
  return out;
}

inline const DescribedItem* named(const ScreenDescription& d, const std::string& name) {
  for (const auto& item : d.items)
    if (item.name == name) return &item;
  return nullptr;
}

inline const DescribedItem* startingWith(const ScreenDescription& d, const std::string& prefix) {
  for (const auto& item : d.items)
    if (item.name.rfind(prefix, 0) == 0) return &item;
  return nullptr;
}
// The item found points into the description: a description made for the call would be gone
// before the item is read.
const DescribedItem* named(ScreenDescription&&, const std::string&) = delete;
const DescribedItem* startingWith(ScreenDescription&&, const std::string&) = delete;

// Acts on the item of that name as a screen reader's player does, then lets time pass.
inline void actOn(SceneRig& rig, const std::string& name, double waitMs = 50) {
  const ScreenDescription d = describeScreen(*rig.engine);
  const DescribedItem* item = named(d, name);
  ASSERT_NE(item, nullptr) << "no \"" << name << "\" among: " << ::testing::PrintToString(names(d));
  ASSERT_TRUE(actOnDescribed(*rig.engine, item->key)) << name;
  rig.wait(waitMs);
}

inline void answerAlert(SceneRig& rig, const std::string& button) {
  const ScreenDescription d = describeScreen(*rig.engine);
  ASSERT_TRUE(d.alert.has_value());
  const auto& b = d.alert->buttons;
  const auto at = std::find(b.begin(), b.end(), button);
  ASSERT_NE(at, b.end()) << button;
  ASSERT_TRUE(actOnDescribed(*rig.engine, alertButtonKey(d.alert->id, static_cast<int>(at - b.begin()) + 1)));
  rig.wait(50);
}

// Spells word by acting on the letters' items, each the first of its letter still free.
inline void spellByName(SceneRig& rig, const std::string& word) {
  for (const std::string& c : splitCharacters(word)) actOn(rig, shownLetter(c));
}

inline std::vector<std::string> said(SceneRig& rig) { return rig.engine->announcements.take(); }

inline bool saidOne(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace lm::described
