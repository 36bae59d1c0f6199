// The alert queue: one alert on screen at a time, answers posted to the event queue, and the
// dialog's layout (box, wrapped message, buttons) that drawing and tapping share.
#include "platform/engine/input/alerts.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input/alert_text.h"
#include "platform/engine/time/event_queue.h"
#include "platform/event_sink.h"

namespace lm {

namespace {

// All in content units. At a content width of 320 the box is min(270, 320 - 20) = 270 wide, which
// leaves 270 - 32 = 238 for text.
constexpr double kBoxWidth = 270, kMargin = 10, kPad = 16, kButtonHeight = 40, kGap = 12;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once. Feeds the width estimate used when no measurer is set.
std::size_t codePoints(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

std::uint64_t Alerts::show(std::string title, std::string message, std::vector<std::string> buttons,
                           AlertHandler handler, int defaultButton) {
  const int count = static_cast<int>(buttons.size());
  // std::clamp needs low <= high, so an alert without buttons skips it. With two buttons, a
  // default of 5 becomes 2.
  defaultButton = count > 0 ? std::clamp(defaultButton, 1, count) : 1;
  Item item{{next_++, std::move(title), std::move(message), std::move(buttons), defaultButton}, std::move(handler)};
  std::uint64_t id = item.info.id;
  queue_items_.push_back(std::move(item));
  // Only an alert that finds the queue empty comes up here; later ones wait until finish() reaches
  // them.
  if (queue_items_.size() == 1) present();
  return id;
}

// The pointer stays good while further alerts are queued, since a deque's push_back leaves its
// elements in place, but finish() removes the element it points to.
const AlertInfo* Alerts::current() const { return queue_items_.empty() ? nullptr : &queue_items_.front().info; }

bool Alerts::press(int buttonIndex) {
  const AlertInfo* info = current();
  if (!info || buttonIndex < 1 || buttonIndex > static_cast<int>(info->buttons.size())) return false;
  finish({true, buttonIndex});
  return true;
}

bool Alerts::dismiss() {
  if (!current()) return false;
  finish({false, 0});
  return true;
}

void Alerts::finish(AlertAnswer answer) {
  // Moved out before pop_front destroys the item, so the handler survives to be posted.
  Item done = std::move(queue_items_.front());
  queue_items_.pop_front();
  ++revision_;
  // Answers arrive later, as events, never inside the tap that gave them.
  if (done.handler) queue_.post([handler = std::move(done.handler), answer] { handler(answer); });
  if (queue_items_.empty()) {
    layout_ = AlertLayout{};
  } else {
    present();
  }
}

// layOut() adds one rectangle per button in the order of info.buttons, so position i is button i +
// 1.
int Alerts::buttonAt(Point p) const {
  if (!current()) return 0;
  for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
    if (layout_.buttons[i].contains(p)) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool Alerts::key(const std::string& name) {
  const AlertInfo* shown = current();
  if (!shown) return false;
  const int count = static_cast<int>(shown->buttons.size());
  if (name.size() == 1 && name[0] >= '1' && name[0] <= '4') {
    int index = name[0] - '0';
    // A digit beyond the last button, such as 3 on a two-button alert, is consumed without effect.
    if (index <= count) press(index);
    return true;
  }
  if (name == "back") {
    dismiss();
    return true;
  }
  if (name == "enter" || name == "space") {
    if (count > 0) press(std::min(focused_, count));
    return true;
  }
  int step = (name == "right" || name == "down" || name == "tab") ? 1
             : (name == "left" || name == "up" || name == "backtab") ? -1 : 0;
  if (step != 0 && count > 0) {
    // Goes to 0-based and back; adding count keeps the remainder from going negative. With three
    // buttons, left from 1 gives (0 - 1 + 3) % 3 + 1 = 3, and right from 3 gives 1.
    focused_ = (focused_ - 1 + step + count) % count + 1;
    keyboardUsed_ = true;
    ++revision_;
  }
  return true;
}

bool Alerts::highlight(int n) {
  const AlertInfo* shown = current();
  if (!shown || n < 1 || n > static_cast<int>(shown->buttons.size())) return false;
  // Repeating the call for a button already shown highlighted leaves the revision alone, so it
  // causes no redraw.
  if (focused_ != n || !keyboardUsed_) ++revision_;
  focused_ = n;
  keyboardUsed_ = true;
  return true;
}

// Needs a non-empty queue. Highlight and layout are set afresh before the event goes out, so a
// sink that looks at the alert finds its own state, not the previous one's.
void Alerts::present() {
  ++revision_;
  focused_ = queue_items_.front().info.defaultButton;
  keyboardUsed_ = focusShownAtOnce && focusShownAtOnce();
  layOut();
  const AlertInfo& info = queue_items_.front().info;
  sink_.emit({"alert", {{"title", info.title}, {"message", info.message}, {"buttons", info.buttons}}});
}

void Alerts::setMinButtonHeight(double height) {
  if (height == minButtonHeight_) return;
  minButtonHeight_ = height;
  // With no alert up the height is only stored; layOut() reads the front item, and the next
  // present() picks the new height up.
  if (!current()) return;
  layOut();
  ++revision_;
}

void Alerts::layOut() {
  const AlertInfo& info = queue_items_.front().info;
  const double buttonH = std::max(kButtonHeight, minButtonHeight_);
  auto width = [this](const std::string& text, double size) {
    return measure ? measure(text, size) : 0.55 * size * static_cast<double>(codePoints(text));
  };

  AlertLayout l;
  double boxW = std::max(0.0, std::min(kBoxWidth, contentWidth - 2 * kMargin));
  double textW = std::max(1.0, boxW - 2 * kPad);

  double titleH = info.title.empty() ? 0 : l.titleSize + 6;
  std::size_t n = info.buttons.size();
  // In a 270-wide box each caption may take 270 / 2 - 16 = 119; if either is wider, both buttons
  // are stacked at full width.
  bool sideBySide = n == 2 && std::all_of(info.buttons.begin(), info.buttons.end(), [&](const std::string& b) {
    return width(b, l.buttonSize) <= boxW / 2 - kPad;
  });
  double buttonsH = (sideBySide ? 1.0 : static_cast<double>(n)) * buttonH;

  // The message gets what room the screen leaves beside the title and the buttons, however long
  // it is: no line runs past the box, and the box stays on the screen.
  const double room = contentHeight - 2 * kMargin - (kPad + titleH + kGap + buttonsH);
  // At 320 by 480 with a title and one row of 40-high buttons, room is 460 - (16 + 23 + 12 + 40) =
  // 369, so 23 lines of 16. The floor of one line also keeps a negative room out of the unsigned
  // cast.
  const auto maxLines = static_cast<std::size_t>(std::max(1.0, std::floor(room / l.lineHeight)));
  l.messageLines = alertMessageLines(info.message, textW, maxLines,
                                     [&](const std::string& text) { return width(text, l.messageSize); });

  double messageH = static_cast<double>(l.messageLines.size()) * l.lineHeight;
  double boxH = kPad + titleH + (messageH > 0 ? messageH : 0) + kGap + buttonsH;

  double left = (contentWidth - boxW) / 2, top = (contentHeight - boxH) / 2;
  l.box = {left, top, left + boxW, top + boxH};
  l.titleY = top + kPad + titleH / 2;
  l.messageTop = top + kPad + titleH;
  double y = l.messageTop + messageH + kGap;
  for (std::size_t i = 0; i < n; ++i) {
    if (sideBySide) {
      double half = boxW / 2;
      l.buttons.push_back({left + half * static_cast<double>(i), y, left + half * static_cast<double>(i + 1), y + buttonH});
    } else {
      l.buttons.push_back({left, y, left + boxW, y + buttonH});
      y += buttonH;
    }
  }
  layout_ = std::move(l);
}

}  // namespace lm
