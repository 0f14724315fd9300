/*
 * Gathers vertices in memory and sends them to WebGL in runs that share a texture and a clip.
 * Begin sets the program, blending and vertex layout that later draws depend on, so it comes
 * before any drawing in a frame. Quad and Triangle append, and a change of texture or clip, or a
 * full buffer, sends what is waiting. The last run stays in memory until someone calls Flush.
 */
#include "frontend/web/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/Log.h"

namespace webfront {

namespace {

// Turns pixels into clip space and flips y: on a screen 800 wide, x 200 becomes -0.5, and y 0
// becomes 1, the top. GLSL ES wants #version first, so the string opens with it directly.
const char* VERTEX_SHADER = R"(#version 300 es
uniform vec2 screen;
in vec2 position;
in vec2 uv;
in vec4 tint;
out vec2 vUv;
out vec4 vTint;
void main() {
  vUv = uv;
  vTint = tint;
  gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
})";

const char* FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
uniform sampler2D art;
in vec2 vUv;
in vec4 vTint;
out vec4 colour;
void main() { colour = texture(art, vUv) * vTint; })";

GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    engine::Log::Error("QuadBatch", std::string("Shader: ") + log);
  }
  return shader;
}

// Six vertices a quad, so 4096 quads. Use tests this before anything is appended, so a quad is
// never split between two draws.
constexpr size_t FLUSH_AT = 6 * 4096;

}  // namespace

QuadBatch::QuadBatch() {
  _program = glCreateProgram();
  GLuint vs = Compile(GL_VERTEX_SHADER, VERTEX_SHADER), fs = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  // Locations take effect at linking, so they are bound before it. Begin refers to the attributes
  // by these same numbers.
  glBindAttribLocation(_program, 0, "position");
  glBindAttribLocation(_program, 1, "uv");
  glBindAttribLocation(_program, 2, "tint");
  glLinkProgram(_program);
  // GL keeps an attached shader alive until its program is deleted, so the handles can go now.
  glDeleteShader(vs);
  glDeleteShader(fs);
  _screenUniform = glGetUniformLocation(_program, "screen");
  glGenBuffers(1, &_buffer);
  _vertices.reserve(FLUSH_AT);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &_buffer);
  glDeleteProgram(_program);
}

void QuadBatch::Begin(int x, int y, int width, int height) {
  _drawCalls = 0;
  _texture = 0;
  _x = x;
  _y = y;
  _width = width;
  _height = height;
  // Mirrors the glScissor call below. SetClip compares against this record, so the two have to
  // change together.
  _scissor = {x, y, width, height};
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  glViewport(x, y, width, height);
  glUseProgram(_program);
  glUniform2f(_screenUniform, static_cast<float>(width), static_cast<float>(height));
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that coverage adds up: 0.5 drawn over 0.5 leaves 0.75,
  // where GL_SRC_ALPHA would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The attribute pointers below are offsets into whichever buffer is bound when they are set, so
  // the binding comes first.
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glActiveTexture(GL_TEXTURE0);
}

void QuadBatch::Use(GLuint texture) {
  if (texture != _texture || _vertices.size() >= FLUSH_AT) {
    // Flush binds _texture for the waiting vertices, so it has to run before the new id replaces
    // the old.
    Flush();
    _texture = texture;
  }
}

void QuadBatch::Quad(GLuint texture, const engine::Vec2 corners[4], const engine::Vec2 uv[4], engine::Color color) {
  if (color.a <= 0 || !texture) return;
  Use(texture);
  auto vertex = [&](int i) {
    return Vertex{corners[i].x, corners[i].y, uv[i].x, uv[i].y, color.r, color.g, color.b, color.a};
  };
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) _vertices.push_back(vertex(i));
}

void QuadBatch::Triangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  if (!texture) return;
  Use(texture);
  _vertices.insert(_vertices.end(), {a, b, c});
}

void QuadBatch::Flush() {
  if (_vertices.empty()) return;
  glBindTexture(GL_TEXTURE_2D, _texture);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  ++_drawCalls;
  _vertices.clear();
}

void QuadBatch::SetClip(const std::optional<draw::ScreenRect>& rect) {
  ScissorBox box{_x, _y, _width, _height};
  if (rect) {
    int left = std::clamp(static_cast<int>(std::floor(rect->x)), 0, _width);
    int top = std::clamp(static_cast<int>(std::floor(rect->y)), 0, _height);
    // The lower bound of left keeps the width from going negative. In a rectangle 800 high at _y
    // 0, top 100 and bottom 300 give a GL y of 500.
    int right = std::clamp(left + static_cast<int>(std::ceil(rect->width)), left, _width);
    int bottom = std::clamp(top + static_cast<int>(std::ceil(rect->height)), top, _height);
    // GL counts rows from the bottom of the drawing buffer.
    box = {_x + left, _y + _height - bottom, right - left, bottom - top};
  }
  if (box == _scissor) return;  // most elements share one: keep the batch going
  // What is waiting was added under the old clip and must be drawn before the scissor moves.
  Flush();
  _scissor = box;
  glScissor(box.x, box.y, box.width, box.height);
}

}  // namespace webfront
