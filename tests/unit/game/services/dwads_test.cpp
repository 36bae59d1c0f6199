// Reward videos over a real store: the daily cap by local day number (midnight, daylight saving,
// a clock set back), the start delay and its retry, the reward and its order, the per-store rules,
// and the switched-off second network.
#include "game/services/dwads.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "game/services/dwanalytics.h"
#include "game/services/dwdata.h"
#include "game/services/dwenterprise.h"
#include "game/services/dwsound.h"
#include "game/services/settings.h"
#include "game/model/utility.h"
#include "platform/backends/null/null_analytics.h"
#include "platform/backends/null/null_reward_video.h"
#include "platform/engine/engine.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/time/timers.h"
#include "platform/event_sink.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/full_content.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

// What the reward touches, in the order it happens: "sound:<path>", "set:<key>", "alert:<title>".
using Journal = std::vector<std::string>;

using test::fullContent;
using test::TempDir;

// Passes every call on to the store it owns and notes set and increment under the same "set:" tag,
// so a test sees the order of writes without depending on which of the two calls made them.
// setIfNew leaves no note, as it only fills in defaults.
class JournalStore final : public KeyValueStore {
 public:
  JournalStore(std::unique_ptr<KeyValueStore> inner, Journal& journal) : inner_(std::move(inner)), journal_(journal) {}
  void setIfNew(const std::string& key, const Value& value) override { inner_->setIfNew(key, value); }
  std::optional<Value> get(const std::string& key) const override { return inner_->get(key); }
  void set(const std::string& key, const Value& value) override {
    // The note is taken before the inner write, so it records that a write was asked for, not that
    // it succeeded.
    journal_.push_back("set:" + key);
    inner_->set(key, value);
  }
  void increment(const std::string& key, double amount) override {
    journal_.push_back("set:" + key);
    inner_->increment(key, amount);
  }
  bool save() override { return inner_->save(); }
  std::vector<std::pair<std::string, Value>> all() const override { return inner_->all(); }

 private:
  std::unique_ptr<KeyValueStore> inner_;
  Journal& journal_;
};

// Opens real SQLite stores and wraps each one in a JournalStore. The journal is held by reference,
// so it must outlive the library and the stores opened from it.
class JournalLibrary final : public StoreLibrary {
 public:
  JournalLibrary(Documents& docs, Journal& journal) : real_(docs), journal_(journal) {}
  std::unique_ptr<KeyValueStore> open(const std::string& name, std::string* why) override {
    auto inner = real_.open(name, why);
    // A failed open stays null; wrapping it would hide the failure behind a non-null store that
    // breaks at its first use.
    if (!inner) return nullptr;
    return std::make_unique<JournalStore>(std::move(inner), journal_);
  }

 private:
  SqliteStoreLibrary real_;
  Journal& journal_;
};

// Picks the alerts out of the events the engine emits, which puts them in the same sequence as the
// sounds and store writes.
class JournalSink final : public EventSink {
 public:
  explicit JournalSink(Journal& journal) : journal_(journal) {}
  void emit(const Event& e) override {
    if (e.name == "alert") journal_.push_back("alert:" + e["title"].string());
  }

 private:
  Journal& journal_;
};

// A handle is the 1-based position of its path in paths_, so the first load returns 1 and 0 is
// never given out. play turns the handle back into the path, and at() throws for a handle that was
// never loaded.
class FakeAudio final : public AudioService {
 public:
  explicit FakeAudio(Journal& journal) : journal_(journal) {}
  Handle load(const std::string& path) override {
    paths_.push_back(path);
    return static_cast<Handle>(paths_.size());
  }
  void play(Handle h) override { journal_.push_back("sound:" + paths_.at(static_cast<std::size_t>(h) - 1)); }
  void setVolume(double) override {}

 private:
  Journal& journal_;
  std::vector<std::string> paths_;
};

