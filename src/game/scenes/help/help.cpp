// The help screen: page 1 greets and explains, page 2 shows the hint legend; then the main menu.
#include "game/scenes/help/help.h"

#include "game/ui/charsets.h"
#include "game/ui/labels.h"
#include "game/ui/widgets.h"
#include "platform/engine/engine.h"

namespace lm {

// Builds both instruction pages at once, the second one hidden, so that turning the page only
// swaps two visibility flags and the next release leaves for the main menu. Touch and keyboard
// both end in onRelease, which decides by page_. Texts are made through addText, which keeps them
// in texts_ so that exit can release them together. The two listeners capture this, so exit must
// remove them before the scene goes away.
std::shared_ptr<TextObject> HelpScene::addText(Group& parent, const char* charsetName, TextOptions t) {
  auto text = newText(ctx_.engine.charsets, &parent, charsetName, std::move(t));
  if (text) texts_.push_back(text);
  return text;
}

void HelpScene::create(Group& view) {
  Engine& engine = ctx_.engine;
  const double w = engine.contentWidth, h = engine.contentHeight;
  // exit leaves page_ as it was, so without this a second visit to the same scene object would
  // start at 2 and its first release would skip to the main menu.
  page_ = 1;
  texts_.clear();

  TextOptions footer;
  footer.text = "Touch Anywhere To Continue";
  footer.x = w / 2;
  footer.y = h - 20;
  footer.charSpacing = 1;
  footer.align = HAlign::Centre;
  if (auto text = addText(view, charset::CubanoWhiteSmall, footer)) labels::describeContinue(*text);

  auto first = newGroup(&view);
  auto second = newGroup(&view);
  second->isVisible = false;
  first_ = first;
  second_ = second;
  fillFirstPage(*first);
  fillSecondPage(*second);

  // Released in the exit step; the touch-anywhere rule: act on every release, wherever it lands.
  listener_ = engine.touch.addScreenListener([this](const TouchEvent& ev) {
    // Other phases do nothing, so one touch turns one page instead of acting on each of its
    // events.
    if (ev.phase == TouchPhase::Ended) onRelease();
    return true;
  });
  // The keyboard's "anywhere": Enter or Space turns the page as a touch would.
  keyListener_ = engine.keys.add([this](const KeyEvent& ev) {
    // An open alert keeps Enter and Space from turning the page behind it.
    if (!ev.down || ctx_.engine.alerts.active() || (ev.name != "enter" && ev.name != "space")) return false;
    onRelease();
    return true;
  });
}

void HelpScene::fillFirstPage(Group& page) {
  const double w = ctx_.engine.contentWidth;
  TextOptions title;
  title.text = "INSTRUCTIONS";
  title.x = w / 2;
  title.y = 50;
  title.align = HAlign::Centre;
  if (auto text = addText(page, charset::CubanoWhite60, title)) labels::describeHeading(*text);

  newImage(&page, "images/divider.png", 284, 1, w / 2, 100);

  TextOptions body;
  body.text = bodyText;
  body.x = w / 2;
  body.y = 130;
  body.charSpacing = 2;
  body.wrapWidth = 230;
  body.originX = HAlign::Centre;
  body.originY = VAlign::Top;
  body.align = HAlign::Left;
  auto text = addText(page, charset::CubanoWhiteLevel, body);
  // On the shortest screens the three paragraphs would run into the footer: close the lines up
  // just enough to end above it.
  const double room = ctx_.engine.contentHeight - footerClearance - body.y;
  if (text && text->lineCount() > 1 && text->blockHeight() > room) {
    body.lineSpacing = -(text->blockHeight() - room) / static_cast<double>(text->lineCount() - 1);
    // The old text is still the last entry of texts_. It has to go before addText pushes its
    // replacement, or pop_back would drop the new one and exit would release the old one twice.
    text->release();
    texts_.pop_back();
    text = addText(page, charset::CubanoWhiteLevel, body);
  }
  if (text) labels::describe(*text);
}

void HelpScene::fillSecondPage(Group& page) {
  const double w = ctx_.engine.contentWidth, h = ctx_.engine.contentHeight;
  TextOptions heading;
  heading.text = "Use hints if you|get stuck!";
  heading.x = w / 2;
  heading.y = 0.15 * h;
  heading.charSpacing = 2;
  heading.wrapWidth = 230;
  heading.align = HAlign::Centre;
  if (auto text = addText(page, charset::CubanoWhiteLevel, heading)) labels::describeHeading(*text);

  struct Legend { const char* icon; const char* label; };
  const Legend legend[] = {{"images/game_reorder.png", "Reorder"},
                           {"images/game_remove.png", "Remove"},
                           {"images/game_reveal.png", "Reveal"},
                           {"images/game_solve.png", "Solve"}};
  // Puts the third row at 0.55 of the height: on a content height of 480 the rows stand at 144,
  // 204, 264 and 324.
  double y = 0.55 * h - 120;
  for (const Legend& row : legend) {
    newImage(&page, row.icon, 56, 59, 0.26 * w, y);
    TextOptions label;
    label.text = row.label;
    label.x = 0.40 * w;
    label.y = y;
    label.originX = HAlign::Left;
    label.align = HAlign::Left;
    if (auto text = addText(page, charset::CubanoWhite20, label)) labels::describe(*text);
    y += 60;
  }
}

void HelpScene::onRelease() {
  clickSound(ctx_)();
  if (page_ == 1) {
    page_ = 2;
    if (auto g = first_.lock()) g->isVisible = false;
    if (auto g = second_.lock()) g->isVisible = true;
    return;
  }
  ctx_.engine.scenes.gotoScene("mainmenu");
}

void HelpScene::exit(Group& view) {
  (void)view;
  if (listener_) ctx_.engine.touch.removeScreenListener(listener_);
  // Zero stands for no listener, so a repeated exit removes nothing twice.
  listener_ = 0;
  if (keyListener_) ctx_.engine.keys.remove(keyListener_);
  keyListener_ = 0;
  for (auto& t : texts_) t->release();
  texts_.clear();
}

}  // namespace lm
