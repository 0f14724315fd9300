#pragma once
// The root of a UI tree, drawn over the world in screen space. Authored at a
// reference resolution (portrait phone, 1080x1920 units) and scaled so that the whole
// reference area fits the screen; the other direction gets more room. So a 9:16
// screen sees exactly the reference area and a 16:9 screen a wider one, with the
// same text size relative to the screen height. Canvases draw in sortingOrder.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIRect.h"

namespace engine {

class TemplateFieldReader;

class Canvas : public ComponentT<Canvas> {
 public:
  Canvas() { SetHooks(0); }

  Vec2 referenceResolution{1080, 1920};
  int sortingOrder = 0;

  // Screen pixels of the area the canvas covers; the frontend sets it every frame.
  void SetScreenSize(Vec2 pixels) { _screenSize = pixels; }
  Vec2 ScreenSize() const { return _screenSize; }
  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas' own size in canvas units (at least the reference in both directions
  // only when the screen has the reference aspect).
  Vec2 Size() const;
  UIRect Rect() const { return {0, 0, Size().x, Size().y}; }

  // Screen pixels have y down from the top-left; canvas units have y up.
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;

  void ReadFields(TemplateFieldReader& reader);

 private:
  Vec2 _screenSize{1080, 1920};
};

}  // namespace engine
