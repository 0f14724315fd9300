#pragma once
// A sprite made into textures: the full size and smaller copies (each half the
// last), so that a sprite drawn small reads from a copy near its drawn size instead of
// skipping pixels of the big one (the software renderer samples the nearest texel).
#include <string>
#include <vector>

#include "frontend/sdl/SdlHandles.h"
#include "frontend/sdl/SpriteRecipe.h"

namespace frontend {

struct SpriteLevel {
  TextureHandle texture;
  int width = 0;
  int height = 0;
};

struct Sprite {
  std::string name;
  std::vector<SpriteLevel> levels;  // levels[0] is the full size
  SpriteStyle style = SpriteStyle::Simple;
  int border = 0;  // Sliced, in pixels of levels[0]

  int Width() const { return levels.empty() ? 0 : levels[0].width; }
  int Height() const { return levels.empty() ? 0 : levels[0].height; }
  // The smallest copy at least as large as the drawn size (pixels).
  SDL_Texture* TextureFor(float drawnWidth, float drawnHeight) const;
  SDL_Texture* FullTexture() const { return levels.empty() ? nullptr : levels[0].texture.get(); }
};

}  // namespace frontend
