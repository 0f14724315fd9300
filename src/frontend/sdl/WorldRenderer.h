#pragma once
// The window's world drawing: the shared walk over the world's drawables, through the
// window's painter, sprite library and text drawer.
#include "frontend/draw/WorldItemPainter.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SpriteLibrary.h"
#include "frontend/sdl/TextDrawer.h"

namespace frontend {

using WorldRenderer = draw::WorldItemPainter<Painter, SpriteLibrary, TextDrawer>;

}  // namespace frontend
