/*
 * Renders text to textures on first use and keeps them by text, size, weight and outline. Get
 * stamps an entry with the current frame, and EndFrame advances the frame and drops entries whose
 * stamp is too old.
 */
#include "frontend/sdl/TextCache.h"

namespace frontend {

const TextTexture* TextCache::Get(const std::string& text, int pixelSize, bool bold, int outline) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  Key key{text, pixelSize, bold, outline};
  auto it = _entries.find(key);
  if (it != _entries.end()) {
    it->second.lastUsedFrame = _frame;
    return &it->second;
  }
  TTF_Font* font = _fonts.Font(bold, pixelSize, outline);
  if (!font) return nullptr;
  // White, so that the colour given at drawing time comes out unchanged.
  SurfaceHandle surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!surface) return nullptr;
  TextTexture entry;
  entry.texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  entry.width = surface->w;
  entry.height = surface->h;
  entry.lastUsedFrame = _frame;
  // Map entries do not move, so the pointer holds until EndFrame drops the entry. Failures above
  // are not stored and are tried again on the next call.
  return &_entries.emplace(std::move(key), std::move(entry)).first->second;
}

float TextCache::Measure(const std::string& text, int pixelSize, bool bold) {
  TTF_Font* font = _fonts.Font(bold, pixelSize, 0);
  int w = 0, h = 0;
  if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float TextCache::LineHeight(int pixelSize, bool bold) {
  TTF_Font* font = _fonts.Font(bold, pixelSize, 0);
  return font ? static_cast<float>(TTF_FontHeight(font)) : static_cast<float>(pixelSize);
}

void TextCache::EndFrame() {
  ++_frame;
  // A text last used in frame 10 stays through frame 190 and goes when the count reaches 191.
  std::erase_if(_entries, [this](const auto& entry) { return _frame - entry.second.lastUsedFrame > KEEP_FRAMES; });
}

}  // namespace frontend
