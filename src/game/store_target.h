// The store targets one build serves, and what each of them has. Every choice that differs
// between stores reads a column of this table; no other file names a store.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace lm {

struct StoreTarget {
  enum class Storage { Library, File };  // the persistence library's store, or userSettings.json
  enum class Analytics { Started, NotStarted, NoService };  // NoService: nothing reaches it at all
  enum class RewardVideos { Offered, OfferedAtOnce, NotOffered };  // AtOnce: rewarded with no video
  enum class MoreGames { SecondNetwork, Placeholder, None };  // what the More Games button does
  enum class Rating { StorePage, WebPage, SimulatorPage };    // where "Rate It Now" leads

  std::string_view name;
  Storage storage;
  bool eventAudio;  // the event-sound service; the mixing audio service otherwise
  Analytics analytics;
  bool backKey;      // the device has a hardware back key
  bool leaderboard;  // the total score goes to the platform's leaderboard
  RewardVideos rewardVideos;
  bool videoNetwork;    // the reward-video network is there to be asked at all
  bool secondAdNetwork;  // the second ad network's sessions, while it is switched on
  MoreGames moreGames;
  Rating rating;
  std::string_view ratingSetting;  // the per-build setting holding the game's id in that store
  std::string_view ratingWebPage;  // for Rating::WebPage: the address the id is appended to
  std::string_view bulletinPath;   // the news bulletin on the news host; "" for none
  bool newsletterForm;  // the newsletter prompt opens the sign-up form
  bool appLinks;        // Like and Follow try the social app before its web page

  bool operator==(const StoreTarget& other) const { return name == other.name; }
};

inline constexpr std::array<StoreTarget, 6> storeTargets = {{
    {.name = "apple", .storage = StoreTarget::Storage::Library, .eventAudio = false,
     .analytics = StoreTarget::Analytics::Started, .backKey = false, .leaderboard = true,
     .rewardVideos = StoreTarget::RewardVideos::Offered, .videoNetwork = true, .secondAdNetwork = true,
     .moreGames = StoreTarget::MoreGames::SecondNetwork, .rating = StoreTarget::Rating::StorePage,
     .ratingSetting = "appStoreId", .ratingWebPage = "", .bulletinPath = "/appnews/ios-lm.txt",
     .newsletterForm = true, .appLinks = true},
    {.name = "amazon", .storage = StoreTarget::Storage::Library, .eventAudio = true,
     .analytics = StoreTarget::Analytics::Started, .backKey = true, .leaderboard = false,
     .rewardVideos = StoreTarget::RewardVideos::NotOffered, .videoNetwork = true, .secondAdNetwork = true,
     .moreGames = StoreTarget::MoreGames::SecondNetwork, .rating = StoreTarget::Rating::StorePage,
     .ratingSetting = "amazonPackage", .ratingWebPage = "", .bulletinPath = "/appnews/amazon-lm.txt",
     .newsletterForm = true, .appLinks = true},
    {.name = "google", .storage = StoreTarget::Storage::Library, .eventAudio = true,
     .analytics = StoreTarget::Analytics::Started, .backKey = true, .leaderboard = false,
     .rewardVideos = StoreTarget::RewardVideos::Offered, .videoNetwork = true, .secondAdNetwork = true,
     .moreGames = StoreTarget::MoreGames::SecondNetwork, .rating = StoreTarget::Rating::StorePage,
     .ratingSetting = "googlePackage", .ratingWebPage = "", .bulletinPath = "/appnews/google-lm.txt",
     .newsletterForm = true, .appLinks = true},
    {.name = "nook", .storage = StoreTarget::Storage::Library, .eventAudio = false,
     .analytics = StoreTarget::Analytics::NotStarted, .backKey = false, .leaderboard = false,
     .rewardVideos = StoreTarget::RewardVideos::NotOffered, .videoNetwork = true, .secondAdNetwork = false,
     .moreGames = StoreTarget::MoreGames::SecondNetwork, .rating = StoreTarget::Rating::StorePage,
     .ratingSetting = "nookEan", .ratingWebPage = "", .bulletinPath = "/appnews/nook-lm.txt",
     .newsletterForm = false, .appLinks = true},
    {.name = "windows", .storage = StoreTarget::Storage::File, .eventAudio = false,
     .analytics = StoreTarget::Analytics::NoService, .backKey = false, .leaderboard = false,
     .rewardVideos = StoreTarget::RewardVideos::NotOffered, .videoNetwork = false, .secondAdNetwork = false,
     .moreGames = StoreTarget::MoreGames::None, .rating = StoreTarget::Rating::WebPage,
     .ratingSetting = "windowsStoreId", .ratingWebPage = "https://www.microsoft.com/store/apps/",
     .bulletinPath = "/appnews/wp8-lm.txt", .newsletterForm = true, .appLinks = false},
    {.name = "none", .storage = StoreTarget::Storage::Library, .eventAudio = false,
     .analytics = StoreTarget::Analytics::NotStarted, .backKey = false, .leaderboard = false,
     .rewardVideos = StoreTarget::RewardVideos::OfferedAtOnce, .videoNetwork = true, .secondAdNetwork = false,
     .moreGames = StoreTarget::MoreGames::Placeholder, .rating = StoreTarget::Rating::SimulatorPage,
     .ratingSetting = "", .ratingWebPage = "", .bulletinPath = "", .newsletterForm = false, .appLinks = true},
}};

// The desktop simulator: the default target, and what an unknown name falls back to.
inline constexpr const StoreTarget& defaultStoreTarget = storeTargets.back();

// The target of that name, or nullptr.
constexpr const StoreTarget* findStoreTarget(std::string_view name) {
  for (const StoreTarget& t : storeTargets)
    if (t.name == name) return &t;
  return nullptr;
}

// The target of that name; a name outside the table (the command line refuses those) is the simulator.
constexpr const StoreTarget& storeTarget(std::string_view name) {
  const StoreTarget* t = findStoreTarget(name);
  return t ? *t : defaultStoreTarget;
}

// "apple, amazon, google, nook, windows" + joiner + "none": for usage texts and errors.
inline std::string storeTargetNames(std::string_view lastJoiner = ", ") {
  std::string out;
  for (std::size_t i = 0; i < storeTargets.size(); ++i) {
    if (i > 0) out += i + 1 == storeTargets.size() ? lastJoiner : std::string_view(", ");
    out += storeTargets[i].name;
  }
  return out;
}

}  // namespace lm
