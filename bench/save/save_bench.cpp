// Times one save of the progress store (~120 keys, one changed per save) on the file and the
// SQLite back-end, beside a plain fopen/fwrite/fclose of the same bytes that survives no crash.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/services/dwdata.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// All three are in microseconds, and each timing function below returns its result in this form.
struct Figures {
  double median, p99, max;
};

// Sorts its own copy of the times and picks by index, without interpolating: 3000 times give index
// 1500 for the median and 2970 for p99, which leaves 29 entries above it. It needs at least one
// time, since size() - 1 and back() have no meaning on an empty vector.
Figures summarise(std::vector<double> us) {
  std::sort(us.begin(), us.end());
  auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * static_cast<double>(us.size())))]; };
  return {at(0.5), at(0.99), us.back()};
}

// The keys the game keeps: fourteen general ones and four for each of 25 levels, plus a few.
void fill(lm::DwData& data) {
  for (const char* k : {"coins", "puzzlesCompleted", "numWins", "totalTime", "hintsUsed", "numNews", "numOpens",
                        "vungleDay", "vungleCount"})
    data.set(k, 0.0);
  for (const char* k : {"sound", "didReview", "submittedNewsletter", "showedTutorial"}) data.set(k, false);
  data.set("newsTag", std::string("none"));
  for (int level = 1; level <= 25; ++level) {
    // The longest key, level25PuzzlesCompleted, needs 23 characters and the closing null, so 32 is
    // enough. Numbers are padded to two digits: level 7 gets level07Score, set to 119.
    char key[32];
    for (const char* suffix : {"PuzzlesCompleted", "Score"}) {
      std::snprintf(key, sizeof key, "level%02d%s", level, suffix);
      data.set(key, 17.0 * level);
    }
    for (const char* suffix : {"IsUnlocked", "IsCompleted"}) {
      std::snprintf(key, sizeof key, "level%02d%s", level, suffix);
      data.set(key, level % 3 == 0);
    }
  }
  for (int i = 0; i < 6; ++i) data.set("extra" + std::to_string(i), std::string("value ") + std::to_string(i));
  // The whole map is saved once here, before the caller's timed loop begins.
  data.save();
}

Figures timeSaves(const char* store, const std::string& dir, int saves) {
  // docs and library are declared before data, so they are destroyed after it.
  lm::FolderDocuments docs(dir);
  lm::SqliteStoreLibrary library(docs);
  lm::DwData data(lm::storeTarget(store), library, docs);
  fill(data);
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(saves));
  for (int i = 0; i < saves; ++i) {
    auto t0 = Clock::now();
    // fill() left coins at 0 and each pass sets a new value from 500 up, so no save finds the map
    // unchanged.
    data.set("coins", static_cast<double>(500 + i));
    data.save();
    // The clock is read before push_back runs, so storing the figure is not timed.
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  return summarise(us);
}

Figures timePlainWrites(const std::string& file, const std::string& bytes, int saves) {
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(saves));
  for (int i = 0; i < saves; ++i) {
    auto t0 = Clock::now();
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) break;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // fclose passes stdio's buffer to the kernel but does not wait for the device; that wait is
    // what timeBareFsync measures.
    std::fclose(f);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  return summarise(us);
}

// The device's own floor: one fsync of the same bytes rewritten in place.
Figures timeBareFsync(const std::string& file, const std::string& bytes, int saves) {
  std::vector<double> us;
  // Opened once, before the clock starts, so opening is not in this figure, while the plain write
  // pays for it on each pass.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {0, 0, 0};
  for (int i = 0; i < saves; ++i) {
    auto t0 = Clock::now();
    // Writing at offset 0 covers the same range each time, so the file stops growing after the
    // first pass. A failed pass is not recorded and ends the loop, but the earlier times still
    // count.
    if (::pwrite(fd, bytes.data(), bytes.size(), 0) < 0 || ::fsync(fd) != 0) break;
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  ::close(fd);
  return us.empty() ? Figures{0, 0, 0} : summarise(us);
}

void print(const char* what, const Figures& f) {
  std::printf("%-22s median %8.1f us   p99 %8.1f us   max %8.1f us\n", what, f.median, f.p99, f.max);
}

}  // namespace

int main(int argc, char** argv) {
  int saves = 3000;
  std::string base = "/tmp";
  for (int i = 1; i < argc; ++i) {
    // A count below 1, or text that atoi reads as 0, becomes 1, so the save loop runs at least
    // once. A flag without its value falls through to the usage text.
    if (std::strcmp(argv[i], "--saves") == 0 && i + 1 < argc) saves = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) base = argv[++i];
    else {
      std::fprintf(stderr, "usage: save_bench [--saves N] [--dir FOLDER]\n");
      return 2;
    }
  }
  std::string tmpl = base + "/lm-save-bench-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy; the real
  // folder name is read back from buf.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  std::string dir = buf.data();

  std::printf("%d saves, one key changed per save, in %s\n", saves, dir.c_str());
  // Each back-end gets its own folder, so neither starts with the other's files.
  Figures file = timeSaves("windows", dir + "/file", saves);
  Figures sqlite = timeSaves("none", dir + "/sqlite", saves);
  lm::FolderDocuments docs(dir + "/file");
  // This must follow the file run, whose saved map supplies the bytes for both raw measurements.
  std::string bytes = docs.read("userSettings.json").value_or("");
  Figures plain = timePlainWrites(dir + "/plain.json", bytes, saves);
  Figures floor = timeBareFsync(dir + "/floor.json", bytes, saves);
  print("file (atomic)", file);
  print("sqlite (WAL, FULL)", sqlite);
  print("plain fwrite (unsafe)", plain);
  print("one fsync (device)", floor);
  std::printf("map encoded: %zu bytes\n", bytes.size());
  std::printf("ratio of medians to the plain write: file %.1fx, sqlite %.1fx\n", file.median / plain.median,
              sqlite.median / plain.median);
  double worst = std::max({file.max, sqlite.max});
  // Both back-ends must meet a target, so the slower one decides. The comparison is strict:
  // exactly 2000 us counts as missed. A miss is only printed and leaves the exit status at 0.
  double worstP99 = std::max(file.p99, sqlite.p99);
  std::printf("targets: p99 < 2000 us (%s, %.0f us), no save over 8000 us (%s, %.0f us)\n",
              worstP99 < 2000 ? "met" : "MISSED", worstP99, worst < 8000 ? "met" : "MISSED", worst);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
