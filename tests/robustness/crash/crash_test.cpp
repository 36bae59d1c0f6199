// Kills the crash child with SIGKILL at random moments and checks after each kill that the
// store loads and holds the last acknowledged change or the one after it, and that the child's
// hold on the data folder died with it.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "game/services/dwdata.h"
#include "crash_state.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/folder_lock.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Figures {
  int kills = 0, unreadable = 0, lost = 0, wrong = 0, lockKept = 0;
  std::int64_t acknowledged = 0;
};

// Runs the child until it is killed; returns the last sequence number it acknowledged, or -1.
std::int64_t runAndKill(const std::string& child, const char* backend, const std::string& dir,
                        std::chrono::microseconds delay) {
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(child.c_str(), child.c_str(), backend, dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Only whole lines were acknowledged; a line cut short by the kill was not yet written.
  std::size_t end = text.rfind('\n');
  if (end == std::string::npos) return -1;
  std::size_t start = text.rfind('\n', end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stoll(text.substr(start, end - start));
}

bool libraryIntact(const std::string& dir) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2((dir + "/userSettings.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  std::string result;
  if (ok) {
    sqlite3_stmt* st = nullptr;
    ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
         sqlite3_step(st) == SQLITE_ROW;
    if (ok) result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return ok && result == "ok";
}

Figures run(const std::string& child, const char* backend, int kills, unsigned seed) {
  const lm::test::TempDir temp("crash");
  const std::string& dir = temp.path;
  std::mt19937 rng(seed);
  Figures f;
  std::int64_t known = 0;  // the state the store was last seen in
  for (int k = 0; k < kills; ++k) {
    // Mostly mid-save; now and then while the child is still starting and opening the store.
    auto delay = std::chrono::microseconds(rng() % 4 == 0 ? rng() % 3000 : rng() % 25000);
    std::int64_t acked = runAndKill(child, backend, dir, delay);
    ++f.kills;
    if (acked < 0) acked = known;  // killed before its first acknowledgement

    bool damaged = false;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) damaged = true;
    if (std::strcmp(backend, "library") == 0 && fs::exists(dir + "/userSettings.sqlite")) damaged |= !libraryIntact(dir);

    // The next game takes the folder at once: the kill released it.
    const lm::FolderLock lock(dir);
    if (lock.state() != lm::FolderLock::State::Held) {
      ++f.lockKept;
      std::printf("kill %d: the folder is still held after the kill\n", k);
    }
    lm::FolderDocuments docs(dir);
    lm::SqliteStoreLibrary library(docs);
    lm::DwData data(lm::storeTarget(std::strcmp(backend, "file") == 0 ? "windows" : "none"), library, docs);
    // The file back-end sets an unreadable file aside as it loads.
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) damaged = true;
    if (damaged) {
      ++f.unreadable;
      std::printf("kill %d: store unreadable\n", k);
      break;
    }
    std::int64_t seq = 0;
    if (auto v = data.get("seq"))
      if (const double* d = std::get_if<double>(&*v)) seq = static_cast<std::int64_t>(*d);
    if (seq < acked) {
      ++f.lost;
      std::printf("kill %d: acknowledged %lld, store holds %lld\n", k, static_cast<long long>(acked),
                  static_cast<long long>(seq));
    }
    auto want = lm::crash::stateAfter(seq);
    auto have = data.all();
    if (seq > acked + 1 || have != std::vector<std::pair<std::string, lm::Value>>(want.begin(), want.end())) {
      ++f.wrong;
      std::printf("kill %d: store holds %lld but not the state of that change\n", k, static_cast<long long>(seq));
    }
    f.acknowledged = acked;
    known = seq;
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  std::string child;
  std::vector<std::string> backends;
  int kills = 200;
  unsigned seed = 20261223;
  if (const char* env = std::getenv("LM_CRASH_LONG"); env && *env && std::strcmp(env, "0") != 0) kills = 1000;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--child" && i + 1 < argc) child = argv[++i];
    else if (a == "--backend" && i + 1 < argc) backends.push_back(argv[++i]);
    else if (a == "--kills" && i + 1 < argc) kills = std::atoi(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--long") kills = 1000;
    else {
      std::fprintf(stderr, "usage: crash_test --child PATH [--backend file|library]... [--kills N] [--seed S] [--long]\n");
      return 2;
    }
  }
  if (child.empty()) return 2;
  if (backends.empty()) backends = {"file", "library"};
  bool ok = true;
  for (const std::string& b : backends) {
    auto start = std::chrono::steady_clock::now();
    Figures f = run(child, b.c_str(), kills, seed);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("crash %s: kills %d, unreadable %d, lost %d, wrong state %d, folder still held %d, last acknowledged "
                "change %lld (%.1f s)\n",
                b.c_str(), f.kills, f.unreadable, f.lost, f.wrong, f.lockKept, static_cast<long long>(f.acknowledged),
                secs);
    ok = ok && f.kills == kills && f.unreadable == 0 && f.lost == 0 && f.wrong == 0 && f.lockKept == 0;
  }
  std::fflush(stdout);
  return ok ? 0 : 1;
}
