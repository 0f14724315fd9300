#pragma once
// The room a widget asks for on a bar or in the panel: its LayoutElement's preferred
// width and height, or a default.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace Quarnel::DebugTool {

engine::Vec2 PreferredWidgetSize(const engine::GameObject& widget);

}  // namespace Quarnel::DebugTool
