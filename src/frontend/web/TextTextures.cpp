/*
 * Caches text textures by string, size, weight and outline, and text widths in a table of their
 * own. A miss in Get has the page draw the string on a 2D canvas, which both script functions
 * share, and copies it into a new texture. EndFrame advances the clock that ages textures, so it
 * belongs once at the end of each frame.
 */
#include "frontend/web/TextTextures.h"

#include <emscripten.h>

namespace webfront {

// Draws the text white (or its outline) on a canvas and uploads it into texture `id`;
// answers width << 16 | height.
EM_JS(int, tarvo_text_upload, (const char* text, int px, int bold, int outline, int id), {
  var s = UTF8ToString(text);
  var c = Module.tarvoTextCanvas || (Module.tarvoTextCanvas = document.createElement('canvas'));
  var g = c.getContext('2d', { willReadFrequently: true });  // CPU-backed: uploads skip a GPU readback
  var font = (bold ? 'bold ' : "") + px + 'px "DejaVu Sans", "Noto Sans", Roboto, Arial, sans-serif';
  g.font = font;
  var w = Math.max(1, Math.ceil(g.measureText(s).width) + 2 * outline + 2);
  var h = Math.ceil(px * 1.2) + 2 * outline;
  c.width = w; c.height = h;
  g.font = font;
  g.textBaseline = 'middle';
  g.clearRect(0, 0, w, h);
  g.fillStyle = '#fff';
  g.strokeStyle = '#fff';
  if (outline > 0) {
    g.lineJoin = 'round';
    // A stroke straddles the glyph's edge, so twice the outline puts the wanted width outside it.
    g.lineWidth = 2 * outline;
    // Starts past the outline and one clear pixel. A text 40.3 wide at 20 px with outline 3 gets a
    // canvas of 41 + 6 + 2 = 49 by 24 + 6 = 30.
    g.strokeText(s, outline + 1, h / 2);
  }
  g.fillText(s, outline + 1, h / 2);
  GLctx.bindTexture(GLctx.TEXTURE_2D, GL.textures[id]);
  GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, c);
  return (w << 16) | h;
});

// The bare advance width, unrounded and without outline or padding. The font is set on each call
// because the canvas is shared and resizing it resets its state.
EM_JS(double, tarvo_text_measure, (const char* text, int px, int bold), {
  var c = Module.tarvoTextCanvas || (Module.tarvoTextCanvas = document.createElement('canvas'));
  var g = c.getContext('2d', { willReadFrequently: true });  // CPU-backed: uploads skip a GPU readback
  g.font = (bold ? 'bold ' : "") + px + 'px "DejaVu Sans", "Noto Sans", Roboto, Arial, sans-serif';
  return g.measureText(UTF8ToString(text)).width;
});

const TextTexture* TextTextures::Get(const std::string& text, int pixelSize, bool bold, int outline) {
  if (text.empty() || pixelSize < 1) return nullptr;
  Key key{text, pixelSize, bold, outline};
  auto it = _entries.find(key);
  if (it == _entries.end()) {
    GLuint id = 0;
    glGenTextures(1, &id);
    double start = emscripten_get_now();
    // 49 by 30 comes back as 49 << 16 | 30 and is split again below. The call leaves the new
    // texture bound, which the parameter calls rely on.
    int size = tarvo_text_upload(text.c_str(), pixelSize, bold ? 1 : 0, outline, static_cast<int>(id));
    _uploadMs += emscripten_get_now() - start;
    ++_uploads;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    it = _entries.emplace(key, TextTexture{GlTexture(id, size >> 16, size & 0xffff), _frame}).first;
  }
  it->second.lastUsedFrame = _frame;
  // Map entries do not move, so the pointer holds until EndFrame drops the entry.
  return &it->second;
}

float TextTextures::Measure(const std::string& text, int pixelSize, bool bold) {
  auto key = std::make_tuple(text, pixelSize, bold);
  auto it = _widths.find(key);
  if (it != _widths.end()) return it->second;
  float width = static_cast<float>(tarvo_text_measure(text.c_str(), pixelSize, bold ? 1 : 0));
  // Widths carry no age, so a table grown past 4096 is emptied whole and refills as texts are
  // measured.
  if (_widths.size() > 4096) _widths.clear();
  _widths.emplace(key, width);
  return width;
}

void TextTextures::EndFrame() {
  ++_frame;
  for (auto it = _entries.begin(); it != _entries.end();) {
    // A text last used in frame 10 survives frame 190 and goes at 191. Erasing the entry deletes
    // its GL texture.
    if (_frame - it->second.lastUsedFrame > KEEP_FRAMES) it = _entries.erase(it);
    else ++it;
  }
}

}  // namespace webfront
