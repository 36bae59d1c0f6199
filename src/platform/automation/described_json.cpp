// The screen's description in JSON: items with their key, kind, name and state, the alert on top.
#include "platform/automation/described_json.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace lm {

namespace {

const char* kindName(DescribedItem::Kind kind) {
  switch (kind) {
    case DescribedItem::Kind::Heading: return "heading";
    case DescribedItem::Kind::Button: return "button";
    case DescribedItem::Kind::Switch: return "switch";
    case DescribedItem::Kind::Continue: return "continue";
    case DescribedItem::Kind::Text: break;
  }
  return "text";
}

// [left, top, width, height], each a whole unit; what lies off every screen is a zero.
nlohmann::json boundsJson(const Rect& r) {
  auto unit = [](double v) { return std::isfinite(v) ? static_cast<long>(std::lround(v)) : 0L; };
  if (r.empty()) return nlohmann::json::array({0, 0, 0, 0});
  const long left = unit(r.left), top = unit(r.top);
  return nlohmann::json::array({left, top, unit(r.right) - left, unit(r.bottom) - top});
}

}  // namespace

std::string describedJson(const ScreenDescription& d) {
  nlohmann::json items = nlohmann::json::array();
  for (const DescribedItem& item : d.items) {
    nlohmann::json i = {{"key", item.key}, {"kind", kindName(item.kind)}, {"name", item.name},
                        {"bounds", boundsJson(item.bounds)}};
    // Only what an item has, so that a screen of plain texts stays short.
    if (!item.list.empty()) i["list"] = item.list;
    if (!item.reason.empty()) i["reason"] = item.reason;
    if (item.disabled) i["disabled"] = true;
    if (item.kind == DescribedItem::Kind::Switch) i["on"] = item.on;
    items.push_back(std::move(i));
  }
  nlohmann::json out = {{"items", std::move(items)}, {"focused", d.focused}, {"alert", nullptr}};
  if (d.alert) {
    const DescribedAlert& a = *d.alert;
    nlohmann::json buttons = nlohmann::json::array();
    for (std::size_t n = 0; n < a.buttons.size(); ++n) {
      buttons.push_back({{"key", alertButtonKey(a.id, static_cast<int>(n) + 1)},
                         {"name", a.buttons[n]},
                         {"bounds", boundsJson(n < a.buttonBounds.size() ? a.buttonBounds[n] : Rect::none())}});
    }
    out["alert"] = {{"id", a.id},
                    {"title", a.title},
                    {"message", a.message},
                    {"buttons", std::move(buttons)},
                    {"defaultButton", a.defaultButton},
                    {"focusedButton", a.focusedButton},
                    {"bounds", boundsJson(a.box)}};
  }
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace lm
