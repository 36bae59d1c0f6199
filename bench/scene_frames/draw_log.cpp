// The link-time wrappers of the SDL draw calls (-Wl,--wrap=NAME routes this program's calls to
// __wrap_NAME, which reaches SDL through __real_NAME) and the log they write while capturing.
#include "bench/scene_frames/draw_log.h"

#include <SDL_image.h>

#include <map>

namespace lm::bench {

namespace {
// Records SDL drawing as it happens, while passing the calls on to SDL. startCapture points the
// shared state at a log, beginLoggedFrame opens a frame in it, and from then on the wrappers
// append their calls to that frame until stopCapture. Textures and image file names are recorded
// as soon as capture starts, even with no frame open, because a scene loads them before its
// measured stretch. Wrappers log first and call SDL second, except for texture creation, which
// needs SDL's result. The state is plain globals without locking.
DrawLog* g_log = nullptr;
bool g_frameOpen = false;
std::map<SDL_Texture*, int> g_textureIds;  // the texture now at an address, as the log knows it

// Null unless a capture is on and a frame has been opened. The pointer goes into the frames
// vector, so it must not be kept across beginLoggedFrame, which can move the frames.
LoggedFrame* frame() { return g_log && g_frameOpen ? &g_log->frames.back() : nullptr; }

// Gives -1 for a null texture and for one not created from a surface during this capture. Callers
// test g_log first, since a found id is looked up in the log.
int textureId(SDL_Texture* t) {
  if (!t) return -1;
  auto it = g_textureIds.find(t);
  if (it == g_textureIds.end()) return -1;
  LoggedTexture& lt = g_log->textures[it->second];
  // Done once per texture. The wrappers call this before they reach SDL, so a texture first seen
  // in a setter is recorded with its old value, and the setter's new value follows as a logged
  // call.
  if (!lt.stateKnown) {
    // The state the texture had when the logged stretch first drew it, so that the replay starts
    // from the same state.
    SDL_GetTextureBlendMode(t, &lt.blend);
    SDL_GetTextureScaleMode(t, &lt.scale);
    SDL_GetTextureColorMod(t, &lt.r, &lt.g, &lt.b);
    SDL_GetTextureAlphaMod(t, &lt.a);
    lt.stateKnown = true;
  }
  return it->second;
}

// Drops the call when no frame is open, so wrappers may call it with just a log set.
void add(const DrawCall& c) {
  if (LoggedFrame* f = frame()) f->calls.push_back(c);
}
}  // namespace

int LoggedFrame::drawCount() const {
  int n = 0;
  for (const DrawCall& c : calls)
    if (c.op == Op::FillRectF || c.op == Op::FillRect || c.op == Op::CopyF || c.op == Op::Copy ||
        c.op == Op::Geometry || c.op == Op::Clear)
      ++n;
  return n;
}

DrawLog::~DrawLog() {
  // The log owns the surfaces. LoggedTexture copies share the pointer and free nothing themselves;
  // a null left by a failed copy is accepted by SDL_FreeSurface.
  for (LoggedTexture& t : textures) SDL_FreeSurface(t.pixels);
}

void startCapture(DrawLog& log) {
  // Only the address is kept, so the log must outlive the capture. The ids are cleared because
  // they index the textures of the previous log.
  g_log = &log;
  g_frameOpen = false;
  g_textureIds.clear();
}

void stopCapture() {
  g_log = nullptr;
  g_frameOpen = false;
  g_textureIds.clear();
}

void beginLoggedFrame() {
  if (!g_log) return;
  g_log->frames.emplace_back();
  g_frameOpen = true;
}

bool capturing() { return g_log != nullptr; }

}  // namespace lm::bench

using namespace lm::bench;

extern "C" {
// A further wrapped function needs its declaration here, its __wrap_ definition below and its own
// linker option. C linkage keeps the names exactly as the linker spells them.
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);
int __real_SDL_RenderFlush(SDL_Renderer*);
SDL_Texture* __real_SDL_CreateTextureFromSurface(SDL_Renderer*, SDL_Surface*);
SDL_Surface* __real_IMG_Load(const char*);

int __wrap_SDL_RenderClear(SDL_Renderer* r) {
  if (g_log) add({Op::Clear});
  return __real_SDL_RenderClear(r);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
  if (g_log) {
    // A null rectangle turns clipping off, which becomes an operation of its own because DrawCall
    // holds the rectangle by value and cannot express null.
    DrawCall c{rect ? Op::ClipRect : Op::ClipNone};
    if (rect) c.rect = *rect;
    add(c);
  }
  return __real_SDL_RenderSetClipRect(r, rect);
}

