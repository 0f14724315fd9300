#pragma once
// Pieces of text drawn by the page's own font engine (a 2D canvas) into white WebGL
// textures, tinted when drawn; kept while used, dropped after a few seconds unused.
#include <map>
#include <string>
#include <tuple>

#include "frontend/web/GlTexture.h"

namespace webfront {

struct TextTexture {
  GlTexture texture;
  int lastUsedFrame = 0;
};

class TextTextures {
 public:
  // Null for empty text. The outline version is 2 * outline larger.
  const TextTexture* Get(const std::string& text, int pixelSize, bool bold, int outline);
  float Measure(const std::string& text, int pixelSize, bool bold);
  static float LineHeight(int pixelSize) { return static_cast<float>(pixelSize) * 1.2f; }
  static constexpr int PAD = 1;  // clear pixels left of the glyphs (and right of them)
  void EndFrame();
  size_t Size() const { return _entries.size(); }
  // Texts drawn and uploaded so far, and the time that took (ms), for the benchmark.
  int Uploads() const { return _uploads; }
  double UploadMs() const { return _uploadMs; }

 private:
  using Key = std::tuple<std::string, int, bool, int>;
  static constexpr int KEEP_FRAMES = 180;
  std::map<Key, TextTexture> _entries;
  std::map<std::tuple<std::string, int, bool>, float> _widths;
  int _frame = 0;
  int _uploads = 0;
  double _uploadMs = 0;
};

}  // namespace webfront
