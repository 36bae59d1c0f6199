// Image files decoded with stb_image into WebGL textures, on first draw, with the same @2x/@4x
// choice as every other backend among the scales the page has fetched.
#pragma once
#include <GLES2/gl2.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace lm {

class GlTextures {
 public:
  explicit GlTextures(std::string dataRoot) : root_(std::move(dataRoot)) {}
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  struct Entry {
    GLuint texture = 0;  // 0: missing or undecodable, draws nothing
    int width = 0, height = 0;
    bool opaque = false;  // every pixel fully opaque: drawn without blending when untinted
  };
  // The image as the game names it, at the variant for pixelsPerUnit; while the page is still
  // fetching that scale, at the nearest one it has. A file that cannot be had is logged once.
  const Entry& image(const std::string& path, double pixelsPerUnit);
  // A file used exactly as named (font atlases).
  const Entry& file(const std::string& path);
  // An RGBA picture made in memory (alert text), owned by the caller.
  static GLuint upload(const unsigned char* rgba, int width, int height);

 private:
  const Entry& load(const std::string& relPath, const std::string& logName);
  bool exists(const std::string& relPath) const;
  std::string root_;
  std::map<std::pair<std::string, std::string>, std::string> resolved_;  // (suffix, path) -> file
  std::map<std::string, std::string> drawnScale_;  // the scale wanted -> the scale the page has for it
  int imagesRevision_ = 0;
  std::map<std::string, Entry> entries_;                                  // by file
  std::set<std::string> reported_;
};

}  // namespace lm
