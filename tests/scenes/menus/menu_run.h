// A headless scripted run of the game for the menu tests: a fresh data folder, a save store
// written beforehand through the game's key-value module, fixed per-build settings, and the
// events the run printed.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/storage.h"
#include "tests/support/temp_dir.h"

namespace lm::menus {

using Events = std::vector<nlohmann::json>;

class MenuRun {
 public:
  explicit MenuRun(std::string store = "none", std::string screen = "640x960");
  MenuRun(const MenuRun&) = delete;
  MenuRun& operator=(const MenuRun&) = delete;

  // Keys written into the save store (userSettings) before the game starts.
  void seed(const std::map<std::string, Value>& keys);
  // Runs the script lines; returns every event printed.
  Events run(const std::vector<std::string>& lines);

  const std::string& dir() const { return dir_.path; }

  // Further options for the binary, fixed words such as "--reduced-motion".
  std::vector<std::string> options;

 private:
  std::string store_, screen_;
  test::TempDir dir_{"menus"};
};

// Script line builders.
std::string tap(const std::string& target);
std::string tapAt(double x, double y);
std::string touch(const std::string& phase, double x, double y);
std::string wait(int ms);
std::string alertButton(int n);
std::string cmd(const std::string& name);  // {"cmd":name}

// Event helpers.
Events named(const Events& events, const std::string& name);
std::vector<std::string> names(const Events& events, const std::string& event, const std::string& member);
// The state events in order.
Events states(const Events& events);
// Events strictly between the i-th and (i+1)-th state event (i = -1: before the first).
Events between(const Events& events, int i);
// A control of a state by target (null json when absent); texts of a state as strings.
nlohmann::json control(const nlohmann::json& state, const std::string& target);
std::vector<std::string> texts(const nlohmann::json& state);
bool hasText(const nlohmann::json& state, const std::string& text, const std::string& charset = "");

}  // namespace lm::menus
