#pragma once
// Tinted, textured triangles in screen pixels (y down), batched into one draw call
// per run of the same texture: the only WebGL the frontend issues.
#include <vector>

#include "engine/Math.h"
#include "frontend/web/GlTexture.h"

namespace webfront {

struct Vertex {
  float x, y, u, v, r, g, b, a;
};

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Starts drawing into the buffer's rectangle (GL's origin: bottom-left), whose
  // top-left becomes screen pixel (0, 0).
  void Begin(int x, int y, int width, int height);
  // Corners clockwise on the screen from the top-left; uv likewise.
  void Quad(GLuint texture, const engine::Vec2 corners[4], const engine::Vec2 uv[4], engine::Color color);
  void Triangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c);
  void Flush();
  int DrawCalls() const { return _drawCalls; }

 private:
  void Use(GLuint texture);
  GLuint _program = 0;
  GLuint _buffer = 0;
  GLint _screenUniform = -1;
  GLuint _texture = 0;
  std::vector<Vertex> _vertices;
  int _drawCalls = 0;
};

}  // namespace webfront
