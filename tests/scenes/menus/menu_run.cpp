// The menu tests' run of the game binary and their event helpers.
#include "menu_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "game/services/dwdata.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/event_lines.h"

namespace lm::menus {

namespace {
// Fixed settings, so the tests do not follow the shipped configuration; no news host, so no
// request leaves the machine.
const char* kSettings = R"({
  "signupForm": {"apple": "https://signup.test/apple", "google": "https://signup.test/google",
                 "amazon": "https://signup.test/amazon", "windows": "https://signup.test/windows"},
  "facebookPageId": "123456789012",
  "twitterHandle": "MaestroTest",
  "facebookPageUrl": "https://facebook.test/123456789012",
  "twitterProfileUrl": "https://twitter.test/MaestroTest",
  "newsHost": ""
})";
}  // namespace

// store and screen later go into the shell command without quotes, so each must be a single plain
// word.
MenuRun::MenuRun(std::string store, std::string screen) : store_(std::move(store)), screen_(std::move(screen)) {
  // The stream is a temporary: it is closed at the end of this statement, so the settings are on
  // disk before run starts the binary.
  std::ofstream(dir() + "/settings.json") << kSettings;
}

// Writes to the same data folder that run passes to the binary, so it has to come before run to
// have an effect. The three objects are built on one another and are destroyed in the reverse
// order.
void MenuRun::seed(const std::map<std::string, Value>& keys) {
  FolderDocuments docs(dir() + "/data");
  SqliteStoreLibrary library(docs);
  DwData data(storeTarget(store_), library, docs);
  for (const auto& [key, value] : keys) data.set(key, value);
  data.save();
}

// Writes the lines to a script file, runs the binary on it through the shell and parses what it
// prints. It blocks until the binary closes its output. The data folder belongs to this object, so
// a second run would start from what the first one saved.
Events MenuRun::run(const std::vector<std::string>& lines) {
  std::string script = dir() + "/script.jsonl";
  {
    // The inner block closes the file before the binary is started, so no line is still sitting in
    // the stream's buffer.
    std::ofstream out(script);
    for (const std::string& l : lines) out << l << "\n";
  }
  // Every argument is a path of this test's own temp folder or a fixed word.
  std::string command = std::string("'") + LM_GAME_BINARY + "' --headless --clock 1700000000 --store " + store_ +
                        " --screen " + screen_ + " --data-dir '" + dir() + "/data' --settings '" + dir() +
                        "/settings.json' --script '" + script + "'";
  // Options are appended unquoted, so one that contains a space reaches the binary as two
  // arguments.
  for (const std::string& o : options) command += " " + o;
  command += " 2>/dev/null";
  Events events;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return events;
  std::string output;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
  pclose(pipe);
  // Setting the variable to any value, even an empty one, echoes the raw output to help with a
  // failing test.
  if (std::getenv("LM_MENUS_DEBUG")) std::fputs(output.c_str(), stderr);
  return test::eventsOf(output);
}

// The builders go through the JSON library instead of joining strings, so quotes in a target are
// escaped and each command stays on one line.
std::string tap(const std::string& target) { return nlohmann::json{{"cmd", "tap"}, {"target", target}}.dump(); }
std::string tapAt(double x, double y) { return nlohmann::json{{"cmd", "tap"}, {"x", x}, {"y", y}}.dump(); }
std::string touch(const std::string& phase, double x, double y) {
  return nlohmann::json{{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}}.dump();
}
std::string wait(int ms) { return nlohmann::json{{"cmd", "wait"}, {"ms", ms}}.dump(); }
std::string alertButton(int n) { return nlohmann::json{{"cmd", "alert"}, {"button", n}}.dump(); }
std::string cmd(const std::string& name) { return nlohmann::json{{"cmd", name}}.dump(); }

Events named(const Events& events, const std::string& name) { return test::eventsNamed(events, name); }

// An event without the member gives an empty string, so the result has one entry per matching
// event and the counts stay comparable.
std::vector<std::string> names(const Events& events, const std::string& event, const std::string& member) {
  std::vector<std::string> out;
  for (const auto& e : named(events, event)) out.push_back(e.value(member, ""));
  return out;
}

Events states(const Events& events) { return named(events, "state"); }

// seen is the index of the last state passed. For scene, state, sound, state, i = -1 gives the
// scene and i = 0 the sound. After the last state the result runs to the end of the events, and an
// index beyond it gives nothing.
Events between(const Events& events, int i) {
  Events out;
  int seen = -1;
  for (const auto& e : events) {
    if (e.value("event", "") == "state") {
      ++seen;
      if (seen > i) break;
      continue;
    }
    if (seen == i) out.push_back(e);
  }
  return out;
}

// When several controls share the target, the first one in the state's order is returned, as a
// copy.
nlohmann::json control(const nlohmann::json& state, const std::string& target) {
  for (const auto& c : state["controls"])
    if (c.value("target", "") == target) return c;
  return nullptr;
}

std::vector<std::string> texts(const nlohmann::json& state) {
  std::vector<std::string> out;
  for (const auto& t : state["texts"]) out.push_back(t.value("text", ""));
  return out;
}

// The text must match in full, and an empty charset accepts every font.
bool hasText(const nlohmann::json& state, const std::string& text, const std::string& charset) {
  for (const auto& t : state["texts"])
    if (t.value("text", "") == text && (charset.empty() || t.value("charset", "") == charset)) return true;
  return false;
}

}  // namespace lm::menus
