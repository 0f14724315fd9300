// The canvas plays its fills pixel by pixel; here is the plain definition, a whole grid
// of samples filled shape after shape, and the two must give the very same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "frontend/sdl/ArtCanvas.h"

namespace {

using engine::Color;
using engine::Vec2;
using frontend::ArtCanvas;
namespace art = frontend::art;

// Keeps each sample of the whole grid in memory and applies fills at once, in call order. Shape
// space runs from y = 1 at the top to -1 at the bottom, with x widened by the aspect ratio, so
// shapes stay undistorted on canvases that are not square.
class LiteralCanvas {
 public:
  LiteralCanvas(int width, int height)
      : _width(width), _height(height), _sampleSize(2.f / static_cast<float>(height * N)),
        _samples(static_cast<size_t>(width * height * N * N)) {}

  void Fill(const art::Shape& shape, Color color) {
    float pixel = _sampleSize * static_cast<float>(N);
    for (int py = 0; py < _height; ++py)
      for (int px = 0; px < _width; ++px) {
        // Starts at the pixel's first sample and moves half a pixel less half a sample to reach
        // the pixel's centre; y is subtracted because it falls down the canvas.
        Vec2 centre = Point(px * N, py * N) + Vec2{pixel / 2 - _sampleSize / 2, -(pixel / 2 - _sampleSize / 2)};
        float d = shape(centre);
        // No sample lies more than about 0.71 pixel from the centre, half the diagonal. With a
        // shape function that gives a true distance, a centre over one pixel outside means all
        // samples are outside, and one over a pixel inside means all are covered without testing
        // each.
        if (d > pixel) continue;
        for (int sy = py * N; sy < (py + 1) * N; ++sy)
          for (int sx = px * N; sx < (px + 1) * N; ++sx)
            if (d < -pixel || shape(Point(sx, sy)) <= 0) Blend(At(sx, sy), color);
      }
  }

  // Covers the whole canvas: beyond the radius the ratio is held at 1, which gives the outer
  // colour.
  void RadialGradient(Vec2 centre, float radius, Color inner, Color outer) {
    for (int sy = 0; sy < _height * N; ++sy)
      for (int sx = 0; sx < _width * N; ++sx)
        Blend(At(sx, sy), Color::Lerp(inner, outer, std::min((Point(sx, sy) - centre).Magnitude() / radius, 1.f)));
  }

  std::vector<uint8_t> Pixels() const {
    std::vector<uint8_t> out;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (int py = 0; py < _height; ++py)
      for (int px = 0; px < _width; ++px) {
        Sample sum;
        for (int sy = py * N; sy < (py + 1) * N; ++sy)
          for (int sx = px * N; sx < (px + 1) * N; ++sx) {
            const Sample& s = _samples[static_cast<size_t>(sy * _width * N + sx)];
            sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
          }
        float a = sum.a / static_cast<float>(N * N);
        // Samples hold colour already multiplied by alpha, so the colour sum is divided by the
        // alpha sum, not by the sample count. If half the samples are opaque red and half are
        // clear, the pixel is 255, 0, 0, 128. A fully clear pixel gives zeros instead of dividing
        // by zero.
        for (float c : {a > 0 ? sum.r / sum.a : 0, a > 0 ? sum.g / sum.a : 0, a > 0 ? sum.b / sum.a : 0, a})
          out.push_back(byte(c));
      }
    return out;
  }

 private:
  static constexpr int N = ArtCanvas::SUPERSAMPLING;
  struct Sample {
    float r = 0, g = 0, b = 0, a = 0;
  };
  // The added 0.5 takes the middle of a sample instead of its corner.
  Vec2 Point(int sx, int sy) const {
    float aspect = static_cast<float>(_width) / static_cast<float>(_height);
    return {-aspect + (static_cast<float>(sx) + 0.5f) * _sampleSize, 1.f - (static_cast<float>(sy) + 0.5f) * _sampleSize};
  }
  Sample& At(int sx, int sy) { return _samples[static_cast<size_t>(sy * _width * N + sx)]; }
  // Lays the colour over the sample: red at alpha 0.5 on a clear sample gives r and a of 0.5, and
  // the same again gives 0.75.
  static void Blend(Sample& s, Color c) {
    s.r = c.r * c.a + s.r * (1 - c.a);
    s.g = c.g * c.a + s.g * (1 - c.a);
    s.b = c.b * c.a + s.b * (1 - c.a);
    s.a = c.a + s.a * (1 - c.a);
  }

  int _width, _height;
  float _sampleSize;
  std::vector<Sample> _samples;
};

// Overlapping translucent fills, hard and soft edges, a gradient between fills, and a
// canvas wider than tall.
template <typename Canvas>
std::vector<uint8_t> Paint(Canvas& c) {
  // One template drives both canvases, so they receive identical calls in identical order, which
  // matters because translucent fills depend on what lies below.
  c.Fill(art::Circle({0, 0}, 0.8f), Color{0.9f, 0.2f, 0.1f, 1});
  c.RadialGradient({0.2f, 0.3f}, 0.9f, Color{1, 1, 1, 0.5f}, Color{0, 0, 0.4f, 0.1f});
  c.Fill(art::RoundedBox({-0.3f, 0.1f}, {0.5f, 0.3f}, 0.1f), Color{0.1f, 0.6f, 0.9f, 0.7f});
  c.Fill(art::Union(art::Capsule({-1, -1}, {1, 0.7f}, 0.05f), art::Ring({0.4f, -0.2f}, 0.4f, 0.08f)),
         Color{0.2f, 0.9f, 0.3f, 0.35f});
  c.Fill(art::Star({0.6f, 0.5f}, 0.4f, 0.2f, 5, 12), Color{1, 0.9f, 0.2f, 1});
  return c.Pixels();
}

TEST(ArtCanvas, PaintsTheBytesOfAWholeGridOfSamples) {
  for (auto [width, height] : {std::pair{24, 24}, std::pair{37, 20}, std::pair{9, 31}}) {
    ArtCanvas canvas(width, height);
    LiteralCanvas literal(width, height);
    std::vector<uint8_t> painted = Paint(canvas);
    ASSERT_EQ(painted.size(), static_cast<size_t>(width * height * 4));
    EXPECT_TRUE(painted == Paint(literal)) << width << "x" << height;
    // Two blank or flat images would also be equal, so a number of in-between bytes is required
    // too.
    EXPECT_GT(std::count_if(painted.begin(), painted.end(), [](uint8_t b) { return b > 0 && b < 255; }), 50);
  }
}

// A worker told to stop gives up the sprite (it is painted again by whoever draws it);
// a stop that never comes changes no byte.
TEST(ArtCanvas, AStopGivesNoPixelsAndNoStopTheSamePixels) {
  ArtCanvas canvas(24, 24);
  std::vector<uint8_t> whole = Paint(canvas);
  std::atomic<bool> stop{false};
  // Pixels has already run once inside Paint, so this also shows that reading the picture does not
  // use up the fills.
  EXPECT_TRUE(canvas.Pixels(&stop) == whole);
  stop.store(true);
  EXPECT_TRUE(canvas.Pixels(&stop).empty());
}

}  // namespace
