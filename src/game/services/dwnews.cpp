// The news bulletin: parse, count across launches, show in an alert.
#include "game/services/dwnews.h"

#include "game/services/settings.h"
#include "platform/engine/text/code_points.h"
#include "platform/engine/text/utf8.h"
#include "platform/engine/input/controls.h"
#include "platform/engine/engine.h"
#include "platform/services/http.h"
#include "platform/services/system.h"
#include "platform/services/web_address.h"

namespace lm {

// Fetches a short text bulletin over HTTP, parses it and shows it in an alert, up to a limit kept
// per bulletin id. initialize() starts the GET, load() fills the fields when it completes, and
// run() shows them; until a load succeeds, loaded stays false and run() does nothing. The id and
// the count are kept through Settings so that later launches can go on counting.
std::vector<std::string> splitBulletinLines(std::string_view body) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t lf = body.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.emplace_back(body.substr(start));  // what follows the last LF is one more line
      return lines;
    }
    std::size_t end = lf;
    if (end > start && body[end - 1] == '\r') --end;
    lines.emplace_back(body.substr(start, end - start));
    start = lf + 1;
  }
}

std::string shownBulletinText(const std::string& line, std::size_t maxCodePoints) {
  std::vector<char32_t> kept;
  for (char32_t c : decodeUtf8(line)) {
    // Replaced before the control test below, which would otherwise drop a tab and join the words
    // on either side.
    if (c == '\t' || c == 0x2028 || c == 0x2029) c = ' ';
    else if (isControlCharacter(c) || isInvisibleFormat(c)) continue;
    kept.push_back(c);
  }
  std::size_t first = 0, last = kept.size();
  while (first < last && kept[first] == ' ') ++first;
  while (last > first && kept[last - 1] == ' ') --last;
  const bool cut = last - first > maxCodePoints;
  // Leaves room for the ellipsis: with a limit of 24 and 30 code points, 23 are kept and "…" is
  // the 24th.
  if (cut) last = first + (maxCodePoints > 0 ? maxCodePoints - 1 : 0);
  std::string out;
  for (std::size_t i = first; i < last; ++i) appendUtf8(out, kept[i]);
  if (cut && maxCodePoints > 0) appendUtf8(out, 0x2026);
  return out;
}

std::optional<Bulletin> parseBulletin(std::string_view body) {
  std::vector<std::string> lines = splitBulletinLines(body);
  for (std::string& line : lines) line = validUtf8(line);
  if (lines.size() < 4) return std::nullopt;
  // The fifth line is optional and must match exactly; anything else leaves the button off.
  Bulletin b{lines[0], lines[1], lines[2], lines[3], lines.size() >= 5 && lines[4] == "SHOWBUTTON"};
  return b;
}

std::string bulletinAddress(const std::string& newsHost, const StoreTarget& store) {
  if (store.bulletinPath.empty()) return "";  // a store target with no bulletin
  if (!isWebAddress(newsHost)) return "";
  std::string host = newsHost;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + std::string(store.bulletinPath);
}

DwNews::DwNews(Engine& engine, Settings& settings, HttpClient& http, SystemServices& system, std::string newsHost,
               std::string homePage)
    : url(std::move(homePage)), engine_(engine), settings_(settings), http_(http), system_(system),
      newsHost_(std::move(newsHost)) {}

void DwNews::initialize() {
  std::string address = bulletinAddress(newsHost_, storeTarget(engine_.device.store));
  if (address.empty()) return;  // nothing to fetch: no bulletin this launch
  // The callback holds a bare this, so this object must still exist when the request completes.
  http_.get(address, [this](bool error, std::string body) { load(error, body); });
}

void DwNews::load(bool error, const std::string& body) {
  if (error) return;
  std::optional<Bulletin> b = parseBulletin(body);
  if (!b) return;
  // A message with nothing readable in it (empty, blank, only controls) is no bulletin: nothing
  // is shown or counted for it.
  std::string message = shownBulletinText(b->text, maxBulletinTextCodePoints);
  // Returns before any field is touched, so the defaults stay and run() remains idle.
  if (message.empty()) return;
  loaded = true;
  id = b->id;
  text = std::move(message);
  url = b->url;
  buttontext = shownBulletinText(b->buttontext, maxBulletinButtonCodePoints);
  showbutton = b->showbutton;
}

void DwNews::run() {
  if (!loaded || settings_.getNumOpens() <= 1 || shown) return;
  int count;
  // A new id restarts the count at 1; the same id shows at counts 1, 2 and 3, and stops at 4.
  if (settings_.getNewsTag() != id) {
    count = 1;
    settings_.setNewsTag(id);
    settings_.setNumNews(1);
  } else {
    count = settings_.getNumNews() + 1;
    settings_.setNumNews(count);
  }
  if (count >= 4) {
    shown = true;
    return;
  }
  std::vector<std::string> buttons{"Dismiss"};
  if (showbutton) buttons.push_back(buttontext);
  engine_.alerts.show("", text, buttons, onButton([this](int index) {
                        // Indexes start at 1: "Dismiss" is 1, the optional link button 2.
                        if (index == 2) {
                          system_.openUrl(url);  // refused unless it is an http(s) address
                          // The next run() with this id counts 5, past the limit, so a followed
                          // link ends the bulletin early.
                          settings_.setNumNews(4);
                        }
                        shown = true;
                      }));
}

}  // namespace lm
