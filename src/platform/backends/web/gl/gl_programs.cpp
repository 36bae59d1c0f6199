// Shader sources, compiling and linking, with the attributes bound to 0, 1 and 2.
#include "platform/backends/web/gl/gl_programs.h"

#include <cstdio>

namespace lm {

namespace {

const char* const kVertex = R"(
attribute vec2 pos;
attribute vec2 uv;
attribute vec4 colour;
uniform vec2 screen;
varying vec2 vUv;
varying vec4 vColour;
void main() {
  vUv = uv;
  vColour = colour;
  gl_Position = vec4(pos.x / screen.x * 2.0 - 1.0, 1.0 - pos.y / screen.y * 2.0, 0.0, 1.0);
})";

const char* const kFragment = R"(
precision mediump float;
uniform sampler2D tex;
varying vec2 vUv;
varying vec4 vColour;
void main() { gl_FragColor = texture2D(tex, vUv) * vColour; })";

// Plain colours (rectangles, the alert's panel and dimming): no texture to sample. Software WebGL
// spends most of a blended fill on the texture fetch, so a blended rectangle over the whole screen
// (the backdrop of a solved puzzle) costs a fraction of what it would through the white texel.
const char* const kPlainFragment = R"(
precision mediump float;
varying vec2 vUv;
varying vec4 vColour;
void main() { gl_FragColor = vColour; })";

GLuint compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "lexi-maestro: shader: %s\n", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint link(GLuint vs, const char* fragment) {
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
  if (!fs) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glBindAttribLocation(p, 0, "pos");
  glBindAttribLocation(p, 1, "uv");
  glBindAttribLocation(p, 2, "colour");
  glLinkProgram(p);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &linked);
  if (!linked) {
    std::fprintf(stderr, "lexi-maestro: the drawing program does not link\n");
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

GlPrograms makeGlPrograms() {
  GlPrograms p;
  GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
  if (!vs) return p;
  p.textured = link(vs, kFragment);
  p.plain = p.textured ? link(vs, kPlainFragment) : 0;
  glDeleteShader(vs);
  return p;
}

}  // namespace lm
