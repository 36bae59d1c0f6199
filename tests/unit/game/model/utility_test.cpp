// utility: the seeded letters and tile shuffle, and the local day number under several zones.
#include "game/model/utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>

namespace lm {
namespace {

TEST(GetLetter, OneDrawMapsToTheAlphabet) {
  std::map<std::string, int> seen;
  for (std::uint64_t seed = 1; seed <= 2600; ++seed) {
    Random random(seed), twin(seed);
    const std::string letter = getLetter(random);
    ASSERT_EQ(letter.size(), 1u);
    EXPECT_EQ(letter[0], 'a' + twin.draw(26) - 1);  // 1 is "a", 26 is "z"
    EXPECT_EQ(random.draw(1000), twin.draw(1000));   // exactly one draw was used
    ++seen[letter];
  }
  EXPECT_EQ(seen.size(), 26u);
}

std::vector<std::string> markers(int m) {
  std::vector<std::string> v;
  for (int i = 1; i <= m; ++i) v.push_back(std::to_string(i));
  return v;
}

int positionOf(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::find(v.begin(), v.end(), s) - v.begin()) + 1;
}

// The shuffle written out from its three steps, to pin the order and ranges of the draws.
std::vector<std::string> referenceShuffle(std::vector<std::string> v, Random& r) {
  const auto m = static_cast<std::int64_t>(v.size());
  auto at = [&](std::int64_t i) -> std::string& { return v[static_cast<std::size_t>(i - 1)]; };
  for (std::int64_t i = m; i >= 3; --i) std::swap(at(i), at(r.draw(m - 2) + 2));
  const std::int64_t j = r.draw(m - 1) + 1;
  std::swap(at(2), at(j));
  std::int64_t k;
  do k = r.draw(m);
  while (k >= j - 2 && k <= j + 2);
  std::swap(at(1), at(k));
  return v;
}

TEST(ShufflePuzzle, FollowsTheThreeSteps) {
  for (std::uint64_t seed : {3ull, 1065ull, 77ull, 123456789ull}) {
    Random a(seed), b(seed);
    std::vector<std::string> list = markers(12);
    std::vector<std::string>& result = shufflePuzzle(list, a);
    EXPECT_EQ(&result, &list);  // in place, and returned
    EXPECT_EQ(list, referenceShuffle(markers(12), b)) << seed;
    EXPECT_EQ(a.draw(1000), b.draw(1000)) << "draw count differs for seed " << seed;
  }
}

TEST(ShufflePuzzle, FirstTwoEntriesEndAtLeastThreeApart) {
  bool firstStayed = false;
  for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
    Random random(seed);
    std::vector<std::string> list = markers(12);
    shufflePuzzle(list, random);
    std::vector<std::string> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> all = markers(12);
    std::sort(all.begin(), all.end());
    ASSERT_EQ(sorted, all);
    const int p1 = positionOf(list, "1"), p2 = positionOf(list, "2");
    EXPECT_GE(std::abs(p1 - p2), 3) << seed;
    if (p1 == 1) {
      firstStayed = true;
      EXPECT_GE(p2, 4);
    }
  }
  EXPECT_TRUE(firstStayed);  // k = 1 happens
}

TEST(ShufflePuzzle, ShortListsEndAndStayPermutations) {
  for (int m = 0; m <= 6; ++m)
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      Random random(seed);
      std::vector<std::string> list = markers(m);
      shufflePuzzle(list, random);
      std::sort(list.begin(), list.end());
      std::vector<std::string> all = markers(m);
      std::sort(all.begin(), all.end());
      EXPECT_EQ(list, all);
    }
}

// --- day number ----------------------------------------------------------------------------

// Days from 1970-01-01 to a civil date (proleptic Gregorian), independent of the C library.
std::int64_t daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

class DayNumber : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  static void zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

constexpr const char* utc = "UTC0";
constexpr const char* newYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// Their history matters here, so these come from the system's zone database.
constexpr const char* london = "Europe/London";
constexpr const char* lisbon = "Europe/Lisbon";

