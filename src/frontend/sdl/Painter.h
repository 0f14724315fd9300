#pragma once
// Textured, tinted, rotated quads and the shapes built from them, in screen pixels
// (y down). Rotations are counter-clockwise as seen on the screen, like the world's
// and the canvas' z rotations.
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "frontend/sdl/Sprite.h"

namespace frontend {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  // top-left corner, y down
  engine::Vec2 Centre() const { return {x + width / 2, y + height / 2}; }
};

struct UVRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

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
  void DrawArrow(const Sprite& sprite, engine::Vec2 centre, engine::Vec2 size, float degrees, engine::Color color);
  SDL_Renderer* _renderer;
};

SDL_Color ToSdlColor(engine::Color color);

}  // namespace frontend
