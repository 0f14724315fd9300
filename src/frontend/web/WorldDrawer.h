#pragma once
// The browser's world drawing: the shared walk over the world's drawables, through the
// page's painter, sprite bank and text drawer.
#include "frontend/draw/WorldItemPainter.h"
#include "frontend/web/WebTextDrawer.h"

namespace webfront {

using WorldDrawer = draw::WorldItemPainter<WebPainter, SpriteBank, WebTextDrawer>;

}  // namespace webfront
