#pragma once
// A sprite's art as the web frontend receives it (painted by the app) and as it draws it.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/draw/SpriteOutline.h"
#include "frontend/web/GlTexture.h"

namespace webfront {

enum class SpriteKind { Simple, Sliced, Arrow };

// RGBA8 pixels, rows from the top, colours not premultiplied.
struct SpriteArt {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  SpriteKind kind = SpriteKind::Simple;
  int border = 0;  // Sliced: pixels on every side
};

struct WebSprite {
  std::string name;
  GlTexture texture;  // mipmapped unless sliced
  SpriteKind kind = SpriteKind::Simple;
  int border = 0;
  draw::SpriteOutline outline;  // where its simple form shows
  int Width() const { return texture.Width(); }
  int Height() const { return texture.Height(); }
};

}  // namespace webfront
