// Builders of the level menu's rows.
#include "game/scenes/levelmenu/level_rows.h"

#include "game/model/board_hintbar.h"
#include "game/ui/charsets.h"
#include "game/ui/labels.h"
#include "game/services/settings.h"
#include "platform/engine/engine.h"

namespace lm {

namespace {
// The locked card's colour where the price line lies, at an opacity that leaves white 4.5:1.
constexpr Color lockedCardShade{0x18, 0x1E, 0x39, 255};
constexpr double lockedCardShadeAlpha = 0.45;

// One origin sets both anchor and alignment, so x is the left edge, centre or right edge of the
// text: the solved count, at 126 with Right, ends at 126.
std::shared_ptr<TextObject> text(GameContext& ctx, Group* parent, const char* charsetName, std::string s,
                                 double x, double y, HAlign origin) {
  TextOptions t;
  t.text = std::move(s);
  t.x = x;
  t.y = y;
  t.originX = origin;
  t.originY = VAlign::Centre;
  t.align = origin;
  return newText(ctx.engine.charsets, parent, charsetName, t);
}
}  // namespace

// Works on the addresses of the fields, so reset empties the row's own pointers. Labels that this
// kind of row lacks are null and skipped, and a second call finds nothing to release.
void LevelRow::releaseTexts() {
  for (auto* t : {&levelNumberLabel, &scoreLabel, &scoreNumber, &statusLabel, &lockText}) {
    if (*t) (*t)->release();
    t->reset();
  }
}

double meterWidth(int solved) {
  if (solved >= Settings::puzzlesPerLevel) return LevelRow::meterFullWidth;
  // The cast keeps the division from being a whole-number one, which would give 0 for every
  // unfinished level. Ten solved of 40 give 0.25 * 103 = 25.75.
  double w = static_cast<double>(solved) / Settings::puzzlesPerLevel * LevelRow::meterFullWidth;
  return w > 0 ? w : LevelRow::meterEmptyWidth;
}

std::shared_ptr<LevelRow> createLevelButton(GameContext& ctx, int levelNumber) {
  auto row = std::make_shared<LevelRow>();
  row->buttonType = "openlevel";
  row->levelNumber = levelNumber;
  auto [solved, score] = ctx.settings.getLevelInfo(levelNumber);
  labels::describe(*row, labels::openLevel(levelNumber, solved, score), labels::levelsList, levelNumber);

  newImage(row.get(), "images/level_openbutton.png", LevelRow::width, LevelRow::height);
  row->levelNumberLabel =
      text(ctx, row.get(), charset::CubanoWhite20, "LEVEL " + std::to_string(levelNumber), 0, -30, HAlign::Centre);
  row->scoreLabel = text(ctx, row.get(), charset::CubanoWhite40, "SCORE", -120, 4, HAlign::Left);
  row->scoreNumber = text(ctx, row.get(), charset::CubanoWhite15, std::to_string(score), -120, 30, HAlign::Left);
  row->statusLabel = text(ctx, row.get(), charset::CubanoWhite15, std::to_string(solved) + "/40", 126, 10,
                          HAlign::Right);

  newImage(row.get(), "images/level_meterbg.png", 108, 14, 72, 32);
  const bool full = solved >= Settings::puzzlesPerLevel;
  // The background is 108 wide around 72, so it spans 18 to 126; a full bar runs from 21 to 124
  // and stays inside it.
  row->meterBar = newImage(row.get(), full ? "images/level_metergreen.png" : "images/level_meterred.png",
                           meterWidth(solved), 9, 21, 32);
  row->meterBar->anchorX = 0;  // grows rightwards from its left end
  return row;
}

std::shared_ptr<LevelRow> createLockButton(GameContext& ctx, int levelNumber, int puzzlesNeeded) {
  auto row = std::make_shared<LevelRow>();
  row->buttonType = "locklevel";
  row->levelNumber = levelNumber;
  row->puzzlesNeeded = puzzlesNeeded;
  labels::describe(*row, labels::lockedLevel(levelNumber, puzzlesNeeded), labels::levelsList, levelNumber);

  newImage(row.get(), "images/level_lockbutton.png", LevelRow::width, LevelRow::height);
  // Where an open row has its title; the lock in the art stands to its left.
  row->levelNumberLabel =
      text(ctx, row.get(), charset::CubanoWhite20, "LEVEL " + std::to_string(levelNumber), 0, -30, HAlign::Centre);
  // The trailing spaces leave room for the coin drawn after the price.
  const std::string price = std::to_string(Settings::packPrice);
  // The price must stay the last visible part of this string, because the shade below finds it by
  // counting drawn glyphs back from the end.
  std::string s = "GET " + std::to_string(puzzlesNeeded) + " CORRECT  OR  " + price + "  ";
  row->lockText = text(ctx, row.get(), charset::CubanoWhiteSmall, s, 0, 31, HAlign::Centre);
  double textWidth = row->lockText ? row->lockText->blockWidth() : 0;
  // Just past the right end of the centred text: for a width of 200 the coin's centre is at 104,
  // and scaled to 11.25 wide it spans about 98 to 110.
  auto coin = newImage(row.get(), "images/coin.png", 25, 25, 0.52 * textWidth, 30);
  coin->setScale(0.45);

  // The shade reaches from the price's first digit past the coin.
  if (row->lockText) {
    const auto& glyphs = row->lockText->glyphs();
    std::size_t inked = 0, first = glyphs.size();
    // The test comes before the decrement, so the body sees the last index down to 0 without the
    // unsigned counter wrapping. With a three-digit price it passes over the blank glyphs, takes
    // three inked ones and leaves first on the leading digit.
    for (std::size_t i = glyphs.size(); i-- > 0 && inked < price.size();) {
      if (glyphs[i].sw == 0) continue;  // the trailing spaces draw nothing
      first = i;
      ++inked;
    }
    // Still at the size when no glyph was inked; the row then has no shade, which showAffordance
    // allows for.
    if (first < glyphs.size()) {
      // Glyph rectangles are in the text's own units; the transform brings them into the row's,
      // where they can be compared with the coin's bounds.
      const Rect from = row->lockText->localTransform().mapRect(glyphs[first].dst);
      const Rect to = coin->contentBounds();  // the row is not on the stage yet: its own units
      const double left = from.left - 1, right = to.right + 1;
      const double top = std::min(from.top, to.top) - 1, bottom = std::max(from.bottom, to.bottom) + 1;
      // newRect takes a centre and a size, hence the midpoints: edges at 40 and 110 become a
      // centre of 75 and a width of 70.
      row->priceShade = newRect(row.get(), (left + right) / 2, (top + bottom) / 2, right - left, bottom - top,
                                lockedCardShade);
      row->priceShade->alpha = lockedCardShadeAlpha;
      row->priceShade->isVisible = false;
    }
  }
  // Comes last because it needs the shade to exist in order to show or hide it for the current
  // balance.
  showAffordance(*row, ctx.settings.coins);
  return row;
}

// Can be called again at each change of balance, and for any row: open rows return untouched. A
// balance equal to the price counts as enough. The reason is emptied once the price can be paid,
// so an earlier one does not linger.
void showAffordance(LevelRow& row, int coins) {
  if (row.buttonType != "locklevel") return;
  const bool affordable = coins >= Settings::packPrice;
  row.unavailable = affordable ? "" : shortOfCoinsReason(Settings::packPrice);
  if (row.priceShade) row.priceShade->isVisible = !affordable;
}

}  // namespace lm
