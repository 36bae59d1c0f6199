// Draws the alert on screen as a modal dialog, with the system font through SDL_ttf.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/engine/input/alerts.h"
#include "platform/engine/scene/letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace lm {

// Width in content units of one line in the regular face at size (content units), measured on a
// fixed reference size so the layout does not depend on the window's size. It owns its font, so
// the engine can keep using it after the renderer that installed it is gone.
class AlertMeasure {
 public:
  AlertMeasure();
  ~AlertMeasure();
  AlertMeasure(const AlertMeasure&) = delete;
  AlertMeasure& operator=(const AlertMeasure&) = delete;
  double operator()(const std::string& text, double size) const;

 private:
  bool ttfReady_ = false;
  TTF_Font* font_ = nullptr;
};

class AlertPainter {
 public:
  AlertPainter();
  ~AlertPainter();
  AlertPainter(const AlertPainter&) = delete;
  AlertPainter& operator=(const AlertPainter&) = delete;

  std::shared_ptr<AlertMeasure> measurer() const { return measure_; }
  void draw(SDL_Renderer* renderer, const AlertInfo& info, const AlertLayout& layout, const Letterbox& lb,
            int focusedButton = 0);

 private:
  struct Text { SDL_Texture* texture = nullptr; int w = 0, h = 0; };
  TTF_Font* font(bool bold, int px);
  const Text& text(SDL_Renderer* renderer, const std::string& s, bool bold, int px, std::uint32_t rgba);
  void drawText(SDL_Renderer* renderer, const std::string& s, bool bold, double sizeUnits, std::uint32_t rgba,
                const Letterbox& lb, double centreX, double centreY);
  void clearTexts();

  bool ttfReady_ = false, reportedFont_ = false;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, bool, int, std::uint32_t>, Text> texts_;
  std::uint64_t alertId_ = 0;
  double scale_ = 0;
  std::shared_ptr<AlertMeasure> measure_ = std::make_shared<AlertMeasure>();
};

}  // namespace lm
