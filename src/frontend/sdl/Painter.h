#pragma once
// Textured, tinted, rotated quads and the shapes built from them, in screen pixels
// (y down). Rotations are counter-clockwise as seen on the screen, like the world's
// and the canvas' z rotations.
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "frontend/draw/QuadShapes.h"
#include "frontend/sdl/Sprite.h"

namespace frontend {

using draw::ScreenRect;
using draw::UVRect;

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : _renderer(renderer) {}

  // A sprite centred at `centre`, `size` pixels, turned by `degrees`; a negative
  // size mirrors it.
  void DrawSprite(const Sprite& sprite, engine::Vec2 centre, engine::Vec2 size, float degrees, engine::Color color);
  // Sliced sprites keep their corners `borderPixels` large.
  void DrawSliced(const Sprite& sprite, const ScreenRect& rect, float borderPixels, engine::Color color);
  // Part of the rectangle, uncovered from one side; the sprite is squeezed, not cut.
  void DrawFilledLinear(const Sprite& sprite, const ScreenRect& rect, float amount, bool vertical, bool fromFarSide,
                        float borderPixels, engine::Color color);
  // A clockwise sweep from the top covering `amount` of a full turn.
  void DrawFilledRadial(const Sprite& sprite, const ScreenRect& rect, float amount, engine::Color color);
  // An axis-aligned part of a texture, for text.
  void DrawTexture(SDL_Texture* texture, const ScreenRect& rect, engine::Color color);
  // A polyline `width` pixels wide; opaque lines get round joints from `disc`.
  void DrawPolyline(const Sprite& white, const Sprite& disc, const std::vector<engine::Vec2>& points, float width,
                    engine::Color color);
  void FillRect(const Sprite& white, const ScreenRect& rect, engine::Color color);
  // Limits drawing to the rectangle (inside the current viewport); none: no limit.
  void SetClip(const std::optional<ScreenRect>& rect);

 private:
  void Quad(SDL_Texture* texture, const engine::Vec2 corners[4], const UVRect& uv, engine::Color color);
  void Quad(SDL_Texture* texture, const draw::ShapeQuad& quad, engine::Color color) {
    Quad(texture, quad.corners, quad.uv, color);
  }
  void DrawArrow(const Sprite& sprite, engine::Vec2 centre, engine::Vec2 size, float degrees, engine::Color color);
  SDL_Renderer* _renderer;
  draw::PolylineShape _polyline;  // reused between lines
};

SDL_Color ToSdlColor(engine::Color color);

}  // namespace frontend
