// The save notice's texts, from what the store reports.
#include "game/services/save_notice.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "game/services/dwdata.h"
#include "platform/engine/input/alerts.h"

namespace lm {

namespace {

// An alert wraps at spaces, and a folder's path has none: it goes on lines of its own, broken
// after a "/" where it is long (and within a name only where one name alone is).
constexpr std::size_t pathLineLength = 30;

std::string pathLines(const std::string& path) {
  std::vector<std::string> parts;
  for (std::size_t from = 0; from < path.size();) {
    const std::size_t slash = path.find('/', from + 1);
    const std::size_t end = slash == std::string::npos ? path.size() : slash + 1;
    for (std::size_t at = from; at < end; at += pathLineLength)
      parts.push_back(path.substr(at, std::min(pathLineLength, end - at)));
    from = end;
  }
  std::string lines, line;
  for (const std::string& part : parts) {
    if (!line.empty() && line.size() + part.size() > pathLineLength) {
      lines += "\n" + line;
      line.clear();
    }
    line += part;
  }
  return lines + (line.empty() ? "" : "\n" + line);
}

// "userSettings.sqlite.damaged-1 in the folder" and the folder's path on lines of its own,
// the message going on after it on a line of its own too.
std::string whereKept(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string folder = p.parent_path().string();
  return p.filename().string() + (folder.empty() ? "" : " in the folder" + pathLines(folder) + "\n");
}

}  // namespace

SaveNotice saveNoticeFor(const StoreHealth& h) {
  const std::string why = h.why.empty() ? "" : " (" + h.why + ")";
  if (!h.saving) {
    std::string message;
    if (h.playsAfresh) message = "Your saved game could not be read, so you are playing from the start. ";
    if (!h.keptAs.empty()) message += "The old saved game is kept as " + whereKept(h.keptAs);
    message += "Your progress cannot be saved right now" + why + ". ";
    if (!h.remedy.empty()) message += h.remedy + " ";
    message += "You can play on: the game keeps trying, and saves as soon as it can.";
    return {"Progress Not Saved", message};
  }
  if (h.playsAfresh)
    return {"Saved Game Set Aside", "Your saved game could not be read, so it was kept as " + whereKept(h.keptAs) +
                                        "A new game begins, and your progress is saved from now on."};
  return {"Saved Game Set Aside", "Your saved game could not be written to" + why + ", so it was kept as " +
                                      whereKept(h.keptAs) +
                                      "A copy of your progress is saved in its place: nothing was lost."};
}

void showSaveNoticeOnce(Alerts& alerts, DwData& data) {
  if (std::optional<StoreHealth> trouble = data.untoldTrouble()) {
    const SaveNotice notice = saveNoticeFor(*trouble);
    alerts.show(notice.title, notice.message, {"OK"});
  }
}

}  // namespace lm
