// Every file the game reads or writes, with a FIFO, a link to /dev/zero or a symbolic link
// planted in its place, on both back-ends: the game binary answers each as it answers a clean
// run, within a second more and with no more than 64 MiB more memory at its peak, and never
// writes through a link where it keeps its own files. Each case prints its figures.
//
// The files: in the data folder the save (userSettings.json and the temp file of its writes, or
// userSettings.sqlite with its -wal, -shm and -journal), notifications.json, analytics.jsonl,
// leaderboard.jsonl and window.json; in the data root settings.json, the 25 levels, the four font
// descriptors and their atlases, the images and the sounds; on the command line the --settings
// and --script files. (A screenshot's path is the script's to name, and the alert fonts are the
// system's.)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/child_process.h"
#include "tests/support/files.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

enum class Where { DataFolder, DataRoot, CommandLine };
enum class Run { Headless, Window };

struct Place {
  const char* what;  // as printed
  Where where;
  std::vector<std::string> names;  // relative to the folder (for the command line: "settings" or "script")
  const char* store;               // the store target whose run reaches the file
  Run run = Run::Headless;
  int refusedStatus = 0;  // the exit status when a FIFO or /dev/zero stands there (links are followed there)
};

// The data root as the game finds it beside a binary of its own: every file a link to the real
// one, so that any one can be swapped for something hostile.
class PrivateInstall {
 public:
  PrivateInstall() {
    fs::create_directories(root_.path + "/bin");
    fs::copy_file(LM_GAME_BINARY, binary());
    for (const char* module : {LM_AUDIO_MODULE, LM_NET_MODULE})
      fs::create_symlink(module, fs::path(root_.path) / "bin" / fs::path(module).filename());
    const fs::path source = LM_SOURCE_DIR;
    for (const char* dir : {"images", "sounds", "fonts", "levels"}) {
      fs::create_directories(dataRoot() / dir);
      for (const auto& e : fs::directory_iterator(source / dir))
        fs::create_symlink(e.path(), dataRoot() / dir / e.path().filename());
    }
    fs::create_symlink(source / "settings.json", dataRoot() / "settings.json");
  }
  std::string binary() const { return root_.path + "/bin/lexi-maestro"; }
  fs::path dataRoot() const { return fs::path(root_.path) / "share" / "lexi-maestro"; }
  // The names in a folder of the data root, sorted.
  std::vector<std::string> namesIn(const std::string& dir, const std::string& ending) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dataRoot() / dir))
      if (e.path().filename().string().ends_with(ending)) names.push_back(dir + "/" + e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  test::TempDir root_{"hostile-install"};
};

const PrivateInstall& install() {
  static const PrivateInstall once;
  return once;
}

std::vector<Place> places(const std::string& backEnd) {
  const PrivateInstall& in = install();
  std::vector<Place> out;
  if (backEnd == "file") {
    out.push_back({"the save", Where::DataFolder, {"userSettings.json"}, "windows"});
    out.push_back({"a temp file of the save's", Where::DataFolder, {".userSettings.json.lm-tmp-AbC123"}, "windows"});
  } else {
    out.push_back({"the save", Where::DataFolder, {"userSettings.sqlite"}, "google"});
    for (const char* companion : {"-wal", "-shm", "-journal"})
      out.push_back({"the save's companion", Where::DataFolder, {std::string("userSettings.sqlite") + companion}, "google"});
  }
  const char* store = backEnd == "file" ? "windows" : "google";
  out.push_back({"the pending reminders", Where::DataFolder, {"notifications.json"}, store});
  out.push_back({"the analytics log", Where::DataFolder, {"analytics.jsonl"}, backEnd == "file" ? "windows" : "google"});
  out.push_back({"the leaderboard log", Where::DataFolder, {"leaderboard.jsonl"}, backEnd == "file" ? "windows" : "apple"});
  out.push_back({"the window's place", Where::DataFolder, {"window.json"}, store, Run::Window});
  out.push_back({"the built-in settings", Where::DataRoot, {"settings.json"}, store, Run::Headless, 1});
  out.push_back({"the first level", Where::DataRoot, {"levels/level01.tsv"}, store, Run::Headless, 1});
  out.push_back({"every level", Where::DataRoot, in.namesIn("levels", ".tsv"), store, Run::Headless, 1});
  out.push_back({"every font descriptor", Where::DataRoot, in.namesIn("fonts", ".fnt"), store, Run::Headless, 1});
  out.push_back({"every font atlas", Where::DataRoot, in.namesIn("fonts", ".png"), store, Run::Headless, 1});
  out.push_back({"every image", Where::DataRoot, in.namesIn("images", ".png"), store});
  out.push_back({"every sound", Where::DataRoot, in.namesIn("sounds", ".wav"), store, Run::Window});
  out.push_back({"the --settings file", Where::CommandLine, {"settings"}, store, Run::Headless, 2});
  out.push_back({"the --script file", Where::CommandLine, {"script"}, store, Run::Headless, 2});
  return out;
}

struct Hostile {
  const char* name;
  std::function<void(const fs::path& at, const fs::path& outside)> plant;
  bool followed;  // a link to a regular file: followed where outside files are read
};

const Hostile hostiles[] = {
    {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0) << at; }, false},
    {"a link to /dev/zero", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); }, false},
    {"a symbolic link", [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); }, true},
};

