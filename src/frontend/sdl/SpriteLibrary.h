#pragma once
// Every sprite of SpriteRecipe.h, painted and uploaded once when the window opens.
// An unknown name draws a loud checkerboard and is reported once.
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/sdl/Sprite.h"

namespace frontend {

class SpriteLibrary {
 public:
  explicit SpriteLibrary(SDL_Renderer* renderer);

  const Sprite& Get(const std::string& name);
  bool Has(const std::string& name) const;
  size_t Count() const { return _sprites.size(); }

  // RGBA8 pixels, rows from the top: halves the size, averaging with alpha weights.
  static std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& pixels, int width, int height);

 private:
  Sprite Make(const std::string& name, std::vector<uint8_t> pixels, int width, int height, bool withSmallerCopies);
  TextureHandle Upload(const std::vector<uint8_t>& pixels, int width, int height);
  static std::vector<uint8_t> Checkerboard(int size);

  SDL_Renderer* _renderer;
  std::unordered_map<std::string, Sprite> _sprites;
  Sprite _placeholder;
  std::set<std::string> _reported;
};

}  // namespace frontend
