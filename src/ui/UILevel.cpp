/*
 * Writes the prefix and LevelNumPretty into the UIText on the same object, once on the first
 * enable and again on each LevelLoaded.
 */
#include "ui/UILevel.h"

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIText.h"
#include "match/LevelSystem.h"

void UILevel::Inject(engine::Container& container) { _levelSystem = container.Resolve<LevelSystem>(); }

void UILevel::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_prefix", _prefix); }

void UILevel::Awake() { _text = GetComponent<engine::UIText>(); }

void UILevel::OnEnable() {
  if (_levelLoaded || !_levelSystem) return;  // subscribed when first enabled
  _levelLoaded = _levelSystem->LevelLoaded.Subscribe([this](const Level&) { SetCaption(); });
  // A level loaded before the subscription is not announced here, so the caption is filled at
  // once.
  SetCaption();
}

// The callback holds a raw this, so the subscription must not outlive the object.
void UILevel::OnDestroy() { _levelLoaded.Reset(); }

void UILevel::SetCaption() {
  if (_text && _levelSystem) _text->text = _prefix + _levelSystem->LevelNumPretty();
}
