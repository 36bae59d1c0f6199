// How the monkey chooses its next move.
#include "monkey_player.h"

#include <vector>

#include "game/model/board.h"
#include "monkey_game.h"
#include "platform/engine/input/alerts.h"

namespace lm {

// Picks one command per call from the game's state and a seeded generator, so the same seed and
// the same game states give the same moves. An open alert is usually answered first, then the
// focus percentage may force a good puzzle move, and otherwise a roll of 1 to 100 chooses the kind
// of command. Three things carry over between calls: whether a raw touch is down, whether the last
// lifecycle command was a suspend, and how long the last command waits. While a touch is down,
// rolls that would press again become raw touches.
nlohmann::json MonkeyPlayer::next(const MonkeyGame& game) {
  lastWaitMs_ = 0;
  if (game.engine->alerts.active() && chance(60)) return alertAnswer(game);
  const bool puzzle = game.scene() == "gameplay";
  if (puzzle && !touching_ && chance(focus_)) return playTile(game);
  int roll = static_cast<int>(random_.draw(100));
  // One finger: while it is down, the next touch moves it or lifts it (no second press).
  if (touching_ && (roll <= 56 || (roll > 69 && roll <= 75))) roll = 50;
  if (roll <= 26) return tapControl(game);
  if (roll <= 44) return puzzle ? playTile(game) : tapControl(game);
  if (roll <= 52) return rawTouch(game);
  if (roll <= 56) return drag(game);
  if (roll <= 63) return key(game);
  if (roll <= 65) return lifecycle();
  if (roll <= 69) return service();
  if (roll <= 75) {
    nlohmann::json tap = {{"cmd", "tap"}, {"x", coordinate(game.engine->contentWidth)},
                          {"y", coordinate(game.engine->contentHeight)}};
    return tap;
  }
  return wait();
}

double MonkeyPlayer::coordinate(double extent) {
  // Three times in a hundred the point falls up to 20 units outside. With an extent of 320 and
  // unit() at 0.25 that is -15, or 325 when the far side is chosen.
  if (chance(3)) return -20 + random_.unit() * 20 + (chance(50) ? extent + 20 : 0);
  return random_.unit() * extent;
}

nlohmann::json MonkeyPlayer::alertAnswer(const MonkeyGame& game) {
  const AlertInfo* alert = game.engine->alerts.current();
  // Buttons count from 1: with two of them the draw gives 1 or 2, and the wrong answer below is 3.
  const int buttons = alert ? static_cast<int>(alert->buttons.size()) : 1;
  if (chance(15)) return {{"cmd", "alert"}, {"dismiss", true}};
  // Now and then a button the alert does not have: the driver must refuse it.
  const int button = chance(3) ? buttons + 1 : static_cast<int>(random_.draw(buttons));
  return {{"cmd", "alert"}, {"button", button}};
}

nlohmann::json MonkeyPlayer::tapControl(const MonkeyGame& game) {
  std::vector<nlohmann::json> shown;
  for (const auto& c : game.controls())
    if (c.value("visible", false)) shown.push_back(c);
  // With nothing visible there is nothing to draw from, so the move becomes a wait.
  if (shown.empty()) return wait();
  const nlohmann::json& c = shown[random_.draw(static_cast<std::int64_t>(shown.size())) - 1];
  // Four taps in five name the target; the rest go by position, which also puts the game's own hit
  // test to work.
  if (chance(80)) return {{"cmd", "tap"}, {"target", c["target"]}};
  // Somewhere on the control, its edges included.
  const double x = c["x"].get<double>() + (random_.unit() - 0.5) * c["width"].get<double>();
  // A control's x and y are its centre: a y of 100 with a height of 40 gives points from 80 to
  // 120.
  const double y = c["y"].get<double>() + (random_.unit() - 0.5) * c["height"].get<double>();
  return {{"cmd", "tap"}, {"x", x}, {"y", y}};
}

nlohmann::json MonkeyPlayer::playTile(const MonkeyGame& game) {
  const nlohmann::json b = game.board();
  // No board means no puzzle to play, so any visible control will do.
  if (b.is_null()) return tapControl(game);
  if (b["solved"].get<bool>() || chance(25))
    return {{"cmd", "tap"}, {"target", "tile:" + std::to_string(random_.draw(Board::tileCount))}};
  // The right move: a wrong tile in the row goes home, else the next answer letter goes in.
  const std::vector<std::string> answer = splitCharacters(b["answer"].get<std::string>());
  // A slot holds 0 when empty, else a tile number from 1, hence the t - 1 in the lookups. The
  // answer is indexed by slot, so it needs a character for each one.
  const auto& slots = b["slots"];
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const int t = slots[s];
    if (t != 0 && b["tileLetters"][t - 1] != answer[s]) return {{"cmd", "tap"}, {"target", "tile:" + std::to_string(t)}};
  }
  for (std::size_t s = 0; s < slots.size(); ++s) {
    // Only the first empty slot is served; the break below ends the search even when no tile fits,
    // and a random tile is tapped instead.
    if (slots[s] != 0) continue;
    for (int t = 1; t <= Board::tileCount; ++t) {
      const auto& tile = b["tiles"][t - 1];
      // Tiles are matched by letter and not by identity, so of two free tiles with the same letter
      // the lower number is taken.
      if (!tile["isPlaced"].get<bool>() && !tile["removed"].get<bool>() && b["tileLetters"][t - 1] == answer[s]) {
        // Sometimes by keyboard, as a player with a keyboard would.
        if (chance(20) && answer[s].size() == 1 && answer[s][0] >= 'a' && answer[s][0] <= 'z')
          return {{"cmd", "key"}, {"name", answer[s]}};
        return {{"cmd", "tap"}, {"target", "tile:" + std::to_string(t)}};
      }
    }
    break;
  }
  return {{"cmd", "tap"}, {"target", "tile:" + std::to_string(random_.draw(Board::tileCount))}};
}

