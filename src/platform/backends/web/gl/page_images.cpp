// The page's image scales, through Module.lexiImages (web/loader.js).
#include "platform/backends/web/gl/page_images.h"

#include <emscripten/emscripten.h>

#include <array>

namespace lm {

namespace {

// Links the C++ side to the page's Module.lexiImages object and picks the image scale to draw
// with. On a page without that object each scale counts as present, requests do nothing and the
// revision stays 0, so pageImageScaleFor returns what was wanted.
EM_JS(int, page_has_image_scale, (const char* suffix), {
  var images = Module.lexiImages;
  return !images || images.loaded[UTF8ToString(suffix)] ? 1 : 0;
});

EM_JS(void, page_want_image_scale, (const char* suffix), {
  if (Module.lexiImages) Module.lexiImages.want(UTF8ToString(suffix));
});

EM_JS(int, page_images_revision, (), { return Module.lexiImages ? Module.lexiImages.revision : 0; });

}  // namespace

bool pageHasImageScale(const std::string& suffix) { return page_has_image_scale(suffix.c_str()) != 0; }

void pageWantImageScale(const std::string& suffix) { page_want_image_scale(suffix.c_str()); }

int pageImagesRevision() { return page_images_revision(); }

std::string pageImageScaleFor(const std::string& wanted) {
  if (pageHasImageScale(wanted)) return wanted;
  pageWantImageScale(wanted);
  static const std::array<const char*, 3> scales{"", "@2x", "@4x"};
  std::size_t at = 0;
  while (at < scales.size() && wanted != scales[at]) ++at;
  // A larger picture drawn smaller stays sharp; a smaller one drawn larger blurs, but shows.
  for (std::size_t i = at + 1; i < scales.size(); ++i)
    if (pageHasImageScale(scales[i])) return scales[i];
  // Counts down so that the largest smaller scale is tried first: for "@4x", at is 2, so "@2x"
  // comes before "". Testing i before the decrement keeps the unsigned index from wrapping below
  // 0.
  for (std::size_t i = at; i-- > 0;)
    if (pageHasImageScale(scales[i])) return scales[i];
  return wanted;
}

}  // namespace lm
