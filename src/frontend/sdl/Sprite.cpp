/*
 * Picks which copy of a sprite to draw from, relying on the levels being ordered from large to
 * small.
 */
#include "frontend/sdl/Sprite.h"

#include <cmath>

namespace frontend {

SDL_Texture* Sprite::TextureFor(float drawnWidth, float drawnHeight) const {
  if (levels.empty()) return nullptr;
  const SpriteLevel* chosen = &levels[0];
  for (const auto& level : levels) {
    // With copies of 64, 32 and 16, a sprite drawn at 20 takes 32.
    if (static_cast<float>(level.width) < std::abs(drawnWidth) || static_cast<float>(level.height) < std::abs(drawnHeight))
      break;
    chosen = &level;
  }
  return chosen->texture.get();
}

}  // namespace frontend
