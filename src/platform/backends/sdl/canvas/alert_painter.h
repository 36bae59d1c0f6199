// Draws the alert on screen as a modal dialog, with the system font through SDL_ttf.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/engine/input/alerts.h"
#include "platform/engine/scene/letterbox.h"

// Holds what draw() reuses between frames: open fonts by weight and pixel size, and finished text
// by string, weight, size and colour. The textures belong to the renderer given to draw(), so the
// painter has to be destroyed before it. Copying is deleted because two owners would free the same
// handles.
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace lm {

class AlertPainter {
 public:
  AlertPainter();
  ~AlertPainter();
  AlertPainter(const AlertPainter&) = delete;
  AlertPainter& operator=(const AlertPainter&) = delete;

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
  // The alert and scale that texts_ was filled for; draw() empties the cache when either differs.
  std::uint64_t alertId_ = 0;
  double scale_ = 0;
};

}  // namespace lm
