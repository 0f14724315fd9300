/*
 * Connects a button's click to the UI event dispatcher, with the event name read from the
 * template.
 */
#include "ui/UIEventButton.h"

#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIButton.h"

void UIEventButton::Inject(engine::Container& container) { _dispatcher = container.Resolve<EventUIDispatcher>(); }

void UIEventButton::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_event", _event); }

void UIEventButton::Awake() {
  if (auto button = GetComponent<engine::UIButton>()) _click = button->OnClick.Subscribe([this] { Click(); });
}

void UIEventButton::Click() {
  // A missing dispatcher or an empty name makes the click do nothing.
  if (_dispatcher && !_event.empty()) _dispatcher->Raise(_event);
}
