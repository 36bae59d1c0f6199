// The news bulletin: fetched once per launch from the news host, shown on the main menu on at
// most three launches, never again once its link has been followed.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/store_target.h"

namespace lm {

class Engine;
class Settings;
class HttpClient;
class SystemServices;

// Lines end in LF or CRLF (the ending is not part of the line); whatever follows the last LF,
// even nothing, is one more line.
std::vector<std::string> splitBulletinLines(std::string_view body);

// What of a bulletin line the alert shows: controls and invisible marks left out (a tab or a line
// separator becomes a space), spaces at either end trimmed, and no more than maxCodePoints code
// points, the last of them "…" when the line had more. Empty when nothing readable is left.
std::string shownBulletinText(const std::string& line, std::size_t maxCodePoints);
// The most of the message and of the button's label that is shown; the alert wraps the message
// and shows what fits on the screen.
constexpr std::size_t maxBulletinTextCodePoints = 1000, maxBulletinButtonCodePoints = 24;

struct Bulletin {
  std::string id, text, url, buttontext;
  bool showbutton = false;
};
// Nothing when the body yields fewer than four lines; the fields are the lines made valid UTF-8
// (validUtf8), so that the id stored as the news tag reads back as it was written on every
// back-end and the alert can draw the text.
std::optional<Bulletin> parseBulletin(std::string_view body);

// The bulletin's address for a store target: the news host and its path, or "" (a store target
// with no bulletin, or a news host that is no http(s) address with a host).
std::string bulletinAddress(const std::string& newsHost, const StoreTarget& store);

class DwNews {
 public:
  DwNews(Engine& engine, Settings& settings, HttpClient& http, SystemServices& system, std::string newsHost,
         std::string homePage);
  void initialize();  // starts the download
  void run();         // 1500 ms after each main-menu build

  // Fields, in memory for one launch; text and buttontext as shown (shownBulletinText).
  bool loaded = false;
  std::string id = "d";
  std::string text = "Thanks for playing!";
  std::string url;
  std::string buttontext = "Ok";
  bool showbutton = false;
  bool shown = false;

  void load(bool error, const std::string& body);  // the GET's completion

 private:
  Engine& engine_;
  Settings& settings_;
  HttpClient& http_;
  SystemServices& system_;
  std::string newsHost_;
};

}  // namespace lm
