// What every screen of the game is handed: the platform and the game's shared modules.
#pragma once
#include <string>

#include "game/store_target.h"
#include "platform/platform.h"

namespace lm {

class Settings;
class DwSound;
struct SoundRegistry;
class DwAnalytics;
class DwAds;
class DwNews;
class DwEnterprise;

struct GameContext {
  Platform& platform;
  Engine& engine;
  Settings& settings;
  DwSound& dwsound;
  const SoundRegistry& sounds;
  DwAnalytics& dwanalytics;
  DwAds& dwads;
  DwNews& dwnews;
  DwEnterprise& dwenterprise;
  const StoreTarget& store;  // what the store target the engine reports has
  // A per-build setting for this store target, or "" when it has none.
  std::string setting(const std::string& name) const;
};

}  // namespace lm
