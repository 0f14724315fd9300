/*
 * Reads the size from the widget's layout element, falling back to fixed defaults.
 */
#include "debugtool/WidgetSize.h"

#include "engine/UILayoutElement.h"

namespace Quarnel::DebugTool {

namespace {
constexpr float DEFAULT_WIDTH = 260;
constexpr float DEFAULT_HEIGHT = 110;
}  // namespace

engine::Vec2 PreferredWidgetSize(const engine::GameObject& widget) {
  auto element = widget.GetComponent<engine::LayoutElement>();
  // Width and height fall back separately: a preferred 300 by 0 gives 300 by 110.
  float width = element && element->preferredWidth > 0 ? element->preferredWidth : DEFAULT_WIDTH;
  float height = element && element->preferredHeight > 0 ? element->preferredHeight : DEFAULT_HEIGHT;
  return {width, height};
}

}  // namespace Quarnel::DebugTool
