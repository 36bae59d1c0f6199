// How wide a line of an alert's text is. An alert's layout (where its message wraps, whether two
// buttons stand side by side) is measured with it, so runs that must lay alerts out alike measure
// with the same one whatever they draw on.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/input/alerts.h"

namespace lm {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width in content units of one line in the alerts' regular face at size (content units).
  virtual double width(const std::string& text, double size) const = 0;
};

// The alerts laid out from now on are measured by measurer, which they keep.
inline void measureAlertsWith(Alerts& alerts, std::shared_ptr<const TextMeasurer> measurer) {
  alerts.measure = [m = std::move(measurer)](const std::string& text, double size) { return m->width(text, size); };
}

}  // namespace lm
