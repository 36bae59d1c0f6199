// Renderer choice: cheap checks first, a hidden GL probe window only when a GPU may be there.
#include "platform/backends/sdl/window/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace lm {

namespace {

bool envSet(const char* name, const char* value = nullptr) {
  const char* v = std::getenv(name);
  if (!v || !*v) return false;
  if (!value) return std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0;
  return std::strcmp(v, value) == 0;
}

// A GPU shows up as a DRM device node (Mesa's drivers) or as NVIDIA's own device.
bool anyGpuDevice() {
  std::error_code ec;
  for (const char* dir : {"/dev/dri"}) {
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}

// GL_RENDERER of a context on a window that is never shown; empty when GL cannot be had.
std::string probeGlRenderer() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return {};
  std::string name;
  if (SDL_GLContext ctx = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    if (getString)
      if (const unsigned char* s = getString(kGlRenderer)) name = reinterpret_cast<const char*>(s);
    SDL_GL_DeleteContext(ctx);
  }
  SDL_DestroyWindow(probe);
  return name;
}

}  // namespace

bool isSoftwareGl(const std::string& glRenderer) {
  std::string s = glRenderer;
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"})
    if (s.find(soft) != std::string::npos) return true;
  return false;
}

bool preferSoftwareRenderer() {
  if (envSet("SDL_RENDER_DRIVER", "software") || envSet("LIBGL_ALWAYS_SOFTWARE")) return true;
  const char* video = SDL_GetCurrentVideoDriver();
  if (!video || !std::strcmp(video, "dummy") || !std::strcmp(video, "offscreen")) return true;
  // Another render driver asked for by name is taken as asked.
  if (const char* asked = std::getenv("SDL_RENDER_DRIVER"); asked && *asked) return false;
  if (!anyGpuDevice()) return true;
  std::string gl = probeGlRenderer();
  return gl.empty() || isSoftwareGl(gl);
}

}  // namespace lm
