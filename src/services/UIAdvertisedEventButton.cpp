/*
 * Puts an interstitial attempt between a button press and the event that press stands for. Awake
 * subscribes Click to the button; Click hands Continue to the ads as a callback, and Continue
 * raises the event and asks for the rating. With no ad service, Continue runs straight away, so
 * the flow does not depend on one being there.
 */
#include "services/UIAdvertisedEventButton.h"

#include "engine/Container.h"
#include "engine/TemplateFieldReader.h"
#include "match/GameplayController.h"
#include "match/LevelSystem.h"
#include "engine/EventUIDispatcher.h"

// Copies just the values ReadFields can set. The button, the services and the click subscription
// stay empty until the copy's own Inject and Awake fill them.
UIAdvertisedEventButton::UIAdvertisedEventButton(const UIAdvertisedEventButton& other)
    : ComponentT(other),
      _event(other._event),
      _placement(other._placement),
      _levelNumber(other._levelNumber),
      _ratePlacement(other._ratePlacement) {
  SetHooks(0);
}

void UIAdvertisedEventButton::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_event", _event)
      .Field("_placement", _placement)
      .Field("_levelNumber", _levelNumber)
      .Check("_levelNumber", _levelNumber == "absolute" || _levelNumber == "catalogue",
             "must be \"absolute\" or \"catalogue\"")
      .Field("_ratePlacement", _ratePlacement);
}

void UIAdvertisedEventButton::Inject(engine::Container& container) {
  _advertisement = container.Resolve<IAdvertisement>();
  _rateUs = container.Resolve<IRateUs>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
  _gameplayController = container.Resolve<GameplayController>();
  _levelSystem = container.Resolve<LevelSystem>();
}

void UIAdvertisedEventButton::Awake() {
  _button = GetComponent<engine::UIButton>();
  engine::Ref<UIAdvertisedEventButton> self(this);
  if (_button) _click = _button->OnClick.Subscribe([self] { if (self) self->Click(); });
}

// A screen shown again starts with a live button.
void UIAdvertisedEventButton::OnEnable() {
  if (_button) _button->interactable = true;
}

// The level reported with the ad attempt: "catalogue" takes LevelNum, any other value
// AbsoluteLevelNum, and a missing source gives 0.
int UIAdvertisedEventButton::LevelNumber() const {
  if (_levelNumber == "catalogue") return _levelSystem ? _levelSystem->LevelNum() : 0;
  return _gameplayController ? _gameplayController->AbsoluteLevelNum() : 0;
}

void UIAdvertisedEventButton::Click() {
  if (_button) _button->interactable = false;  // one press, one attempt
  engine::Ref<UIAdvertisedEventButton> self(this);
  auto next = [self] {
    if (self) self->Continue();
  };
  if (_advertisement) _advertisement->TryShowInterstitial(next, _placement, LevelNumber());
  else next();
}

void UIAdvertisedEventButton::Continue() {
  // Lifts the lock set in Click; until the ads call back, the button stays dead.
  if (_button) _button->interactable = true;
  if (_dispatcher && !_event.empty()) _dispatcher->Raise(_event);
  if (_rateUs && !_ratePlacement.empty()) _rateUs->TryRequest(_ratePlacement);
}
