/*
 * Ties the break event to an interstitial request. Start registers a handler that calls Lock,
 * which disables the button and starts the delayed request. The button is enabled again by a
 * callback given to the advertisement service, or directly when there is no such service.
 */
#include "services/InterstitialBlocker.h"

#include "engine/Container.h"
#include "engine/TemplateFieldReader.h"
#include "match/GameplayController.h"
#include "engine/EventUIDispatcher.h"

InterstitialBlocker::InterstitialBlocker(const InterstitialBlocker& other)
    : ComponentT(other), _button(other._button), _placement(other._placement) {
  // The injected services and _registered are not copied, so a copy needs its own Inject and then
  // registers its own handler in Start.
  SetHooks(0);
}

void InterstitialBlocker::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_button", _button).Field("_placement", _placement);
}

void InterstitialBlocker::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_button); }

void InterstitialBlocker::Inject(engine::Container& container) {
  _advertisement = container.Resolve<IAdvertisement>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
  _gameplayController = container.Resolve<GameplayController>();
}

void InterstitialBlocker::Start() {
  // The flag keeps a second Start from adding another handler, which would ask for two ads per
  // break.
  if (_registered || !_dispatcher) return;
  _registered = true;
  _dispatcher->AddHandler(BREAK_EVENT, [self = engine::Ref<InterstitialBlocker>(this)] {
    if (self) self->Lock();
  });
}

void InterstitialBlocker::Lock() {
  if (_button) _button->interactable = false;
  StartCoroutine(ShowAfterDelay());
}

engine::Routine InterstitialBlocker::ShowAfterDelay() {
  co_await engine::WaitForSeconds(DELAY);
  // The callback holds its own reference to the button, not to this component, so it can run
  // whenever the ad ends.
  engine::Ref<engine::UIButton> button = _button;
  auto unlock = [button] {
    if (button) button->interactable = true;
  };
  // Read after the delay, so it is the level number at the time of the request, or 0 without a
  // controller.
  int level = _gameplayController ? _gameplayController->AbsoluteLevelNum() : 0;
  if (_advertisement) _advertisement->TryShowInterstitial(unlock, _placement, level);
  else unlock();
}
