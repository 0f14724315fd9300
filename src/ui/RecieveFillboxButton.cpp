/*
 * Turns a click on the button of the same object into the "OpenFillbox" event; without a button or
 * a dispatcher it does nothing.
 */
#include "ui/RecieveFillboxButton.h"

#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"

void RecieveFillboxButton::Inject(engine::Container& container) { _dispatcher = container.Resolve<EventUIDispatcher>(); }

void RecieveFillboxButton::Awake() {
  if (auto button = GetComponent<engine::UIButton>()) _click = button->OnClick.Subscribe([this] { OnClick(); });
}

void RecieveFillboxButton::OnClick() {
  if (_dispatcher) _dispatcher->Raise("OpenFillbox");
}
