// A log of the SDL draw calls one frame of the game makes, taken by wrapping those SDL functions at
// link time (this program only), and the textures they name, kept as copies of their pixels.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lm::bench {

enum class Op : std::uint8_t {
  Clear, ClipRect, ClipNone, DrawBlend, DrawColor, FillRectF, FillRect, CopyF, Copy, Geometry,
  TexColorMod, TexAlphaMod, TexBlend, Flush
};

struct DrawCall {
  Op op;
  int texture = -1;  // index into DrawLog::textures, -1 for none
  SDL_Color colour{};
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  bool hasSrc = false;
  SDL_Rect rect{}, src{};
  SDL_FRect frect{};
  std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

// A texture as the game made it: its pixels and its state when a logged frame first used it.
struct LoggedTexture {
  SDL_Surface* pixels = nullptr;  // owned
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  bool stateKnown = false;
};

struct LoggedFrame {
  std::vector<DrawCall> calls;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  int drawCount() const;  // calls that put pixels down
};

class DrawLog {
 public:
  ~DrawLog();
  std::vector<LoggedFrame> frames;
  std::vector<LoggedTexture> textures;
  std::vector<std::string> imageFiles;  // every file IMG_Load was asked for, in order, once each
};

// While capturing, every wrapped call goes into the current frame of the log, and every texture
// made from a surface keeps a copy of that surface. Off by default; a wrapped call then costs one
// test of a flag before it goes on to SDL.
void startCapture(DrawLog& log);
void stopCapture();
void beginLoggedFrame();  // calls from here on go into a new frame of the log
bool capturing();

}  // namespace lm::bench
