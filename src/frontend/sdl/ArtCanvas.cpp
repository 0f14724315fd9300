/*
 * Records paint calls as layers and turns them into bytes only in Pixels. There each pixel starts
 * with transparent samples, takes the layers in the order they were added, and is averaged. Since
 * Pixels changes no state, it can be called again, or after more layers are added.
 */
#include "frontend/sdl/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Color;
using engine::Vec2;

// The height spans 2 shape units, so a sprite 128 pixels high has samples 2 / 512 units apart,
// across as well as down.
ArtCanvas::ArtCanvas(int width, int height)
    : _width(width),
      _height(height),
      _sampleSize(2.f / static_cast<float>(height * SUPERSAMPLING)) {}

// The half steps place the point in the middle of its sample cell. Row 0 is at the top, so y falls
// as sy grows.
Vec2 ArtCanvas::SamplePoint(int sx, int sy) const {
  float aspect = Aspect();
  return {-aspect + (static_cast<float>(sx) + 0.5f) * _sampleSize, 1.f - (static_cast<float>(sy) + 0.5f) * _sampleSize};
}

// Source-over blending: the colour is multiplied by its alpha on the way in, because the samples
// are premultiplied. Paint can cover but never erase, so holes must be cut from the shape before
// it is filled.
void ArtCanvas::Blend(Sample& s, Color c, float coverage) {
  float a = c.a * coverage;
  s.r = c.r * a + s.r * (1 - a);
  s.g = c.g * a + s.g * (1 - a);
  s.b = c.b * a + s.b * (1 - a);
  s.a = a + s.a * (1 - a);
}

void ArtCanvas::Fill(const art::Shape& shape, Color color) { _layers.push_back({false, shape, color, {}, 0, {}}); }

// One distance at the pixel's centre settles pixels far from any edge; only edge
// pixels pay for all their samples.
void ArtCanvas::FillPixel(const art::Shape& shape, Color color, int px, int py, PixelSamples& samples) const {
  const int n = SUPERSAMPLING;
  float pixel = _sampleSize * static_cast<float>(n);
  // SamplePoint gives the pixel's first sample; moving 1.5 samples right and down from it reaches
  // the pixel's centre.
  Vec2 centre = SamplePoint(px * n, py * n) + Vec2{pixel / 2 - _sampleSize / 2, -(pixel / 2 - _sampleSize / 2)};
  float d = shape(centre);
  // A sample lies less than 0.71 of a pixel from the centre, so a distance beyond one whole pixel
  // settles all of them, outside here and inside below.
  if (d > pixel) return;
  bool allInside = d < -pixel;
  Sample* s = samples;
  for (int sy = py * n; sy < (py + 1) * n; ++sy)
    for (int sx = px * n; sx < (px + 1) * n; ++sx, ++s)
      if (allInside || shape(SamplePoint(sx, sy)) <= 0) Blend(*s, color, 1);
}

void ArtCanvas::RadialGradient(Vec2 centre, float radius, Color inner, Color outer) {
  _layers.push_back({true, nullptr, inner, centre, radius, outer});
}

void ArtCanvas::GradientPixel(const Layer& layer, int px, int py, PixelSamples& samples) const {
  const int n = SUPERSAMPLING;
  Sample* s = samples;
  for (int sy = py * n; sy < (py + 1) * n; ++sy)
    for (int sx = px * n; sx < (px + 1) * n; ++sx, ++s) {
      // Clamping at 1 paints everything beyond the radius in the outer colour, so a glow on its
      // own needs an outer alpha of 0.
      float t = std::min((SamplePoint(sx, sy) - layer.centre).Magnitude() / layer.radius, 1.f);
      Blend(*s, Color::Lerp(layer.color, layer.outer, t), 1);
    }
}

std::vector<uint8_t> ArtCanvas::Pixels(const std::atomic<bool>* stop) const {
  const int n = SUPERSAMPLING;
  const float count = static_cast<float>(n * n);
  std::vector<uint8_t> out(static_cast<size_t>(_width * _height * 4));
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  for (int py = 0; py < _height; ++py) {
    // Relaxed order is enough, since the flag only asks to stop and no other data is read on its
    // strength.
    if (stop && stop->load(std::memory_order_relaxed)) return {};
    for (int px = 0; px < _width; ++px) {
      PixelSamples samples{};
      for (const Layer& layer : _layers) {
        if (layer.gradient)
          GradientPixel(layer, px, py, samples);
        else
          FillPixel(layer.shape, layer.color, px, py, samples);
      }
      Sample sum;
      for (const Sample& s : samples) sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
      // Alpha is averaged over the samples, but colour is divided by the summed alpha. With 8 of
      // 16 samples opaque white, colour is 8 / 8 = 1 and alpha 0.5, giving bytes 255 and 128. A
      // fully empty pixel becomes 0 rather than 0 / 0.
      float a = sum.a / count;
      uint8_t* p = &out[static_cast<size_t>((py * _width + px) * 4)];
      // Un-premultiply: edge pixels keep the shape's colour, only their alpha drops.
      p[0] = byte(a > 0 ? sum.r / sum.a : 0);
      p[1] = byte(a > 0 ? sum.g / sum.a : 0);
      p[2] = byte(a > 0 ? sum.b / sum.a : 0);
      p[3] = byte(a);
    }
  }
  return out;
}

}  // namespace frontend
