#pragma once
// Sprites, sliced panels, fills, polylines and text textures as quads, in screen
// pixels (y down); rotations counter-clockwise on the screen as in the window build.
#include <vector>

#include "frontend/web/QuadBatch.h"
#include "frontend/web/WebSprite.h"

namespace webfront {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  // top-left corner, y down
  engine::Vec2 Centre() const { return {x + width / 2, y + height / 2}; }
};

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

 private:
  void Quad(GLuint texture, const engine::Vec2 corners[4], float u0, float v0, float u1, float v1,
            engine::Color color);
  void DrawArrow(const WebSprite& sprite, engine::Vec2 centre, engine::Vec2 size, float degrees, engine::Color color);
  QuadBatch& _batch;
};

}  // namespace webfront
