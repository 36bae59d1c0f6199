// The start-up sequence, the life-cycle handler and the back key.
#include "game/game.h"

#include <cmath>
#include <iostream>

#include "game/ui/charsets.h"
#include "game/ui/labels.h"
#include "game/services/level_files.h"
#include "game/context.h"
#include "game/services/dwads.h"
#include "game/services/dwanalytics.h"
#include "game/services/dwdata.h"
#include "game/services/dwenterprise.h"
#include "game/services/dwnews.h"
#include "game/services/dwsound.h"
#include "game/services/save_notice.h"
#include "game/scenes/help/help.h"
#include "game/scenes/levelmenu/levelmenu.h"
#include "game/scenes/puzzle/gameplay.h"
#include "game/scenes/mainmenu/mainmenu.h"
#include "game/scenes/options/options.h"
#include "game/model/reminders.h"
#include "game/services/settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/input/controls.h"
#include "platform/engine/time/clock.h"
#include "platform/services/target_settings.h"
#include "platform/services/leaderboard.h"
#include "platform/services/notifications.h"
#include "platform/services/system.h"

namespace lm {

namespace {
std::string settingOf(const Platform& p, const std::string& name) {
  return p.buildSettings.get(name, p.engine.device.store).value_or("");
}
}  // namespace

struct Game::Modules {
  Modules(Platform& p, const StoreTarget& store)
      : dwsound(store, p.mixingAudio, p.eventAudio),
        dwdata(store, p.storeLibrary, p.documents),
        dwanalytics(store, p.analytics),
        settings(dwdata, dwsound, dwanalytics, store, store.leaderboard ? &p.leaderboard : nullptr,
                 settingOf(p, "leaderboardCategory")),
        dwads(p.engine, settings, dwsound, sounds, dwenterprise, store.videoNetwork ? &p.rewardVideo : nullptr,
              [&p](const std::string& name) { return settingOf(p, name); }),
        dwnews(p.engine, settings, p.http, p.system, settingOf(p, "newsHost"), settingOf(p, "homePage")),
        ctx{p, p.engine, settings, dwsound, sounds, dwanalytics, dwads, dwnews, dwenterprise, store} {}

