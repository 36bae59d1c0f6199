// Fuzz target: values the game hands the save store (a bulletin's id ends up here as the news
// tag) must be written as a readable file and read back as they were; and whatever a damaged
// save holds under one of the game's keys, the progress module reads it within range.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/model/board.h"
#include "game/services/settings.h"
#include "game/services/dwanalytics.h"
#include "game/services/dwdata.h"
#include "game/services/dwsound.h"
#include "fuzz_check.h"
#include "memory_documents.h"

namespace {

// Strict UTF-8 (no overlong forms, no surrogates), the form a JSON text must be in.
bool validUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  for (std::size_t i = 0, n = s.size(); i < n;) {
    unsigned c = p[i];
    std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > n) return false;
    std::uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    static constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

struct SilentAudio final : lm::AudioService {
  Handle load(const std::string&) override { return 1; }
  void play(Handle) override {}
  void setVolume(double) override {}
};

struct SilentAnalytics final : lm::AnalyticsService {
  void start(const std::string&) override {}
  void log(const std::string&, const lm::AnalyticsParams*) override {}
};

// The keys whose values the progress module reads as numbers.
const char* const numberKeys[] = {"coins",      "numWins",          "totalTime", "hintsUsed",
                                  "numNews",    "numOpens",         "vungleDay", "vungleCount",
                                  "showedContinue", "level01PuzzlesCompleted", "level01Score",
                                  "level25PuzzlesCompleted", "level25Score"};

bool within(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

// The value stands under the key in the store before start-up, as a damaged save would hold it
// (in memory, so NaN and infinities get there too); every reader must stay within its range, and
// counting on from there must not overflow (the sanitizers see a cast or a sum out of range).
void checkReads(const std::string& key, const lm::Value& value) {
  using lm::Settings;
  lm::fuzz::MemoryDocuments docs;
  lm::fuzz::NoStoreLibrary library;
  SilentAudio audio;
  SilentAnalytics analytics;
  const lm::StoreTarget& store = lm::storeTarget("windows");
  lm::DwSound sound(store, audio, audio);
  lm::DwAnalytics dwanalytics(store, analytics);
  lm::DwData data(store, library, docs);
  data.set(key, value);
  Settings s(data, sound, dwanalytics, store, nullptr, "");
  lm::Content content;
  content.levels.assign(25, lm::LevelTable(40, lm::PuzzleEntry{"word", "a clue"}));
  FUZZ_CHECK(!s.init(std::move(content)));
  FUZZ_CHECK(within(s.coins, 0, Settings::maxCoins));
  for (int level = 1; level <= s.totalLevels; ++level) {
    auto [solved, score] = s.getLevelInfo(level);
    FUZZ_CHECK(within(solved, 0, Settings::puzzlesPerLevel));
    FUZZ_CHECK(within(score, Settings::minLevelScore, Settings::maxLevelScore));
    s.loadLevel(level);
    FUZZ_CHECK(within(s.puzzleNumber, 1, Settings::puzzlesPerLevel));
  }
  FUZZ_CHECK(within(s.puzzlesCompleted, 0, 25 * Settings::puzzlesPerLevel));
  for (int counter : {s.getNumWins(), s.getTotalTime(), s.getHintsUsed(), s.getNumNews(), s.getNumOpens(),
                      s.getVungleCount()})
    FUZZ_CHECK(within(counter, 0, Settings::maxCounter));
  (void)s.getVungleDay();
  (void)s.getShowedContinue();
  s.addCoins(Settings::puzzlePrize);
  FUZZ_CHECK(within(s.coins, 0, Settings::maxCoins));
  s.incNumOpens();
  s.incTotalTime(3600);
  s.setNumNews(s.getNumNews() + 1);
  s.savePuzzle(1, 1, lm::Board::startScore);
  FUZZ_CHECK(within(s.score, 25 * Settings::minLevelScore, 25 * Settings::maxLevelScore));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::ostringstream sink;
  std::cerr.rdbuf(sink.rdbuf());
  return 0;
}

// Input: a kind byte, a key length byte, the key, then the value (8 bytes of a double, one byte
// of a boolean, or the rest as a string). A kind byte of 3 or more with (kind / 3) odd puts the
// value under one of the game's number keys instead, picked by the key's first byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int kind = data[0] % 3;
  const std::size_t keyLength = std::min<std::size_t>(data[1], size - 2);
  // Keys are the game's own ASCII names; values may come from outside.
  std::string key(reinterpret_cast<const char*>(data + 2), keyLength);
  for (char& c : key) c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 95);
  const bool gameKey = (data[0] / 3) % 2 == 1;
  if (gameKey) {
    const std::size_t pick = keyLength ? static_cast<unsigned char>(key[0]) : 0;
    key = numberKeys[pick % std::size(numberKeys)];
  }
  const std::uint8_t* rest = data + 2 + keyLength;
  const std::size_t restSize = size - 2 - keyLength;

  lm::Value value;
  if (kind == 0) {
    double d = 0;
    std::memcpy(&d, rest, std::min(restSize, sizeof d));
    value = d;
  } else if (kind == 1) {
    value = restSize > 0 && (rest[0] & 1);
  } else {
    value = std::string(reinterpret_cast<const char*>(rest), restSize);
  }

  if (gameKey) checkReads(key, value);

  lm::fuzz::MemoryDocuments docs;
  lm::fuzz::NoStoreLibrary library;
  {
    lm::DwData data(lm::storeTarget("windows"), library, docs);
    data.set("numOpens", 3.0);
    data.set(key, value);
    data.save();
  }
  const nlohmann::json saved = nlohmann::json::parse(docs.files.at("userSettings.json"), nullptr, false);
  FUZZ_CHECK(!saved.is_discarded() && saved.is_object());

  lm::DwData again(lm::storeTarget("windows"), library, docs);
  FUZZ_CHECK(docs.keptAside == 0);
  std::optional<lm::Value> back = again.get(key);
  if (const double* d = std::get_if<double>(&value); d && !std::isfinite(*d)) {
    FUZZ_CHECK(!back);  // not representable in JSON: dropped, and nothing else is lost
    return 0;
  }
  if (key != "numOpens") FUZZ_CHECK(again.get("numOpens") == lm::Value(3.0));
  if (const std::string* s = std::get_if<std::string>(&value); s && !validUtf8(*s)) {
    // JSON text cannot hold these bytes as they are; the store may mend or drop the value, but
    // must still write a file it can read, with the other values in it.
    FUZZ_CHECK(!back || std::holds_alternative<std::string>(*back) || std::holds_alternative<bool>(*back));
    return 0;
  }
  // The file back-end reads the strings "true" and "false" as booleans.
  lm::Value expected = value;
  if (const std::string* s = std::get_if<std::string>(&value); s && (*s == "true" || *s == "false"))
    expected = *s == "true";
  FUZZ_CHECK(back == expected);
  return 0;
}
