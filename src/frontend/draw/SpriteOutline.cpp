/*
 * Finds an octagon around a sprite's visible texels and maps texture points onto drawn quads.
 * TightOutline passes once over the alpha channel, collects the extremes in Bounds, and then cuts
 * the corners of the clamped box with the diagonal limits.
 */
#include "frontend/draw/SpriteOutline.h"

#include <algorithm>
#include <climits>

namespace draw {

namespace {

// Bounds of the visible texels along x, y, x + y and x - y, on texel corners.
struct Bounds {
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
  int sumMin = INT_MAX, sumMax = INT_MIN, diffMin = INT_MAX, diffMax = INT_MIN;
  void Add(int x0, int y0, int x1, int y1) {  // a texel's square with its margin
    left = std::min(left, x0);
    right = std::max(right, x1);
    top = std::min(top, y0);
    bottom = std::max(bottom, y1);
    // Within a square, x + y is smallest at the top-left and largest at the bottom-right, while x
    // - y runs from the bottom-left to the top-right.
    sumMin = std::min(sumMin, x0 + y0);
    sumMax = std::max(sumMax, x1 + y1);
    diffMin = std::min(diffMin, x0 - y1);
    diffMax = std::max(diffMax, x1 - y0);
  }
};

}  // namespace

SpriteOutline TightOutline(const std::vector<uint8_t>& rgba, int width, int height) {
  SpriteOutline outline;
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return outline;
  Bounds b;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] > 0)
        b.Add(x - 1, y - 1, x + 2, y + 2);
  // The bounds start inverted and stay so when no texel was added.
  if (b.right < b.left) return outline;
  // Clamped to the texture, the cuts can only cross inside it.
  int l = std::max(b.left, 0), r = std::min(b.right, width), t = std::max(b.top, 0), bt = std::min(b.bottom, height);
  // Each point is where a diagonal limit meets an edge of the box. With l = 0, t = 0 and sumMin =
  // 5, the top-left corner is cut from (5, 0) to (0, 5).
  const int corners[8][2] = {
      {std::max(l, b.sumMin - t), t},  {std::min(r, b.diffMax + t), t},  {r, std::max(t, r - b.diffMax)},
      {r, std::min(bt, b.sumMax - r)}, {std::min(r, b.sumMax - bt), bt}, {std::max(l, b.diffMin + bt), bt},
      {l, std::min(bt, l - b.diffMin)}, {l, std::max(t, b.sumMin - l)},
  };
  for (const auto& c : corners)
    outline.points[outline.count++] = {static_cast<float>(c[0]) / static_cast<float>(width),
                                       static_cast<float>(c[1]) / static_cast<float>(height)};
  return outline;
}

// The third corner is not read: uv (1, 1) gives corners[1] + corners[3] - corners[0], which
// matches it only for a parallelogram.
engine::Vec2 CornerPoint(const engine::Vec2 corners[4], engine::Vec2 uv) {
  engine::Vec2 across = corners[1] - corners[0], down = corners[3] - corners[0];
  return corners[0] + across * uv.x + down * uv.y;
}

}  // namespace draw
