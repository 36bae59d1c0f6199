// DwSound: the store target's sound service behind a gate, and the thirteen sounds of the registry.
#include "game/services/dwsound.h"

namespace lm {

DwSound::Handle DwSound::loadSound(const std::string& path) { return service_.load(path); }

void DwSound::playSound(Handle handle) {
  if (canPlaySound) service_.play(handle);
}

void DwSound::setVolume(double volume) { service_.setVolume(volume); }

void SoundRegistry::loadAll(DwSound& dwsound) {
  auto load = [&dwsound](const char* name) { return dwsound.loadSound(std::string("sounds/") + name + ".wav"); };
  click = load("click");
  clack = load("clack");
  right = load("right");
  wrong = load("wrong");
  coins = load("coins");
  for (int i = 0; i < 8; ++i) tap[i] = load(("tap" + std::to_string(i)).c_str());
}

}  // namespace lm
