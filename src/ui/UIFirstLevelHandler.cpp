/*
 * Turns two lists of objects on and off as opposites, depending on whether the absolute level
 * number is 1 or the force flag is set. Switch does the work: it runs on the first enable, on the
 * "ToMenu" event and when the flag is set after that enable.
 */
#include "ui/UIFirstLevelHandler.h"

#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "match/GameplayController.h"

// The force flag and _registered start false in a copy, so a clone adds its own handler on its
// first enable.
UIFirstLevelHandler::UIFirstLevelHandler(const UIFirstLevelHandler& other)
    : ComponentT(other),
      _objectsToHideOnFirstLevel(other._objectsToHideOnFirstLevel),
      _objectsToShowOnFirstLevel(other._objectsToShowOnFirstLevel) {
  SetHooks(0);
}

void UIFirstLevelHandler::Inject(engine::Container& container) {
  _gameplayController = container.Resolve<GameplayController>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
}

void UIFirstLevelHandler::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_objectsToHideOnFirstLevel", _objectsToHideOnFirstLevel)
      .Field("_objectsToShowOnFirstLevel", _objectsToShowOnFirstLevel);
}

void UIFirstLevelHandler::RemapRefs(const engine::CloneMap& map) {
  for (auto& o : _objectsToHideOnFirstLevel) map.RemapInPlace(o);
  for (auto& o : _objectsToShowOnFirstLevel) map.RemapInPlace(o);
}

void UIFirstLevelHandler::OnEnable() {
  if (_registered) return;  // only when first enabled
  _registered = true;
  if (_dispatcher) _dispatcher->AddHandler("ToMenu", [self = engine::Ref<UIFirstLevelHandler>(this)] {
    if (self) self->Switch();
  });
  Switch();
}

void UIFirstLevelHandler::SetForceFirstLevel(bool force) {
  _forceFirstLevel = force;
  // Before the first enable the flag is only stored; the Switch in OnEnable then applies it.
  if (_registered) Switch();
}

void UIFirstLevelHandler::Switch() {
  // With no controller the level counts as a later one unless forced.
  bool first = _forceFirstLevel || (_gameplayController && _gameplayController->AbsoluteLevelNum() == 1);
  for (auto& o : _objectsToHideOnFirstLevel)
    if (o) o->SetActive(!first);
  for (auto& o : _objectsToShowOnFirstLevel)
    if (o) o->SetActive(first);
}
