// Reward videos under a daily cap of ten, paid 50 coins each when a video that was shown ends.
#include "game/services/dwads.h"

#include "game/services/dwenterprise.h"
#include "game/services/dwsound.h"
#include "game/services/settings.h"
#include "game/model/utility.h"
#include "platform/engine/engine.h"
#include "platform/engine/input/alerts.h"

namespace lm {

// Decides whether a reward video may be offered, starts it, and pays when the network reports its
// end. initialize hands onNetworkEvent to the network, so it has to run before a real video can
// pay. playVungle does not check the daily cap itself; the caller asks canPlayVungleToday first,
// which also moves the stored day forward. Where the store target is OfferedAtOnce, playVungle
// goes straight to reward and the network is not involved.
DwAds::DwAds(Engine& engine, Settings& settings, DwSound& sound, const SoundRegistry& sounds, DwEnterprise& enterprise,
             RewardVideoNetwork* network, std::function<std::string(const std::string&)> setting)
    : engine_(engine), store_(storeTarget(engine.device.store)), settings_(settings), sound_(sound), sounds_(sounds), enterprise_(enterprise),
      network_(network), setting_(std::move(setting)) {}

std::int64_t DwAds::today() const { return currentDay(engine_.clock); }

bool DwAds::canPlayVungleToday() {
  std::int64_t day = today();
  std::int64_t stored = settings_.getVungleDay();
  // A new day resets the count: stored day 100 with count 10, asked on day 101, becomes day 101
  // with count 0.
  if (stored < day) {
    settings_.setVungleDay(day);
    settings_.setVungleCount(0);
    return true;
  }
  // A stored day in the future (clock set back) offers nothing until that day comes round.
  return stored == day && settings_.getVungleCount() < maxVideosPerDay;
}

void DwAds::playVungle() {
  if (store_.rewardVideos == StoreTarget::RewardVideos::OfferedAtOnce) {  // the simulator: no video
    reward();
    return;
  }
  engine_.after(startDelayMs, [this] {
    if (!network_) return;
    ++unansweredShows_;
    network_->show();
  });
}

bool DwAds::canShowVungle() const {
  return store_.rewardVideos != StoreTarget::RewardVideos::NotOffered;
}

bool DwAds::isVungleAdAvailable() const {
  if (store_.rewardVideos == StoreTarget::RewardVideos::OfferedAtOnce) return true;
  return network_ && network_->isReady();
}

void DwAds::initialize() {
  if (store_.secondAdNetwork && DwEnterprise::useEnterprise)
    enterprise_.chartboostStartSession(setting_("chartboostAppId"), setting_("chartboostAppSignature"));
  if (store_.rewardVideos == StoreTarget::RewardVideos::Offered && network_) {
    network_->start(setting_("vungleAppId"), [this](const VideoEvent& ev) { onNetworkEvent(ev); });
  }
}

void DwAds::resume() {
  if (DwEnterprise::useEnterprise && store_.secondAdNetwork)
    enterprise_.chartboostResume(setting_("chartboostAppId"), setting_("chartboostAppSignature"));
}

void DwAds::onNetworkEvent(const VideoEvent& ev) {
  // Only what answers a show asked for counts: the network's events are outside input, and a
  // stray end would otherwise pay 50 coins for no video.
  if (unansweredShows_ == 0) return;
  if (ev.type == VideoEvent::Type::Start && ev.error) {
    --unansweredShows_;
    playVungle();  // retried for as long as starts keep failing
  } else if (ev.type == VideoEvent::Type::End) {
    --unansweredShows_;
    reward();
  }
}

void DwAds::reward() {
  // Within the day's cap, whatever asked: the offer checks it, and nothing paid may pass it.
  if (settings_.getVungleCount() >= maxVideosPerDay) return;
  sound_.playSound(sounds_.coins);
  settings_.addCoins(videoPrize);
  settings_.incVungleCount();
  engine_.alerts.show("Thanks for watching!", "Here are your " + std::to_string(videoPrize) + " free coins!", {"Ok"});
}

}  // namespace lm
