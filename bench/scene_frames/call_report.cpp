// Call report: median time per call, and what the call was.
#include "bench/scene_frames/call_report.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lm::bench {

namespace {

// Turns a logged frame into a ranked text table of its costliest draw calls. reportCalls has the
// floor replay the frame several times with a flush after each call, takes the median time of each
// call and sorts the drawing calls by it. describe then walks the same calls in order, following
// blend changes as they come, and writes one line per drawing call. Timings and descriptions meet
// through the call's index in the frame, so both must keep the frame's order and length.
const char* blendName(SDL_BlendMode m) {
  switch (m) {
    case SDL_BLENDMODE_NONE: return "opaque";
    case SDL_BLENDMODE_BLEND: return "blend";
    case SDL_BLENDMODE_ADD: return "add";
    case SDL_BLENDMODE_MOD: return "mod";
    default: return "other";
  }
}

const char* opName(Op op) {
  switch (op) {
    case Op::Clear: return "clear";
    case Op::FillRectF: case Op::FillRect: return "fill";
    case Op::CopyF: case Op::Copy: return "copy";
    case Op::Geometry: return "geometry";
    default: return "state";
  }
}

bool drawsPixels(Op op) {
  return op == Op::Clear || op == Op::FillRectF || op == Op::FillRect || op == Op::CopyF || op == Op::Copy ||
         op == Op::Geometry;
}

// What the call draws, with the blending in force for it (tracked through the frame's calls).
std::vector<std::string> describe(const DrawLog& log, const LoggedFrame& f) {
  // One entry per logged call, not per drawn one: state calls keep an empty string, so that
  // reportCalls can look up a line by call index.
  std::vector<std::string> out(f.calls.size());
  SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
  std::vector<SDL_BlendMode> texBlend;
  std::vector<int> texAlpha;
  for (const LoggedTexture& t : log.textures) {
    texBlend.push_back(t.blend);
    texAlpha.push_back(t.a);
  }
  for (std::size_t i = 0; i < f.calls.size(); ++i) {
    const DrawCall& c = f.calls[i];
    // State calls are applied before the filter below skips them, so that a later draw in the loop
    // sees the mode they set.
    if (c.op == Op::DrawBlend) drawBlend = c.blend;
    if (c.op == Op::TexBlend && c.texture >= 0) texBlend[c.texture] = c.blend;
    if (c.op == Op::TexAlphaMod && c.texture >= 0) texAlpha[c.texture] = c.colour.a;
    if (!drawsPixels(c.op)) continue;
    char buf[200];
    std::string tex = "none";
    // Fills and untextured geometry blend with the renderer's draw mode. A textured call uses its
    // texture's own mode instead, set below.
    SDL_BlendMode mode = drawBlend;
    if (c.texture >= 0) {
      const LoggedTexture& t = log.textures[c.texture];
      tex = t.pixels ? std::to_string(t.pixels->w) + "x" + std::to_string(t.pixels->h) : "?";
      mode = texBlend[c.texture];
    }
    double w = 0, h = 0;
    if (c.op == Op::FillRectF || c.op == Op::CopyF) w = c.frect.w, h = c.frect.h;
    if (c.op == Op::FillRect || c.op == Op::Copy) w = c.rect.w, h = c.rect.h;
    if (c.op == Op::Geometry && c.vertexCount) {
      // Starting from inverted extremes lets the first vertex set both ends. Corners (10,20),
      // (110,20) and (10,70) give a box of 100x50; with no vertices the size stays 0x0.
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (std::size_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; ++v) {
        x0 = std::min(x0, f.vertices[v].position.x), x1 = std::max(x1, f.vertices[v].position.x);
        y0 = std::min(y0, f.vertices[v].position.y), y1 = std::max(y1, f.vertices[v].position.y);
      }
      w = x1 - x0, h = y1 - y0;
    }
    if (c.op == Op::Clear)
      std::snprintf(buf, sizeof buf, "clear");
    else
      std::snprintf(buf, sizeof buf, "%-8s %-6s texture %-9s %s%4.0fx%-4.0f%s", opName(c.op), blendName(mode), tex.c_str(),
                    c.op == Op::Geometry ? "bbox " : "dst  ", w, h,
                    c.op == Op::Geometry ? (" " + std::to_string(c.indexCount / 3) + " tris").c_str() : "");
    out[i] = buf;
  }
  return out;
}

}  // namespace

void reportCalls(std::FILE* out, FloorTarget& floor, const DrawLog& log, const LoggedFrame& frame, int top,
                 int passes) {
  std::vector<std::vector<double>> times(frame.calls.size());
  for (int p = 0; p < passes; ++p)
    floor.replayTimed(frame, [&](std::size_t i, double ms) { times[i].push_back(ms); });
  std::vector<std::pair<double, std::size_t>> medians;
  double total = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    std::sort(times[i].begin(), times[i].end());
    // The upper middle of the sorted times: with 40 passes this is index 20. It needs at least one
    // pass, since an empty list has no middle.
    double m = times[i][times[i].size() / 2];
    total += m;
    // State calls count in the total but are not ranked, so the printed shares are of the whole
    // frame and need not add up to 100%.
    if (drawsPixels(frame.calls[i].op)) medians.push_back({m, i});
  }
  // Sorting through reverse iterators puts the largest median first; equal medians list the higher
  // call index first.
  std::sort(medians.rbegin(), medians.rend());
  std::vector<std::string> what = describe(log, frame);
  std::fprintf(out, "    costliest calls of the busiest frame, each flushed alone (sum %.3f ms):\n", total);
  for (int k = 0; k < top && k < static_cast<int>(medians.size()); ++k)
    std::fprintf(out, "    %7.3f ms %5.1f%%  #%-4zu %s\n", medians[k].first, total > 0 ? 100 * medians[k].first / total : 0,
                 medians[k].second, what[medians[k].second].c_str());
}

}  // namespace lm::bench
