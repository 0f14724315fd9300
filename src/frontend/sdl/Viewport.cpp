/*
 * Chooses the centred rectangle of the output that keeps the picture's shape within the two aspect
 * limits.
 */
#include "frontend/sdl/Viewport.h"

#include <cmath>

namespace frontend {

Viewport Viewport::Fit(int outputWidth, int outputHeight) {
  // Leaves before the division by a zero height; a negative size becomes 0.
  if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, outputWidth > 0 ? outputWidth : 0, outputHeight > 0 ? outputHeight : 0};
  float aspect = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
  Viewport v{0, 0, outputWidth, outputHeight};
  // 1000 x 3000 is too narrow: the height becomes 1778 and y 611.
  if (aspect < MIN_ASPECT) v.height = static_cast<int>(std::lround(static_cast<float>(outputWidth) / MIN_ASPECT));
  if (aspect > MAX_ASPECT) v.width = static_cast<int>(std::lround(static_cast<float>(outputHeight) * MAX_ASPECT));
  v.x = (outputWidth - v.width) / 2;
  v.y = (outputHeight - v.height) / 2;
  return v;
}

}  // namespace frontend
