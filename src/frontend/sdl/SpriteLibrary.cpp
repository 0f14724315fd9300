#include "frontend/sdl/SpriteLibrary.h"

#include "engine/Log.h"

namespace frontend {

namespace {
constexpr int SMALLEST_COPY = 8;
constexpr int PLACEHOLDER_SIZE = 32;
}  // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer) : _renderer(renderer) {
  for (const auto& recipe : AllSpriteRecipes()) {
    ArtCanvas canvas(recipe.width, recipe.height);
    recipe.paint(canvas);
    // Sliced sprites keep their borders in full-size pixels, so they get no copies.
    Sprite sprite = Make(recipe.name, canvas.Pixels(), recipe.width, recipe.height, recipe.style != SpriteStyle::Sliced);
    sprite.style = recipe.style;
    sprite.border = recipe.border;
    _sprites.emplace(recipe.name, std::move(sprite));
  }
  _placeholder = Make("placeholder", Checkerboard(PLACEHOLDER_SIZE), PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, false);
}

const Sprite& SpriteLibrary::Get(const std::string& name) {
  auto it = _sprites.find(ResolveSpriteAlias(name));
  if (it != _sprites.end()) return it->second;
  if (_reported.insert(name).second) engine::Log::Warning("SpriteLibrary", "No sprite named \"" + name + "\"");
  return _placeholder;
}

bool SpriteLibrary::Has(const std::string& name) const { return _sprites.count(ResolveSpriteAlias(name)) > 0; }

Sprite SpriteLibrary::Make(const std::string& name, std::vector<uint8_t> pixels, int width, int height,
                           bool withSmallerCopies) {
  Sprite sprite;
  sprite.name = name;
  while (true) {
    sprite.levels.push_back({Upload(pixels, width, height), width, height});
    if (!withSmallerCopies || width / 2 < SMALLEST_COPY || height / 2 < SMALLEST_COPY) break;
    pixels = HalfSize(pixels, width, height);
    width /= 2;
    height /= 2;
  }
  return sprite;
}

TextureHandle SpriteLibrary::Upload(const std::vector<uint8_t>& pixels, int width, int height) {
  TextureHandle texture(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!texture) {
    engine::Log::Error("SpriteLibrary", std::string("Cannot create a texture: ") + SDL_GetError());
    return texture;
  }
  SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

std::vector<uint8_t> SpriteLibrary::HalfSize(const std::vector<uint8_t>& pixels, int width, int height) {
  int w = width / 2, h = height / 2;
  std::vector<uint8_t> out(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float rgb[3] = {0, 0, 0}, alpha = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const uint8_t* p = &pixels[static_cast<size_t>(((y * 2 + dy) * width + x * 2 + dx) * 4)];
          float a = p[3] / 255.f;
          for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
          alpha += a;
        }
      uint8_t* q = &out[static_cast<size_t>((y * w + x) * 4)];
      for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(alpha > 0 ? rgb[c] / alpha + 0.5f : 0);
      q[3] = static_cast<uint8_t>(alpha / 4 * 255.f + 0.5f);
    }
  return out;
}

std::vector<uint8_t> SpriteLibrary::Checkerboard(int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
      uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
      p[0] = magenta ? 255 : 20;
      p[1] = 0;
      p[2] = magenta ? 255 : 20;
      p[3] = 255;
    }
  return pixels;
}

}  // namespace frontend
