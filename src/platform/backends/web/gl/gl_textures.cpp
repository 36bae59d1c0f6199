// Texture cache: variant lookup in the page's data (the scale the page has while another is on its
// way), PNG decoding, one log line per bad file.
#include "platform/backends/web/gl/gl_textures.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/engine/scene/image_variants.h"
#include "platform/backends/web/gl/page_images.h"
#include "platform/backends/web/gl/stb_image_decode.h"

namespace lm {

namespace {
// The least density at which a scale's files are picked (imageSuffixFor's thresholds).
double pixelsPerUnitOf(const std::string& suffix) { return suffix == "@4x" ? 4 : suffix == "@2x" ? 2 : 1; }
}  // namespace

GlTextures::~GlTextures() {
  for (auto& [file, e] : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
}

bool GlTextures::exists(const std::string& relPath) const {
  struct stat st {};
  return ::stat((root_ + "/" + relPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const GlTextures::Entry& GlTextures::image(const std::string& path, double pixelsPerUnit) {
  // A pack of images that arrived since may hold a better file for what was resolved before.
  if (int revision = pageImagesRevision(); revision != imagesRevision_) {
    imagesRevision_ = revision;
    resolved_.clear();
    drawnScale_.clear();
  }
  std::string wanted = imageSuffixFor(pixelsPerUnit);
  auto scale = drawnScale_.find(wanted);
  if (scale == drawnScale_.end()) scale = drawnScale_.emplace(wanted, pageImageScaleFor(wanted)).first;
  auto key = std::make_pair(scale->second, path);
  auto it = resolved_.find(key);
  if (it == resolved_.end())
    it = resolved_.emplace(key, resolveImageVariant(path, pixelsPerUnitOf(scale->second), [this](const std::string& p) {
                             return exists(p);
                           })).first;
  if (it->second.empty()) {
    static const Entry none;
    if (reported_.insert(path).second) std::fprintf(stderr, "lexi-maestro: image not found: %s\n", path.c_str());
    return none;
  }
  return load(it->second, path);
}

const GlTextures::Entry& GlTextures::file(const std::string& path) { return load(path, path); }

GLuint GlTextures::upload(const unsigned char* rgba, int width, int height) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Sizes are not powers of two: no mipmaps, edges clamped, filtered like the desktop's.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

const GlTextures::Entry& GlTextures::load(const std::string& relPath, const std::string& logName) {
  auto it = entries_.find(relPath);
  if (it != entries_.end()) return it->second;
  Entry e;
  std::string error;
  if (DecodedImage img = decodeImageFile(root_ + "/" + relPath, &error); img.ok()) {
    e.width = img.width;
    e.height = img.height;
    e.opaque = img.opaque;
    e.texture = upload(img.pixels.data(), img.width, img.height);
  }
  if (!e.texture && reported_.insert(logName).second)
    std::fprintf(stderr, "lexi-maestro: cannot load image %s: %s\n", relPath.c_str(), error.c_str());
  return entries_.emplace(relPath, e).first->second;
}

}  // namespace lm
