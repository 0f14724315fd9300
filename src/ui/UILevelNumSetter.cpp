/*
 * Shows _string, a space and the controller's absolute level number in a text, such as "Stage 7"
 * for "Stage" and 7. Refresh rewrites the caption on each enable, on the "ToMenu" event and after
 * SetText.
 */
#include "ui/UILevelNumSetter.h"

#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIText.h"
#include "match/GameplayController.h"

// _registered is not copied, so a clone adds its own handler.
UILevelNumSetter::UILevelNumSetter(const UILevelNumSetter& other)
    : ComponentT(other), _text(other._text), _string(other._string) {
  SetHooks(0);
}

void UILevelNumSetter::Inject(engine::Container& container) {
  _gameplayController = container.Resolve<GameplayController>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
}

void UILevelNumSetter::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_text", _text).Field("_string", _string);
}

void UILevelNumSetter::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_text); }

void UILevelNumSetter::OnEnable() {
  // A text set in the template wins; the one on this object is the fallback.
  if (!_text) _text = GetComponent<engine::UIText>();
  // The flag keeps repeated enables from adding the handler again, and is set only once a
  // dispatcher is there to take it.
  if (!_registered && _dispatcher) {
    _registered = true;
    _dispatcher->AddHandler("ToMenu", [self = engine::Ref<UILevelNumSetter>(this)] {
      if (self) self->Refresh();
    });
  }
  Refresh();
}

void UILevelNumSetter::SetText(const std::string& text) {
  _string = text;
  Refresh();
}

void UILevelNumSetter::Refresh() {
  if (_text && _gameplayController)
    _text->text = _string + " " + std::to_string(_gameplayController->AbsoluteLevelNum());
}