// A run that reaches every file: a screenshot of the main menu and of a solved puzzle (images,
// atlases), a win (the save, the analytics and leaderboard logs) and a suspend (the reminders).
std::string script(const std::string& shots, Run run) {
  if (run == Run::Window) return "{\"cmd\":\"wait\",\"ms\":300}\n{\"cmd\":\"quit\"}\n";
  return "{\"cmd\":\"alert\",\"dismiss\":true}\n{\"cmd\":\"alert\",\"dismiss\":true}\n"
         "{\"cmd\":\"screenshot\",\"path\":\"" + shots + "/menu.png\"}\n"
         "{\"cmd\":\"tap\",\"target\":\"play\"}\n{\"cmd\":\"tap\",\"target\":\"row:1\"}\n"
         "{\"cmd\":\"tap\",\"target\":\"solve\"}\n{\"cmd\":\"alert\",\"button\":1}\n{\"cmd\":\"wait\",\"ms\":1200}\n"
         "{\"cmd\":\"screenshot\",\"path\":\"" + shots + "/solved.png\"}\n{\"cmd\":\"suspend\"}\n{\"cmd\":\"state\"}\n";
}

// One run, with the hostile thing (if any) in place of the place's files.
TimedRun runWith(const Place& p, const Hostile* hostile, std::string* outsideBytes, bool* outsideKept) {
  test::TempDir folder("hostile");
  const fs::path data = fs::path(folder.path) / "data", outside = fs::path(folder.path) / "outside.txt";
  fs::create_directories(data);
  const std::string settings = folder.path + "/local.json", scriptFile = folder.path + "/script.txt";
  std::ofstream(settings) << R"({"newsHost": ""})";  // no network in these runs
  const std::string lines = script(folder.path, p.run);
  std::ofstream(scriptFile) << lines;
  *outsideBytes = p.where == Where::CommandLine ? (p.names[0] == "settings" ? R"({"newsHost": ""})" : lines)
                                                : "another program's file, never to be written";
  std::ofstream(outside) << *outsideBytes;

  std::vector<fs::path> at;
  for (const std::string& name : p.names) {
    if (p.where == Where::DataFolder) at.push_back(data / name);
    if (p.where == Where::DataRoot) at.push_back(install().dataRoot() / name);
    if (p.where == Where::CommandLine) at.push_back(name == "settings" ? fs::path(settings) : fs::path(scriptFile));
  }
  // What the data root held there, put back after the run.
  std::vector<fs::path> real;
  for (const fs::path& a : at) {
    real.push_back(p.where == Where::DataRoot ? fs::read_symlink(a) : fs::path());
    if (hostile) {
      if (p.where != Where::DataFolder) fs::remove(a);
      // In the data root the link points at the real file, so the run can use what it finds.
      const fs::path target = p.where == Where::DataRoot ? real.back() : outside;
      hostile->plant(a, target);
    }
  }
  std::vector<std::string> args{"--data-dir", data.string(), "--store", p.store, "--settings", settings,
                                "--script", p.where == Where::CommandLine ? scriptFile : "-"};
  if (p.run == Run::Headless) args.insert(args.begin(), {"--headless", "--clock", "1700000000"});
  TimedRun r = runProgramWithin(install().binary(), args, p.where == Where::CommandLine ? "" : lines, 10);
  *outsideKept = test::readFile(outside) == *outsideBytes;
  for (std::size_t i = 0; i < at.size(); ++i) {
    if (p.where != Where::DataRoot) continue;
    fs::remove(at[i]);
    fs::create_symlink(real[i], at[i]);
  }
  return r;
}

class HostileFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileFiles, EveryFileIsAnsweredAtOnceWithBoundedMemory) {
  for (const Place& p : places(GetParam())) {
    std::string bytes;
    bool kept = true;
    const TimedRun clean = runWith(p, nullptr, &bytes, &kept);
    ASSERT_EQ(clean.status, 0) << p.what << ": the clean run failed: " << clean.err;
    for (const Hostile& h : hostiles) {
      SCOPED_TRACE(std::string(p.what) + " (" + p.names[0] + (p.names.size() > 1 ? ", ..." : "") + ") as " + h.name);
      const TimedRun r = runWith(p, &h, &bytes, &kept);
      EXPECT_FALSE(r.timedOut) << "still running after 10 s";
      EXPECT_LT(r.seconds, clean.seconds + 1.0) << "not answered within a second";
      EXPECT_LT(r.peakRssKiB, clean.peakRssKiB + 64 * 1024) << "memory grew with the file";
      const bool followed = h.followed && p.where != Where::DataFolder;
      EXPECT_EQ(r.status, followed ? 0 : p.refusedStatus) << r.err;
      EXPECT_TRUE(kept) << "written through the link";
      std::string said = r.err.substr(0, r.err.find('\n'));
      const std::string files =
          p.names.size() > 1 ? std::to_string(p.names.size()) + " files" : fs::path(p.names[0]).filename().string();
      std::printf("hostile_files %s, %s (%s) as %s: exit %d after %.2f s (clean %.2f s), peak %ld MiB "
                  "(clean %ld MiB)%s%s\n",
                  GetParam(), p.what, files.c_str(), h.name, r.status, r.seconds,
                  clean.seconds, r.peakRssKiB / 1024, clean.peakRssKiB / 1024, said.empty() ? "" : "; said: ",
                  said.c_str());
      std::fflush(stdout);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, HostileFiles, ::testing::Values("file", "library"));

}  // namespace
}  // namespace lm
