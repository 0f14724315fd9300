#pragma once
// Base of the UI elements a finger can press (button, toggle, slider). The
// UIEventSystem hands them the pointer in canvas units; a selectable is always a hit
// target (so it blocks the world under it), but only reacts while IsInteractable.
// The frontend tints the UIImage on the same object by CurrentTint().
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class TemplateFieldReader;

class UISelectable : public Component {
 public:
  UISelectable() { SetHooks(0); }

  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsPressed() const { return _pressed; }
  // Interactable, enabled, active, and no CanvasGroup above says otherwise.
  bool IsInteractable() const;
  Color CurrentTint() const;

  // The pointer, from UIEventSystem. Down and up pair up; a click follows the up
  // when the finger is released over the element it went down on.
  virtual void OnPointerDown(Vec2 canvasPoint);
  virtual void OnDrag(Vec2 canvasPoint) { (void)canvasPoint; }
  virtual void OnPointerUp(Vec2 canvasPoint);
  virtual void OnPointerClick(Vec2 canvasPoint) { (void)canvasPoint; }
  // Whether a drag that starts here belongs here (sliders, scroll views); a drag
  // starting on anything else goes to the scroll view above it once it moves far enough.
  virtual bool TakesDrags() const { return false; }

  void ReadSelectableFields(TemplateFieldReader& reader);

 private:
  bool _pressed = false;
};

}  // namespace engine
