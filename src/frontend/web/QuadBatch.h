#pragma once
// Tinted, textured triangles in screen pixels (y down), batched into one draw call
// per run of the same texture: the only WebGL the frontend issues.
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "frontend/draw/ScreenRect.h"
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
  // Limits what follows to the rectangle (screen pixels, within the one of Begin); none:
  // the whole rectangle of Begin.
  void SetClip(const std::optional<draw::ScreenRect>& rect);
  int DrawCalls() const { return _drawCalls; }

 private:
  void Use(GLuint texture);
  GLuint _program = 0;
  GLuint _buffer = 0;
  GLint _screenUniform = -1;
  GLuint _texture = 0;
  int _x = 0, _y = 0, _width = 0, _height = 0;  // the rectangle of Begin
  struct ScissorBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScissorBox&) const = default;
  };
  ScissorBox _scissor;
  std::vector<Vertex> _vertices;
  int _drawCalls = 0;
};

}  // namespace webfront
