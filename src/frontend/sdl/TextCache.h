#pragma once
// Rendered pieces of text as white textures (tinted when drawn), kept while they are
// used and dropped after a few seconds without use.
#include <map>
#include <string>
#include <tuple>

#include "frontend/sdl/FontLibrary.h"

namespace frontend {

struct TextTexture {
  TextureHandle texture;
  int width = 0;
  int height = 0;
  int lastUsedFrame = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : _renderer(renderer), _fonts(fonts) {}

  // Null for empty text or without fonts. The outline version is 2 * outline larger.
  const TextTexture* Get(const std::string& text, int pixelSize, bool bold, int outline);
  float Measure(const std::string& text, int pixelSize, bool bold);
  float LineHeight(int pixelSize, bool bold);
  bool HasFonts() const { return _fonts.IsReady(); }

  // Once per frame: forgets textures unused for a while.
  void EndFrame();
  size_t Size() const { return _entries.size(); }

 private:
  using Key = std::tuple<std::string, int, bool, int>;
  static constexpr int KEEP_FRAMES = 180;
  SDL_Renderer* _renderer;
  FontLibrary& _fonts;
  std::map<Key, TextTexture> _entries;
  int _frame = 0;
};

}  // namespace frontend