// One launch of the reward-video module on a store target, over a fresh documents folder.
struct AdsRig {
  explicit AdsRig(std::string storeTarget, std::int64_t startUnix = 1'700'000'000)
      : store(std::move(storeTarget)), clock(startUnix) {
    // Settings must load without an error before anything else is used. Sound is switched on so
    // that the coin sound reaches FakeAudio, and the journal is emptied last so that it holds only
    // what the test itself causes.
    EXPECT_EQ(settings.init(fullContent()), std::nullopt);
    sounds.loadAll(sound);
    sound.canPlaySound = true;
    journal.clear();
  }
  // Lets ms pass and runs what falls due, as the event loop would.
  void pass(double ms) {
    // Time moves first and the timers run after it, so a timer due exactly at the new time fires:
    // pass(999) and then pass(1) reaches one set for 1000 ms.
    clock.advance(ms);
    engine.runDue();
  }
  // Sounds and alerts are kept by prefix, but store writes only for two exact keys, so a write of
  // the stored day, for example, does not disturb a comparison of the whole sequence.
  std::vector<std::string> rewardSteps() const {  // the journal without unrelated writes
    std::vector<std::string> out;
    for (const auto& j : journal)
      if (j.rfind("sound:", 0) == 0 || j == "set:coins" || j == "set:vungleCount" || j.rfind("alert:", 0) == 0)
        out.push_back(j);
    return out;
  }
  // Counts over the rig's whole life, dismissed alerts included, since pressing a button takes
  // nothing out of the journal.
  int alertsShown() const {
    return static_cast<int>(std::count_if(journal.begin(), journal.end(), [](const std::string& j) {
      return j.rfind("alert:", 0) == 0;
    }));
  }

  // Members are built in this order and destroyed in reverse, and later ones read or refer to
  // earlier ones: store picks the target, journal is shared by library, sink and audio, and ads
  // refers to the engine, settings, sounds and network. Moving a member above something it uses
  // would hand it an object not yet constructed.
  std::string store;
  Journal journal;
  TempDir dir;
  FolderDocuments docs{dir.path};
  JournalLibrary library{docs, journal};
  VirtualClock clock;
  JournalSink sink{journal};
  Engine engine{clock, sink, DeviceFacts{store}, 320, 480};
  FakeAudio audio{journal};
  NullAnalytics analytics;
  // The same fake fills both audio parameters, so a sound is journaled whichever of them plays it.
  DwSound sound{storeTarget(store), audio, audio};
  DwAnalytics dwanalytics{storeTarget(store), analytics};
  DwData data{storeTarget(store), library, docs};
  Settings settings{data, sound, dwanalytics, storeTarget(store), nullptr, ""};
  SoundRegistry sounds;
  DwEnterprise enterprise;
  NullRewardVideo network;
  std::vector<std::string> settingsAsked;
  // On "windows" the module gets a null network while the rig's own network object still exists,
  // so a test can show that nothing reached it. The lookup notes every name asked for and answers
  // only vungleAppId, with "vungle-apple" on "apple"; other names give an empty string.
  DwAds ads{engine, settings, sound, sounds, enterprise, store == "windows" ? nullptr : &network,
            [this](const std::string& name) {
              settingsAsked.push_back(name);
              return name == "vungleAppId" ? "vungle-" + store : "";
            }};
};

// ---- The daily cap ----

struct CapCase {
  const char* name;
  std::optional<std::int64_t> storedDayOffset;  // from today; nullopt: a fresh store (day 0)
  int storedCount;
  bool answer;
  bool resets;  // day becomes today and the count 0
};

// GoogleTest finds PrintTo by argument lookup and uses it in failure messages; without it a case
// would be shown as raw bytes.
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class DailyCap : public ::testing::TestWithParam<CapCase> {};

// The stored day is given relative to today, so the table holds in whatever zone the test runs.
// dayBefore is read back rather than computed, because a fresh store has no offset. Yesterday with
// 10 becomes today with 0, while today with 10 stays as it is.
TEST_P(DailyCap, AnswersAndResetsByStoredDay) {
  const CapCase& c = GetParam();
  AdsRig rig("apple");
  std::int64_t today = currentDay(rig.clock);
  if (c.storedDayOffset) rig.settings.setVungleDay(today + *c.storedDayOffset);
  rig.settings.setVungleCount(c.storedCount);
  std::int64_t dayBefore = rig.settings.getVungleDay();

  // Asking is what performs the reset, so the day and the count are checked only after this call.
  EXPECT_EQ(rig.ads.canPlayVungleToday(), c.answer);
  EXPECT_EQ(rig.settings.getVungleDay(), c.resets ? today : dayBefore);
  EXPECT_EQ(rig.settings.getVungleCount(), c.resets ? 0 : c.storedCount);
}

// 9 and 10 sit on either side of the limit, and 12 shows that the check is not for equality.
// Tomorrow is refused even with a count of 0: only a stored day before today reopens the cap. The
// case names become test names, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyCap,
    ::testing::Values(CapCase{"FreshStore", std::nullopt, 0, true, true},
                      CapCase{"YesterdayAtTheCap", -1, 10, true, true},
                      CapCase{"TodayBelowTheCap", 0, 9, true, false},
                      CapCase{"TodayAtTheCap", 0, 10, false, false},
                      CapCase{"TodayOverTheCap", 0, 12, false, false},
                      CapCase{"TomorrowUnused", 1, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// On "none" a play pays at once, so ten plays fill the cap with no video events. Each thanks alert
// is dismissed before the next offer. The 86,400,000 ms at the end are one day, after which the
// question itself resets the count.
TEST(DailyCapRewards, TenRewardsCloseTheDayAndTheNextDayOpensIt) {
  AdsRig rig("none");
  for (int i = 0; i < DwAds::maxVideosPerDay; ++i) {
    ASSERT_TRUE(rig.ads.canPlayVungleToday()) << "video " << i + 1;
    rig.ads.playVungle();
    ASSERT_TRUE(rig.engine.alerts.press(1));
    rig.pass(0);
  }
  EXPECT_EQ(rig.settings.getVungleCount(), 10);
  EXPECT_FALSE(rig.ads.canPlayVungleToday());
  rig.pass(86'400'000);
  EXPECT_TRUE(rig.ads.canPlayVungleToday());
  EXPECT_EQ(rig.settings.getVungleCount(), 0);
  EXPECT_EQ(rig.settings.getVungleDay(), currentDay(rig.clock));
}

// The day number follows the local wall clock: each case starts ten minutes before a local
// midnight; twenty minutes later it is a new day, while the UTC date (and a clock that ignored
// daylight saving) would still read the old one.
struct ZoneCase {
  const char* name;
  const char* tz;
  std::int64_t tenToMidnight;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

// TZ belongs to the whole process, so each case saves it, sets its own and puts the old one back.
class LocalMidnight : public ::testing::TestWithParam<ZoneCase> {
 protected:
  void SetUp() override {
    if (const char* tz = getenv("TZ")) saved_ = tz;
    setenv("TZ", GetParam().tz, 1);
    // The C library takes up a changed TZ here. SetUp runs before the test body, so the rig's
    // first day number is already worked out in the case's zone.
    tzset();
  }
  void TearDown() override {
    // An unset TZ does not mean the same as an empty one, so a variable that was absent is removed
    // again. Without this, later tests in the process would run in the last case's zone.
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_P(LocalMidnight, CapReopensAtLocalMidnight) {
  AdsRig rig("none", GetParam().tenToMidnight);
  // This first question stores today's day number. The ten plays then count against it; without it
  // the fresh store's day 0 would make the question at 23:59 reset the count and answer yes.
  ASSERT_TRUE(rig.ads.canPlayVungleToday());
  std::int64_t day = rig.settings.getVungleDay();
  for (int i = 0; i < DwAds::maxVideosPerDay; ++i) rig.ads.playVungle();
  rig.pass(9 * 60'000);  // 23:59
  EXPECT_FALSE(rig.ads.canPlayVungleToday());
  rig.pass(11 * 60'000);  // 00:10
  EXPECT_TRUE(rig.ads.canPlayVungleToday());
  EXPECT_EQ(rig.settings.getVungleDay(), day + 1);
  EXPECT_EQ(rig.settings.getVungleCount(), 0);
}

// A reward raises the count but leaves the stored day alone; the day moves on when
// canPlayVungleToday is asked. A video accepted at 23:50 and ended at 00:10 brings the old day's
// count to 1, and the next question then opens the new day at 0.
TEST_P(LocalMidnight, VideoFinishedAfterMidnightCountsForTheDayItStarted) {
  AdsRig rig("apple", GetParam().tenToMidnight);
  rig.ads.initialize();
  ASSERT_TRUE(rig.ads.canPlayVungleToday());
  std::int64_t day = rig.settings.getVungleDay();
  rig.ads.playVungle();
  rig.pass(20 * 60'000);
  ASSERT_TRUE(rig.network.send(VideoEvent::Type::End));
  EXPECT_EQ(rig.settings.getVungleDay(), day);
  EXPECT_EQ(rig.settings.getVungleCount(), 1);
  EXPECT_TRUE(rig.ads.canPlayVungleToday());
  EXPECT_EQ(rig.settings.getVungleDay(), day + 1);
  EXPECT_EQ(rig.settings.getVungleCount(), 0);
}

// The zones are POSIX rules, which need no zone database: EST5EDT is five hours behind UTC, with
// daylight time from the second Sunday of March to the first Sunday of November. NewYorkSummer
// starts at 03:50 UTC, which is 23:50 at four hours behind, and NewYorkWinter at 04:50 UTC, 23:50
// at five, so no single fixed offset passes both. The eve and first-day cases put the midnight
// close to a clock change.
INSTANTIATE_TEST_SUITE_P(
    Zones, LocalMidnight,
    ::testing::Values(ZoneCase{"NewYorkSummer", "EST5EDT,M3.2.0,M11.1.0", 1720669800},
                      ZoneCase{"NewYorkWinter", "EST5EDT,M3.2.0,M11.1.0", 1704948600},
                      ZoneCase{"NewYorkEveOfSpringForward", "EST5EDT,M3.2.0,M11.1.0", 1710046200},
                      ZoneCase{"NewYorkFirstDaylightDay", "EST5EDT,M3.2.0,M11.1.0", 1710129000},
                      ZoneCase{"NewYorkEveOfFallBack", "EST5EDT,M3.2.0,M11.1.0", 1730605800},
                      ZoneCase{"BerlinSummer", "CET-1CEST,M3.5.0,M10.5.0/3", 1720648200},
                      ZoneCase{"BerlinWinter", "CET-1CEST,M3.5.0,M10.5.0/3", 1704927000},
                      ZoneCase{"BerlinFirstDaylightDay", "CET-1CEST,M3.5.0,M10.5.0/3", 1711921800}),
    [](const auto& info) { return std::string(info.param.name); });

// With the clock set back, the stored day lies ahead of today, so the offer is refused and both
// stored values stay untouched. A reset here would give a fresh ten for each change of the clock.
TEST(DailyCapClock, ClockSetBackOffersNothingUntilTheStoredDayComesRound) {
  const std::int64_t start = 1'700'000'000;
  AdsRig rig("none", start);
  ASSERT_TRUE(rig.ads.canPlayVungleToday());
  std::int64_t day = rig.settings.getVungleDay();
  rig.ads.playVungle();

  rig.clock.setUnixSeconds(start - 2 * 86400);
  EXPECT_FALSE(rig.ads.canPlayVungleToday());
  rig.clock.setUnixSeconds(start - 86400);
  EXPECT_FALSE(rig.ads.canPlayVungleToday());
  EXPECT_EQ(rig.settings.getVungleDay(), day);
  EXPECT_EQ(rig.settings.getVungleCount(), 1);

  rig.clock.setUnixSeconds(start);
  EXPECT_TRUE(rig.ads.canPlayVungleToday());
  EXPECT_EQ(rig.settings.getVungleCount(), 1);  // the same day again: its count stands
}

// A clock far in the future still counts days on: past the year 32767 the day number grows as
// before, so the cap resets and videos are offered.
TEST(DailyCapClock, AClockPastTheYear32767StillOffersVideos) {
  // 1'000'000'000'000 seconds is about 11.5 million days, well above the floor checked below, so a
  // day number that wrapped or fell back to a small value would fail.
  for (std::int64_t start : {kLatestUnixSeconds, std::int64_t{1'000'000'000'000}, std::int64_t{1'000'000'000'000'000}}) {
    AdsRig rig("none", start);
    EXPECT_TRUE(rig.ads.canPlayVungleToday()) << start;
    EXPECT_GE(rig.settings.getVungleDay(), 2932896) << start;  // 2932896: the last day of the year 9999
  }
}

// ---- Playing a video and the reward ----

TEST(Reward, SoundThenCoinsThenCountThenThanks) {
  AdsRig rig("none");
  int coins = rig.settings.coins;
  rig.ads.playVungle();
  // The whole sequence is compared, so an extra or repeated step fails just as a wrong order does.
  EXPECT_EQ(rig.rewardSteps(),
            (std::vector<std::string>{"sound:sounds/coins.wav", "set:coins", "set:vungleCount",
                                      "alert:Thanks for watching!"}));
  EXPECT_EQ(rig.settings.coins, coins + 50);
  EXPECT_EQ(rig.settings.getVungleCount(), 1);
  const AlertInfo* alert = rig.engine.alerts.current();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "Thanks for watching!");
  EXPECT_EQ(alert->message, "Here are your 50 free coins!");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"Ok"});
}

TEST(Reward, OnNoneItComesAtOnceWithNoVideo) {
  AdsRig rig("none");
  rig.ads.initialize();
  rig.ads.playVungle();
  EXPECT_EQ(rig.alertsShown(), 1);
  // No timer may be left behind: a pending one would ask for a show later, on a store that has
  // already paid.
  EXPECT_EQ(rig.engine.timers.pending(), 0u);
  rig.pass(5000);
  EXPECT_EQ(rig.network.shows, 0);
  EXPECT_EQ(rig.alertsShown(), 1);
}

// The delay is 1000 ms: no show at 999, one at 1000. A good start neither pays nor retries, and
// the 3000 ms waits would catch a late retry or a second reward.
TEST(Reward, ShowIsAskedAfterTheDelayAndOnlyAnEndPays) {
  AdsRig rig("google");
  rig.ads.initialize();
  int coins = rig.settings.coins;
  rig.ads.playVungle();
  rig.pass(999);
  EXPECT_EQ(rig.network.shows, 0);
  rig.pass(1);
  EXPECT_EQ(rig.network.shows, 1);

  ASSERT_TRUE(rig.network.send(VideoEvent::Type::Start));  // started fine: nothing to do until it ends
  rig.pass(3000);
  EXPECT_EQ(rig.network.shows, 1);
  EXPECT_EQ(rig.settings.coins, coins);
  EXPECT_EQ(rig.alertsShown(), 0);

  ASSERT_TRUE(rig.network.send(VideoEvent::Type::End));
  EXPECT_EQ(rig.settings.coins, coins + 50);
  EXPECT_EQ(rig.settings.getVungleCount(), 1);
  EXPECT_EQ(rig.alertsShown(), 1);
  rig.pass(3000);
  EXPECT_EQ(rig.settings.coins, coins + 50);
  EXPECT_EQ(rig.network.shows, 1);
}

// Each failed start sets one new 1000 ms wait, so the first show and six retries make seven. There
// is no limit on attempts, and a failure touches neither coins nor count.
TEST(Reward, FailedStartsRetryAfterAnotherDelayForAsLongAsTheyFail) {
  AdsRig rig("apple");
  rig.ads.initialize();
  int coins = rig.settings.coins;
  rig.ads.playVungle();
  rig.pass(1000);
  for (int attempt = 1; attempt <= 6; ++attempt) {
    ASSERT_EQ(rig.network.shows, attempt);
    ASSERT_TRUE(rig.network.send(VideoEvent::Type::Start, true));
    rig.pass(999);
    EXPECT_EQ(rig.network.shows, attempt) << "retried too early";
    rig.pass(1);
  }
  EXPECT_EQ(rig.network.shows, 7);
  EXPECT_EQ(rig.settings.coins, coins);
  EXPECT_EQ(rig.settings.getVungleCount(), 0);
  EXPECT_EQ(rig.alertsShown(), 0);
}

// The network's events are outside input: an end pays only for a video the game asked to show,
// once, and never past the day's cap.
TEST(Reward, EachShownVideoPaysForOneEndAtMost) {
  struct Case {
    const char* name;
    int plays;           // playVungle calls, each left to reach its show
    const char* events;  // in order: 's' a good start, 'e' a start with its error flag, 'E' an end
    int paid;            // rewards given
  } cases[] = {
      {"ends with no video shown", 0, "EEEEEEEEEEEEEEE", 0},
      {"one show and fifteen ends", 1, "sEEEEEEEEEEEEEEE", 1},
      {"a stray failed start retries nothing", 0, "eee", 0},
      {"a failed start, its retry and two ends", 1, "esEE", 1},
      {"two shows and three ends", 2, "sEsEE", 2},
  };
  // Take "esEE" with one play: the failed start leads to a retry, which is shown during the wait;
  // the good start changes nothing; the first end pays and the second finds no shown video left to
  // pay for. Fifteen ends exceed the cap of ten, so the cap alone could not bring the reward down
  // to the expected 0 or 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRig rig("google");
    rig.ads.initialize();
    ASSERT_TRUE(rig.ads.canPlayVungleToday());
    const int coins = rig.settings.coins;
    for (int i = 0; i < c.plays; ++i) rig.ads.playVungle();
    // The plays were all asked for at the same moment, so one delay brings each of them to its
    // show.
    rig.pass(1000);
    for (const char* e = c.events; *e; ++e) {
      // 's' and 'e' both send a Start and differ only in the error flag.
      ASSERT_TRUE(rig.network.send(*e == 'E' ? VideoEvent::Type::End : VideoEvent::Type::Start, *e == 'e'));
      rig.pass(1000);  // a retry, if one was asked for, is shown before the next event
      while (rig.engine.alerts.active()) rig.engine.alerts.press(1);  // the thanks, so the next can come up
    }
    EXPECT_EQ(rig.settings.coins, coins + DwAds::videoPrize * c.paid);
    EXPECT_EQ(rig.settings.getVungleCount(), c.paid);
    EXPECT_EQ(rig.alertsShown(), c.paid);
  }
}

TEST(Reward, NothingIsPaidPastTheDaysCap) {
  for (const char* store : {"none", "apple"}) {
    SCOPED_TRACE(store);
    AdsRig rig(store);
    rig.ads.initialize();
    ASSERT_TRUE(rig.ads.canPlayVungleToday());
    // Set after the question above, not before: a fresh store's day is not today, so that question
    // would have reset these nine to 0.
    rig.settings.setVungleCount(DwAds::maxVideosPerDay - 1);
    const int coins = rig.settings.coins;
    // Two offers accepted before either video ends: the second would be the eleventh of the day.
    rig.ads.playVungle();
    rig.ads.playVungle();
    rig.pass(1000);
    // On "none" the coins came at the play itself and the network was never started, so these
    // results are not asserted. On "apple" the first end pays the tenth video and the second finds
    // the cap reached.
    rig.network.send(VideoEvent::Type::End);
    rig.network.send(VideoEvent::Type::End);
    EXPECT_EQ(rig.settings.coins, coins + DwAds::videoPrize);
    EXPECT_EQ(rig.settings.getVungleCount(), DwAds::maxVideosPerDay);
    EXPECT_EQ(rig.alertsShown(), 1);
  }
}

// With a null network a play must neither crash nor fall back to the immediate reward that "none"
// gives.
TEST(Reward, WindowsHasNoNetworkAndAPlayDoesNothing) {
  AdsRig rig("windows");
  rig.ads.initialize();
  int coins = rig.settings.coins;
  rig.ads.playVungle();
  rig.pass(5000);
  EXPECT_EQ(rig.settings.coins, coins);
  EXPECT_EQ(rig.alertsShown(), 0);
  EXPECT_TRUE(rig.network.startedWith.empty());
  EXPECT_EQ(rig.network.shows, 0);
}

// ---- Per-store rules ----

struct StoreCase {
  const char* store;
  bool offered;              // canShowVungle
  bool started;              // the network is started at initialize, with the store's id
  bool availableWhenNotReady;
  bool availableWhenReady;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.store; }

class PerStore : public ::testing::TestWithParam<StoreCase> {};

// Being offered and being available are separate answers: amazon and nook are not offered videos,
// yet report one available when the network is ready. "windows" has no network to ask, and "none"
// needs none, so readiness changes neither of them.
TEST_P(PerStore, OfferStartAndAvailability) {
  const StoreCase& c = GetParam();
  AdsRig rig(c.store);
  rig.ads.initialize();
  EXPECT_EQ(rig.ads.canShowVungle(), c.offered);
  if (c.started) {
    // Comparing the whole list also shows that the network is started once, not again.
    EXPECT_EQ(rig.network.startedWith, std::vector<std::string>{std::string("vungle-") + c.store});
  } else {
    EXPECT_TRUE(rig.network.startedWith.empty());
  }
  rig.network.ready = false;
  EXPECT_EQ(rig.ads.isVungleAdAvailable(), c.availableWhenNotReady);
  rig.network.ready = true;
  EXPECT_EQ(rig.ads.isVungleAdAvailable(), c.availableWhenReady);

  // The second network is switched off: nothing reaches it, whatever is called.
  rig.ads.resume();
  rig.enterprise.chartboostMoreGames();
  EXPECT_EQ(rig.enterprise.calls(), 0);
  // Looking at the names asked for shows that not even the second network's ids are looked up.
  for (const auto& name : rig.settingsAsked) EXPECT_EQ(name.rfind("chartboost", 0), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Stores, PerStore,
                         ::testing::Values(StoreCase{"apple", true, true, false, true},
                                           StoreCase{"google", true, true, false, true},
                                           StoreCase{"amazon", false, false, false, true},
                                           StoreCase{"nook", false, false, false, true},
                                           StoreCase{"windows", false, false, false, false},
                                           StoreCase{"none", true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.store); });

TEST(Enterprise, SwitchedOffMakesNoCalls) {
  // Turning the switch on stops this test from compiling, so the expectation of zero calls has to
  // be reconsidered along with it.
  static_assert(!DwEnterprise::useEnterprise);
  DwEnterprise e;
  e.chartboostStartSession("0530975d22823d9f55e6a7be", "29e80c1d3b0611b634dc3aed76214e9f2b9cf657");
  e.chartboostResume("0530975d22823d9f55e6a7be", "29e80c1d3b0611b634dc3aed76214e9f2b9cf657");
  e.chartboostMoreGames();
  EXPECT_EQ(e.calls(), 0);
}

}  // namespace
}  // namespace lm
