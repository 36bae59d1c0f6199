// FNV-1a over every field the renderer reads, in drawing order.
#include "platform/backends/web/display_digest.h"

#include <cstring>

namespace lm {

namespace {

// Folds what a frame shows into one 64-bit number: the output size first, then the display tree
// depth first from the stage, then the current alert. One Hasher is passed through the whole walk
// and its state carries over from byte to byte, so the order of the calls is part of the result.
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  template <typename T>
  void value(const T& v) { bytes(&v, sizeof v); }
  // The length goes first so that "ab" then "c" doesn't hash the same bytes as "a" then "bc".
  void text(const std::string& s) {
    value(s.size());
    bytes(s.data(), s.size());
  }
};

void visit(Hasher& h, const DisplayObject& obj) {
  h.value(obj.isVisible);
  // A hidden object adds only its flag, so changes beneath a hidden group leave the digest alone.
  if (!obj.isVisible) return;
  h.value(obj.x);
  h.value(obj.y);
  h.value(obj.xScale);
  h.value(obj.yScale);
  h.value(obj.rotation);
  h.value(obj.alpha);
  h.value(obj.tint);
  if (auto* g = dynamic_cast<const Group*>(&obj)) {
    h.value(g->mask.has_value());
    if (g->mask) h.value(g->mask->localRect());
    h.value(g->numChildren());
    for (const ObjectPtr& child : g->children()) visit(h, *child);
  } else if (auto* t = dynamic_cast<const TextObject*>(&obj)) {
    h.text(t->text());
    h.text(t->charsetName());
    h.value(t->glyphs().size());
    for (const TextObject::Glyph& g : t->glyphs()) h.value(g.dst);
  } else if (auto* i = dynamic_cast<const ImageObject*>(&obj)) {
    h.text(i->path);
    h.value(i->localBounds());
  } else if (auto* r = dynamic_cast<const RectObject*>(&obj)) {
    h.value(r->fill);
    h.value(r->localBounds());
  }
}

}  // namespace

std::uint64_t displayDigest(const Engine& engine, int outW, int outH) {
  Hasher h;
  h.value(outW);
  h.value(outH);
  if (engine.stage) visit(h, *engine.stage);
  if (const AlertInfo* a = engine.alerts.current()) {
    h.value(a->id);
    // Until the keyboard is used the focus counts as 0, so moving it doesn't alter the digest.
    h.value(engine.alerts.keyboardUsed() ? engine.alerts.focusedButton() : 0);
  }
  return h.h;
}

}  // namespace lm
