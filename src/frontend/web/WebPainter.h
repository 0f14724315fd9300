#pragma once
// Sprites, sliced panels, fills, polylines and text textures as quads of the batch, in
// screen pixels (y down), with the geometry the window build uses (draw::QuadShapes).
#include <optional>
#include <vector>

#include "frontend/draw/QuadShapes.h"
#include "frontend/web/QuadBatch.h"
#include "frontend/web/WebSprite.h"

namespace webfront {

using draw::ScreenRect;

class WebPainter {
 public:
  explicit WebPainter(QuadBatch& batch) : _batch(batch) {}

  void DrawSprite(const WebSprite& sprite, engine::Vec2 centre, engine::Vec2 size, float degrees, engine::Color color);
  void DrawSliced(const WebSprite& sprite, const ScreenRect& rect, float borderPixels, engine::Color color);
  void DrawFilledLinear(const WebSprite& sprite, const ScreenRect& rect, float amount, bool vertical, bool fromFarSide,
                        float borderPixels, engine::Color color);
  void DrawFilledRadial(const WebSprite& sprite, const ScreenRect& rect, float amount, engine::Color color);
  void DrawTexture(GLuint texture, const ScreenRect& rect, engine::Color color);
  void DrawPolyline(const WebSprite& white, const WebSprite& disc, const std::vector<engine::Vec2>& points, float width,
                    engine::Color color);
  // Limits drawing to the rectangle (screen pixels); none: no limit.
  void SetClip(const std::optional<ScreenRect>& rect) { _batch.SetClip(rect); }

 private:
  void Quad(GLuint texture, const draw::ShapeQuad& quad, engine::Color color) {
    const engine::Vec2 uv[4] = {{quad.uv.u0, quad.uv.v0}, {quad.uv.u1, quad.uv.v0}, {quad.uv.u1, quad.uv.v1},
                                {quad.uv.u0, quad.uv.v1}};
    _batch.Quad(texture, quad.corners, uv, color);
  }
  void Outlined(const WebSprite& sprite, const draw::ShapeQuad& quad, engine::Color color);
  QuadBatch& _batch;
  draw::PolylineShape _polyline;  // reused between lines
};

}  // namespace webfront
