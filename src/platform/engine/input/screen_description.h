// The screen in words: what a player who cannot see it is told is there (the names the game gave
// its controls and texts, and the alert on top), in reading order, and the keyboard's way of
// acting on each. The page's accessible layer mirrors it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/geometry.h"

namespace lm {

class Engine;

struct DescribedItem {
  enum class Kind : std::uint8_t { Text, Heading, Button, Switch, Continue };
  Kind kind = Kind::Text;
  // The same thing keeps its key while it stays on screen: a control's id, else made of its name.
  std::string key;
  std::string name;
  std::string reason;      // why a control cannot do what it offers just now (its `unavailable`)
  std::string list;        // the list it is an item of, or empty
  bool disabled = false;   // a control that takes no touch now (a removed tile, a solved board)
  bool on = false;         // a switch's state
  Rect bounds;             // as drawn, content units
};

struct DescribedAlert {
  std::uint64_t id = 0;
  std::string title, message;  // the whole message, however much of it the box has room for
  std::vector<std::string> buttons;
  int defaultButton = 1;  // the one Enter presses when it comes up: never one that spends or throws away
  int focusedButton = 1;  // the one Enter presses now (the keys move it)
  Rect box;                       // as drawn, content units
  std::vector<Rect> buttonBounds;  // each button's, in order
};

struct ScreenDescription {
  // Headings first, then in reading order (rows top to bottom, each left to right), the items of
  // a list together where its first one stands, in their places; a Continue last.
  std::vector<DescribedItem> items;
  std::optional<DescribedAlert> alert;  // modal: while it is up, nothing else acts
  std::string focused;                  // key of the control the keyboard ring is on, or empty
};

ScreenDescription describeScreen(Engine& engine);

// Key of an alert's button n (1-based), as actOnDescribed takes it.
std::string alertButtonKey(std::uint64_t alertId, int n);

// Acts on the item of that key as the keyboard does: a control is pressed as Enter presses the
// one in focus, a Continue gets the Enter of its screen, an alert's button the number key that
// answers it. False when nothing of that key can act now (gone, disabled, under an alert).
bool actOnDescribed(Engine& engine, const std::string& key);
// Puts the keyboard ring on the control of that key, as a key would move it there; on an
// alert's button, the alert's highlight. False when nothing of that key can take it now.
bool focusDescribed(Engine& engine, const std::string& key);

}  // namespace lm
