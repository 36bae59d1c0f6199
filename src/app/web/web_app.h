// The browser build's composition root: one run of the game in the page, built from the options
// the page passes (store target, device model, screen pixels) like the desktop's command line.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/config.h"
#include "app/services.h"
#include "game/build_settings.h"
#include "game/game.h"
#include "platform/platform.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/local/local_analytics.h"
#include "platform/services/local/local_leaderboard.h"
#include "platform/services/local/local_reward_video.h"

namespace lm {

class PageLayer;
class PageScript;
class PageSink;
class ScriptDriver;
class WebHost;
class WebSystem;

struct WebLaunch {
  Options options;
  std::string dataRoot = "/data";  // the packed data, read-only
  std::string saveDir = "/save";   // kept in IndexedDB
  std::optional<std::int64_t> startUnix;  // the wall clock at launch; else the browser's
};

struct WebApp {
  explicit WebApp(WebLaunch launch);
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Settings, drawing, the game's start-up; false (one line on stderr) when the game cannot run.
  bool start();
  void command(int id, std::string line);  // from window.lexi.command
  void saveFailed();  // from the page: a change to the save folder did not reach IndexedDB
  // From the page's accessible layer: an element activated or focused, by its item's key.
  void layerAct(std::string key);
  void layerFocus(std::string key);
  void wake();

  WebLaunch launch;
  BuildSettings settings;
  DisplayConfig display;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<PageSink> sink;
  std::unique_ptr<Engine> engine;
  Services services;  // the canvas among them once start() has made it
  WebSystem* page = nullptr;  // services.system
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
  std::unique_ptr<ScriptDriver> driver;
  std::unique_ptr<PageScript> script;
  std::unique_ptr<PageLayer> layer;
  std::unique_ptr<WebHost> host;
};

}  // namespace lm
