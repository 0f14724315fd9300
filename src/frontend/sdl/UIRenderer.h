#pragma once
// The window's UI drawing: the shared walk over the UI canvases, through the window's
// painter, sprite library and text drawer.
#include "frontend/draw/UiItemPainter.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SpriteLibrary.h"
#include "frontend/sdl/TextDrawer.h"

namespace frontend {

using UIRenderer = draw::UiItemPainter<Painter, SpriteLibrary, TextDrawer>;

}  // namespace frontend
