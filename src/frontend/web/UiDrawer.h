#pragma once
// The browser's UI drawing: the shared walk over the UI canvases, through the page's
// painter, sprite bank and text drawer.
#include "frontend/draw/UiItemPainter.h"
#include "frontend/web/WebTextDrawer.h"

namespace webfront {

using UiDrawer = draw::UiItemPainter<WebPainter, SpriteBank, WebTextDrawer>;

}  // namespace webfront