nlohmann::json MonkeyPlayer::rawTouch(const MonkeyGame& game) {
  const double x = coordinate(game.engine->contentWidth), y = coordinate(game.engine->contentHeight);
  std::string phase = "began";
  if (touching_) {
    const int roll = static_cast<int>(random_.draw(100));
    // With a finger down, 55 in 100 touches move it, 33 lift it and 12 cancel it.
    phase = roll <= 55 ? "moved" : roll <= 88 ? "ended" : "cancelled";
  } else if (chance(5)) {
    phase = pick({"moved", "ended", "cancelled"});  // a finger the game never saw go down
  }
  // A stray "moved" counts as a finger down too, so the touches after it go on to move or end it.
  touching_ = phase == "began" || phase == "moved";
  return {{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}};
}

nlohmann::json MonkeyPlayer::drag(const MonkeyGame& game) {
  const double w = game.engine->contentWidth, h = game.engine->contentHeight;
  const double ms = chance(10) ? 0 : static_cast<double>(random_.draw(800));
  // The run adds this time to its quiet spell only after a wait command; a drag sets that spell
  // back to zero.
  lastWaitMs_ = ms;
  touching_ = false;
  return {{"cmd", "drag"}, {"from", {coordinate(w), coordinate(h)}}, {"to", {coordinate(w), coordinate(h)}}, {"ms", ms}};
}

nlohmann::json MonkeyPlayer::key(const MonkeyGame&) {
  static const char* const special[] = {"backspace", "enter", "space", "back", "escape"};
  if (chance(45)) return {{"cmd", "key"}, {"name", pick(special)}};
  // A draw of 1 gives 'a' and 26 gives 'z'; one letter in five is then made upper case.
  std::string letter(1, static_cast<char>('a' + random_.draw(26) - 1));
  if (chance(20)) letter[0] = static_cast<char>(letter[0] - 'a' + 'A');
  return {{"cmd", "key"}, {"name", letter}};
}

nlohmann::json MonkeyPlayer::lifecycle() {
  // Mostly in pairs, as a device does; now and then twice the same.
  const bool suspend = chance(10) ? chance(50) : !suspended_;
  // What was sent is remembered even when it repeats: after two suspends the next ordinary choice
  // is a resume.
  suspended_ = suspend;
  return {{"cmd", suspend ? "suspend" : "resume"}};
}

nlohmann::json MonkeyPlayer::service() {
  // Each answer is drawn on its own, so a video may end without having started, or start twice.
  switch (random_.draw(5)) {
    case 1:
    case 2: return {{"cmd", "video"}, {"ready", chance(75)}};
    case 3: return {{"cmd", "video"}, {"event", "start"}, {"error", chance(20)}};
    case 4: return {{"cmd", "video"}, {"event", "end"}};
    default: return {{"cmd", "url"}, {"opened", chance(70)}};
  }
}

nlohmann::json MonkeyPlayer::wait() {
  const int roll = static_cast<int>(random_.draw(100));
  // 15 in 100 waits are zero, 45 last 1 to 150 ms and 40 last 1 to 2000 ms. Only the last kind can
  // reach the run's 1000 ms settling time alone; shorter ones must follow each other.
  double ms = roll <= 15 ? 0 : roll <= 60 ? static_cast<double>(random_.draw(150)) : static_cast<double>(random_.draw(2000));
  lastWaitMs_ = ms;
  return {{"cmd", "wait"}, {"ms", ms}};
}

}  // namespace lm
