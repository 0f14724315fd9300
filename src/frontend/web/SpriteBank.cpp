/*
 * Builds all textures in the constructor, which therefore needs a current GL context, and
 * afterwards only looks names up. Get remembers its answer under the name as asked, whether that
 * was a sprite, an alias or a miss. The remembered pointers hold because the sprite map no longer
 * changes once constructed.
 */
#include "frontend/web/SpriteBank.h"

#include "engine/Log.h"

namespace webfront {

namespace {
SpriteArt Checkerboard() {
  SpriteArt art{"placeholder", 16, 16, {}, SpriteKind::Simple, 0};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Squares of 4 pixels: x 0 to 3 on the first row is magenta, x 4 to 7 black.
      bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
      art.pixels.insert(art.pixels.end(), {uint8_t(magenta ? 255 : 0), 0, uint8_t(magenta ? 255 : 0), 255});
    }
  return art;
}
}  // namespace

SpriteBank::SpriteBank(std::vector<SpriteArt> art, AliasResolver resolve) : _resolve(std::move(resolve)) {
  for (const auto& a : art) {
    WebSprite sprite{a.name, Upload(a, a.kind != SpriteKind::Sliced), a.kind, a.border,
                     draw::TightOutline(a.pixels, a.width, a.height)};
    // emplace keeps the first sprite of a name; a later duplicate is dropped along with its
    // texture.
    _sprites.emplace(a.name, std::move(sprite));
  }
  SpriteArt checker = Checkerboard();
  _placeholder = WebSprite{checker.name, Upload(checker, false), SpriteKind::Simple, 0,
                           draw::TightOutline(checker.pixels, checker.width, checker.height)};
}

const WebSprite& SpriteBank::Get(const std::string& name) {
  if (auto hit = _resolved.find(name); hit != _resolved.end()) return *hit->second;
  // Without a resolver the name is looked up as it stands.
  auto it = _sprites.find(_resolve ? _resolve(name) : name);
  const WebSprite* found = it != _sprites.end() ? &it->second : &_placeholder;
  if (found == &_placeholder) {
    if (_reported.insert(name).second) engine::Log::Warning("SpriteBank", "No sprite named \"" + name + "\"");
  }
  // Misses are stored too, so the alias function runs once per name, and a later change in its
  // answers goes unnoticed.
  _resolved.emplace(name, found);
  return *found;
}

GlTexture SpriteBank::Upload(const SpriteArt& art, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, art.width, art.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, art.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // One mip level per pixel: blending two costs a software rasteriser up to a third more fill.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Needs the level 0 pixels from above. With a mipmap filter but no smaller levels the texture
  // would be incomplete and sample as black.
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return GlTexture(id, art.width, art.height);
}

}  // namespace webfront
