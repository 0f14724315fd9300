#include "frontend/web/WebTextDrawer.h"

namespace webfront {

WebTextDrawer::WebTextDrawer(TextTextures& textures, SpriteBank& sprites, WebPainter& painter)
    : RichTextDrawer(sprites, painter), _textures(textures), _painter(painter) {}

void WebTextDrawer::DrawGlyphs(const std::string& text, int pixelSize, bool bold, int outline, engine::Vec2 topLeft,
                               engine::Color color) {
  const TextTexture* texture = _textures.Get(text, pixelSize, bold, outline);
  if (!texture) return;
  // A text texture has the outline and one more pixel around the glyphs on the left.
  float padLeft = static_cast<float>(outline + TextTextures::PAD), padTop = static_cast<float>(outline);
  ScreenRect r{topLeft.x - padLeft, topLeft.y - padTop, static_cast<float>(texture->texture.Width()),
               static_cast<float>(texture->texture.Height())};
  _painter.DrawTexture(texture->texture.Id(), r, color);
}

}  // namespace webfront