  DwSound dwsound;
  SoundRegistry sounds;
  DwData dwdata;
  DwAnalytics dwanalytics;
  Settings settings;
  DwEnterprise dwenterprise;
  DwAds dwads;
  DwNews dwnews;
  GameContext ctx;
  bool lifecycleInstalled = false;
  // Every change of the balance is said aloud, gained or spent, as the counter shows it.
  int coinsSaid = 0;
  std::shared_ptr<void> coinNarration;
  std::function<EventValue()> boardState;  // set by the puzzle scene
};

Game::Game(Platform& platform) : platform_(platform), store_(storeTarget(platform.engine.device.store)) {}
// The scenes (their coin counters, say) reach into the modules: they go first.
Game::~Game() { platform_.engine.scenes.clear(); }

std::optional<std::string> Game::start() {
  Engine& engine = platform_.engine;
  // Before any sound loads: the player's own music keeps playing under ours.
  AudioService& audio = DwSound::soundService(store_, platform_.mixingAudio, platform_.eventAudio);
  if (audio.supportsMixingMode()) audio.setAmbientMixing();
  // Building the modules opens the saved state, which everything after reads.
  m_ = std::make_unique<Modules>(platform_, store_);
  Modules& m = *m_;
  // The sounds load gated off; the progress module opens the gate if the player's switch says so.
  if (std::optional<std::string> stop = registerGameCharsets(engine.charsets)) return stop;
  m.sounds.loadAll(m.dwsound);
  // The video network and analytics start before the first scene so its events are counted.
  m.dwads.initialize();
  if (store_.analytics == StoreTarget::Analytics::Started) m.dwanalytics.init(settingOf(platform_, "analyticsKey"));
  // One background beneath every scene, so that a scene change never shows a bare screen.
  newImage(&engine.backgroundLayer(), "images/background.png", 438, 584, engine.contentWidth / 2,
           engine.contentHeight / 2);
  engine.scenes.add("mainmenu", std::make_unique<MainMenuScene>(m.ctx));
  engine.scenes.add("gameplay", std::make_unique<GameplayScene>(m.ctx));
  m.boardState = [&engine] {
    auto* scene = static_cast<GameplayScene*>(engine.scenes.find("gameplay"));
    return engine.scenes.currentName() == "gameplay" ? scene->boardState() : EventValue();
  };
  engine.scenes.add("levelmenu", std::make_unique<LevelMenuScene>(m.ctx));
  engine.scenes.add("help", std::make_unique<HelpScene>(m.ctx));
  engine.scenes.add("options", std::make_unique<OptionsScene>(m.ctx));
  // Only the stores whose devices have a hardware back key listen for it.
  if (store_.backKey) {
    engine.keys.add([this](const KeyEvent& ev) { return onKey(ev); });
  }
  // A scene left is dropped, so each visit builds afresh; the generator is seeded from the clock
  // so that a scripted run on a fixed clock plays the same every time.
  platform_.system.hideStatusBar();
  engine.scenes.setPurgeOnSceneChange(true);
  engine.random.setSeed(static_cast<std::uint64_t>(engine.clock.unixSeconds()));
  // Bad content stops here, before any default is written or any scene is shown.
  if (std::optional<std::string> stop = m.settings.init(loadContent(platform_.levelsDir))) return stop;
  // The bulletin downloads while the player looks at the hub; it shows on a later visit.
  m.dwnews.initialize();
  m.coinsSaid = m.settings.coins;
  m.coinNarration = m.settings.watchCoins([&m, &engine](int balance) {
    if (balance != m.coinsSaid) labels::say(engine, labels::coinsChanged(m.coinsSaid, balance));
    m.coinsSaid = balance;
  });
  // Suspend and resume reach the game only once it is whole.
  m.lifecycleInstalled = true;
  engine.scenes.gotoScene("mainmenu");
  return std::nullopt;
}

bool Game::onKey(const KeyEvent& ev) {
  if (ev.name != "back") return false;
  if (ev.down) return false;  // only the release acts; the press goes on to the platform
  Engine& engine = platform_.engine;
  if (engine.scenes.currentName() == "mainmenu") {
    engine.alerts.show("Quit Lexi Maestro?", "Do you want to quit and exit the game?", {"Quit", "Keep Playing"},
                       onButton([this](int index) {
                         if (index == 1) platform_.system.requestSuspend();
                       }));
  } else {
    engine.scenes.gotoScene("mainmenu");
  }
  return true;
}

void Game::lifecycle(LifecycleEvent event) {
  if (!m_ || !m_->lifecycleInstalled) return;
  Modules& m = *m_;
  switch (event) {
    case LifecycleEvent::Start:
      m.settings.incNumOpens();
      platform_.notifications.cancelAll();
      if (store_.leaderboard) platform_.leaderboard.init("gamecenter");
      break;
    case LifecycleEvent::Suspend: {
      Settings& s = m.settings;
      std::string text = reminderText(
          s.puzzlesCompleted, s.totalLevels, [&s](int n) { return s.isLevelUnlocked(n); },
          [&s](int n) { return s.getIsCompleted(n); });
      for (double delay : reminderDelays) platform_.notifications.schedule(delay, text, reminderSound);
      break;
    }
    case LifecycleEvent::Resume:
      m.settings.incNumOpens();
      platform_.notifications.cancelAll();
      m.dwads.resume();
      break;
    case LifecycleEvent::Exit:
    case LifecycleEvent::Open:
      break;
  }
}

void Game::saveTroubleArrived() {
  if (m_) showSaveNoticeOnce(platform_.engine.alerts, m_->dwdata);
}

EventValue Game::progressState() const {
  if (!m_) return nullptr;
  const Settings& s = m_->settings;
  return EventValue::object({{"levelNumber", s.levelNumber}, {"puzzleNumber", s.puzzleNumber}, {"coins", s.coins},
                             {"puzzlesCompleted", s.puzzlesCompleted}, {"score", s.score}, {"totalLevels", s.totalLevels}});
}

EventValue Game::storeState() const {
  EventValue out = EventValue::object();
  if (!m_) return out;
  for (const auto& [key, value] : m_->dwdata.all()) {
    if (const double* d = std::get_if<double>(&value)) {
      if (std::floor(*d) == *d && std::abs(*d) < 9e15)
        out.set(key, static_cast<std::int64_t>(*d));
      else
        out.set(key, *d);
    } else if (const bool* b = std::get_if<bool>(&value)) {
      out.set(key, *b);
    } else {
      out.set(key, std::get<std::string>(value));
    }
  }
  return out;
}

EventValue Game::boardState() const {
  if (!m_ || !m_->boardState) return nullptr;
  return m_->boardState();
}

}  // namespace lm
