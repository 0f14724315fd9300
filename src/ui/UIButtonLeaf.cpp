/*
 * Drives a button's selection look by tweening its transform's local scale, with factor and
 * duration read from the template.
 */
#include "ui/UIButtonLeaf.h"

#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"

// Of this class's own fields only the two settings carry over; a copy starts unselected, with no
// tween.
UIButtonLeaf::UIButtonLeaf(const UIButtonLeaf& other)
    : ComponentT(other), _scaleFactor(other._scaleFactor), _scaleDuration(other._scaleDuration) {
  SetHooks(0);
}

void UIButtonLeaf::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_scaleFactor", _scaleFactor).Field("_scaleDuration", _scaleDuration);
}

void UIButtonLeaf::OnDisable() { _scaleTween.Kill(); }

void UIButtonLeaf::Select() {
  _isSelected = true;
  ScaleTo(_scaleFactor);
}

void UIButtonLeaf::Deselect() {
  _isSelected = false;
  ScaleTo(1);
}

void UIButtonLeaf::ScaleTo(float scale) {
  // Stops the old tween first, or two would write the scale at once; the new one starts from
  // whatever scale is current.
  _scaleTween.Kill();
  if (!scene()) return;
  engine::Transform& t = transform();
  _scaleTween = scene()->tweens().To([&t] { return t.localScale(); }, [&t](engine::Vec3 s) { t.SetLocalScale(s); },
                                     engine::Vec3::One() * scale, _scaleDuration, Life());
}