int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
  if (g_log) {
    DrawCall c{Op::DrawBlend};
    c.blend = mode;
    add(c);
  }
  return __real_SDL_SetRenderDrawBlendMode(r, mode);
}

int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
  if (g_log) {
    DrawCall c{Op::DrawColor};
    c.colour = {red, green, blue, alpha};
    add(c);
  }
  return __real_SDL_SetRenderDrawColor(r, red, green, blue, alpha);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  if (g_log && rect) {
    DrawCall c{Op::FillRectF};
    c.frect = *rect;
    add(c);
  }
  return __real_SDL_RenderFillRectF(r, rect);
}

int __wrap_SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  if (g_log && rect) {
    DrawCall c{Op::FillRect};
    c.rect = *rect;
    add(c);
  }
  return __real_SDL_RenderFillRect(r, rect);
}

int __wrap_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  if (g_log && dst) {
    DrawCall c{Op::CopyF, textureId(t)};
    // hasSrc tells a missing source, meaning the whole texture, from a real rectangle; the replay
    // passes null again when it is false.
    if (src) c.src = *src, c.hasSrc = true;
    c.frect = *dst;
    add(c);
  }
  return __real_SDL_RenderCopyF(r, t, src, dst);
}

int __wrap_SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  if (g_log && dst) {
    DrawCall c{Op::Copy, textureId(t)};
    if (src) c.src = *src, c.hasSrc = true;
    c.rect = *dst;
    add(c);
  }
  return __real_SDL_RenderCopy(r, t, src, dst);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  if (LoggedFrame* f = g_log ? frame() : nullptr) {
    DrawCall c{Op::Geometry, textureId(t)};
    // A frame's geometry calls share one vertex and one index array, and each call notes where its
    // part starts. After a first quad of 4 vertices and 6 indices, the second gets firstVertex 4
    // and firstIndex 6. Its indices stay 0 to 3, because the replay passes a pointer already moved
    // to its first vertex. The starts must be read before the inserts.
    c.firstVertex = f->vertices.size();
    c.vertexCount = static_cast<std::size_t>(nv);
    c.firstIndex = f->indices.size();
    c.indexCount = idx ? static_cast<std::size_t>(ni) : 0;
    f->vertices.insert(f->vertices.end(), v, v + nv);
    if (idx) f->indices.insert(f->indices.end(), idx, idx + ni);
    f->calls.push_back(c);
  }
  return __real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
}

int __wrap_SDL_SetTextureColorMod(SDL_Texture* t, Uint8 red, Uint8 green, Uint8 blue) {
  // The frame is tested before textureId runs, which would otherwise record a texture's state at a
  // setter that is not itself logged.
  if (g_log && frame()) {
    DrawCall c{Op::TexColorMod, textureId(t)};
    c.colour = {red, green, blue, 255};
    add(c);
  }
  return __real_SDL_SetTextureColorMod(t, red, green, blue);
}

int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 alpha) {
  if (g_log && frame()) {
    DrawCall c{Op::TexAlphaMod, textureId(t)};
    c.colour = {255, 255, 255, alpha};
    add(c);
  }
  return __real_SDL_SetTextureAlphaMod(t, alpha);
}

int __wrap_SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
  if (g_log && frame()) {
    DrawCall c{Op::TexBlend, textureId(t)};
    c.blend = mode;
    add(c);
  }
  return __real_SDL_SetTextureBlendMode(t, mode);
}

int __wrap_SDL_RenderFlush(SDL_Renderer* r) {
  if (g_log) add({Op::Flush});
  return __real_SDL_RenderFlush(r);
}

SDL_Texture* __wrap_SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = __real_SDL_CreateTextureFromSurface(r, s);
  if (g_log && t && s) {
    LoggedTexture lt;
    // Copied because the caller remains free to change or release its surface after this call.
    lt.pixels = SDL_DuplicateSurface(s);
    // The id is the index the push below will fill, so it is taken first. Assigning also replaces
    // the entry of an earlier texture whose address SDL has reused.
    g_textureIds[t] = static_cast<int>(g_log->textures.size());
    g_log->textures.push_back(lt);
  }
  return t;
}

SDL_Surface* __wrap_IMG_Load(const char* file) {
  if (g_log && file) {
    std::string f = file;
    bool seen = false;
    // A linear search keeps the files in the order of first request, which a set would lose. The
    // name is noted before loading, so a file that fails to load is listed too.
    for (const std::string& s : g_log->imageFiles) seen = seen || s == f;
    if (!seen) g_log->imageFiles.push_back(f);
  }
  return __real_IMG_Load(file);
}
}