TEST_F(DayNumber, ChangesAtLocalMidnightAcrossDaylightSaving) {
  const struct {
    const char* tz;
    int y, mo, d, h, mi, s;
    int offsetHours;  // local minus UTC at that instant
  } cases[] = {
      {utc, 2026, 3, 7, 23, 59, 59, 0},
      {utc, 2026, 3, 8, 0, 0, 0, 0},
      {newYork, 2026, 3, 7, 23, 59, 59, -5},
      {newYork, 2026, 3, 8, 0, 0, 0, -5},
      {newYork, 2026, 3, 8, 1, 59, 59, -5},  // the clocks go forward after this second
      {newYork, 2026, 3, 8, 3, 0, 0, -4},
      {newYork, 2026, 3, 8, 23, 59, 59, -4},
      {newYork, 2026, 3, 9, 0, 0, 0, -4},
      {newYork, 2026, 10, 31, 23, 59, 59, -4},
      {newYork, 2026, 11, 1, 0, 0, 0, -4},
      {newYork, 2026, 11, 1, 1, 30, 0, -4},  // the repeated hour, first time
      {newYork, 2026, 11, 1, 1, 30, 0, -5},  // and second time
      {newYork, 2026, 11, 1, 23, 59, 59, -5},
      {newYork, 2026, 11, 2, 0, 0, 0, -5},
      {berlin, 2026, 3, 28, 23, 59, 59, 1},
      {berlin, 2026, 3, 29, 0, 0, 0, 1},
      {berlin, 2026, 3, 29, 23, 59, 59, 2},
      {berlin, 2026, 3, 30, 0, 0, 0, 2},
      {berlin, 2026, 10, 24, 23, 59, 59, 2},
      {berlin, 2026, 10, 25, 0, 0, 0, 2},
      {berlin, 2026, 10, 26, 0, 0, 0, 1},
      // Zones whose offset on 1 January 1970 was not that of their winter now (both kept an hour
      // ahead all year then): the day still turns at local midnight, not at 23:00.
      {london, 2026, 1, 15, 23, 0, 0, 0},
      {london, 2026, 1, 15, 23, 59, 59, 0},
      {london, 2026, 1, 16, 0, 0, 0, 0},
      {london, 2026, 7, 15, 23, 59, 59, 1},
      {london, 2026, 7, 16, 0, 0, 0, 1},
      {lisbon, 2026, 1, 15, 23, 30, 0, 0},
      {lisbon, 2026, 1, 16, 0, 0, 0, 0},
      {lisbon, 2026, 8, 1, 23, 59, 59, 1},
  };
  for (const auto& c : cases) {
    zone(c.tz);
    const std::int64_t day = daysFromCivil(c.y, c.mo, c.d);
    const std::int64_t wall = day * 86400 + c.h * 3600 + c.mi * 60 + c.s;
    VirtualClock clock(wall - c.offsetHours * 3600);
    SCOPED_TRACE(::testing::Message() << c.tz << " " << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":"
                                      << c.mi << ":" << c.s << " UTC" << c.offsetHours);
    EXPECT_EQ(now(clock), wall);
    EXPECT_EQ(currentDay(clock), day);
  }
}

// Where the offset of 1 January 1970 was that of the zone's winter now, the day numbers are those
// the count from local midnight of that date (an hour added under daylight saving) always gave,
// so day numbers already saved stay valid.
TEST_F(DayNumber, SameAsTheCountFromLocalMidnightOf1970WhereThatWasRight) {
  for (const char* tz : {"Europe/Berlin", "America/New_York", "Asia/Tokyo", newYork}) {
    zone(tz);
    const std::int64_t epochLocal = Clock::localToUnix(1970, 1, 1, 0, 0, 0);
    for (std::int64_t t = 1'767'225'600; t < 1'767'225'600 + 366 * 86400; t += 7 * 3600 + 13 * 60) {
      std::int64_t old = t - epochLocal + (Clock::isDaylightSaving(t) ? 3600 : 0);
      old = old >= 0 ? old / 86400 : -((-old + 86399) / 86400);
      VirtualClock clock(t);
      ASSERT_EQ(currentDay(clock), old) << tz << " at " << t;
    }
  }
}

TEST_F(DayNumber, ClockSetBackGivesAnEarlierDay) {
  zone(berlin);
  VirtualClock clock((daysFromCivil(2026, 6, 15) * 86400) + 12 * 3600);
  const std::int64_t today = currentDay(clock);
  EXPECT_EQ(today, daysFromCivil(2026, 6, 15));
  clock.setUnixSeconds(clock.unixSeconds() - 86400);
  EXPECT_EQ(currentDay(clock), today - 1);
  clock.advance(86400 * 1000.0);
  EXPECT_EQ(currentDay(clock), today);
}

TEST_F(DayNumber, RoundsDownBeforeTheEpoch) {
  zone(newYork);
  VirtualClock clock(0);  // 1969-12-31 19:00 in New York
  EXPECT_EQ(now(clock), -5 * 3600);
  EXPECT_EQ(currentDay(clock), -1);
}

}  // namespace
}  // namespace lm
