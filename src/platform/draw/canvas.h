// What the display tree is drawn on: images, filled rectangles, runs of bitmap glyphs, clip
// rectangles and the alert dialog, in output pixels. Each way of putting pixels out (an SDL
// renderer, WebGL, nothing at all) is one canvas; the walk of the tree is written once, above them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/geometry.h"
#include "platform/engine/scene/letterbox.h"
#include "platform/engine/text/bitmap_text.h"

namespace lm {

struct AlertInfo;
struct AlertLayout;
class Charsets;
class EventQueue;

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;  // top-left origin, output pixels
  bool operator==(const PixelRect&) const = default;
};

// What one frame is drawn for.
struct Frame {
  int outW = 0, outH = 0;  // output pixels
  Letterbox letterbox;     // content units into the output
  bool alertUp = false;    // the scene is drawn beneath an alert, dimmed
  // Which tree is drawn, and how many changes had been marked in any tree by then: a canvas may
  // keep a picture of a scene while both stay the same.
  const void* scene = nullptr;
  std::uint64_t changes = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Starts a frame on black with no clip. False when the canvas still holds this frame's scene
  // (a still scene beneath an alert, kept from an earlier frame): only the alert is drawn then.
  virtual bool begin(const Frame& frame) = 0;
  // The image the game names by path, in its variant for the frame's pixels per unit: the
  // rectangle local mapped by m into pixels, its colours multiplied by colour.
  virtual void image(const std::string& path, const Affine& m, const Rect& local, Color colour) = 0;
  virtual void rect(const Affine& m, const Rect& local, Color colour) = 0;
  // The glyphs of glyphs that lie on atlas page `page` of charset, in the text's units mapped by m.
  virtual void glyphs(const Charset& charset, int page, const std::vector<TextObject::Glyph>& glyphs,
                      const Affine& m, Color colour) = 0;
  // Everything drawn from now on is cut to rect; nullopt: the whole output.
  virtual void clip(const std::optional<PixelRect>& rect) = 0;
  // The alert over the scene drawn so far: the scene dimmed, the dialog on top. focusedButton is
  // the highlighted button (1-based), 0 for none.
  virtual void alert(const AlertInfo& info, const AlertLayout& layout, int focusedButton) = 0;
  // The frame is complete.
  virtual void end() = 0;
  // What the output showed may be gone (a page hidden and shown again): the next frame draws all of
  // it, even where a canvas that keeps its pixels between frames would draw only what moved.
  virtual void outputLost() {}
  // The first frame is up: a canvas may make ready, in the background, what later screens draw
  // (every charset's atlas, every image), so that no screen change waits for a file.
  virtual void warmUp(const Charsets& charsets, EventQueue& queue) {
    (void)charsets;
    (void)queue;
  }
};

}  // namespace lm
