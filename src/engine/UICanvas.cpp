/*
 * Converts between screen pixels and canvas units with one scale for both axes and a flip of y.
 */
#include "engine/UICanvas.h"

#include <algorithm>

#include "engine/TemplateFieldReader.h"

namespace engine {

float Canvas::ScaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // A 1920x1080 screen with the default reference gives min(1.78, 0.5625) = 0.5625, so Size() is
  // about 3413x1920.
  float scale = std::min(_screenSize.x / referenceResolution.x, _screenSize.y / referenceResolution.y);
  // A screen without size gives 1, as Size() and ScreenToCanvas() divide by the result.
  return scale > 0 ? scale : 1;
}

Vec2 Canvas::Size() const { return _screenSize / ScaleFactor(); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  float scale = ScaleFactor();
  return {screen.x / scale, (_screenSize.y - screen.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
  float scale = ScaleFactor();
  return {canvasPoint.x * scale, _screenSize.y - canvasPoint.y * scale};
}

void Canvas::ReadFields(TemplateFieldReader& reader) {
  reader.Field("referenceResolution", referenceResolution).Field("sortingOrder", sortingOrder);
}

}  // namespace engine
