#pragma once
// A sprite painted by code: shapes are filled one over another on a 4x larger grid
// of samples, and the result is averaged down to the sprite's pixels, so every edge
// is anti-aliased. Coordinates as in ArtShapes.h (height -1..1, y up).
//
// The fills are kept and played pixel by pixel when the pixels are asked for: each
// sample meets the same fills in the same order as on a whole grid of samples, so the
// pixels are the same, without a grid 256 bytes a pixel large to fault in and clear.
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "frontend/sdl/ArtShapes.h"

namespace frontend {

class ArtCanvas {
 public:
  static constexpr int SUPERSAMPLING = 4;

  ArtCanvas(int width, int height);

  int Width() const { return _width; }
  int Height() const { return _height; }
  float Aspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }

  // Paints `color` where the shape is, over what is there.
  void Fill(const art::Shape& shape, engine::Color color);
  // Paints a colour that fades from `inner` at `centre` to `outer` at `radius`.
  void RadialGradient(engine::Vec2 centre, float radius, engine::Color inner, engine::Color outer);
  // The sprite's pixels, RGBA8, rows from the top, colours not premultiplied. With
  // `stop`, looked at before each row: none at all once it is set.
  std::vector<uint8_t> Pixels(const std::atomic<bool>* stop = nullptr) const;

 private:
  static constexpr int SAMPLES = SUPERSAMPLING * SUPERSAMPLING;
  struct Sample {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
  };
  using PixelSamples = Sample[SAMPLES];  // one pixel's samples, rows from the top
  // A fill of `shape` in `color`, or a radial gradient from `color` to `outer`.
  struct Layer {
    bool gradient;
    art::Shape shape;
    engine::Color color;
    engine::Vec2 centre;
    float radius;
    engine::Color outer;
  };

  engine::Vec2 SamplePoint(int sx, int sy) const;
  static void Blend(Sample& s, engine::Color c, float coverage);
  void FillPixel(const art::Shape& shape, engine::Color color, int px, int py, PixelSamples& samples) const;
  void GradientPixel(const Layer& layer, int px, int py, PixelSamples& samples) const;

  int _width, _height;
  float _sampleSize;  // in shape units
  std::vector<Layer> _layers;
};

}  // namespace frontend
