#pragma once
// A result-screen button that asks for an interstitial before the flow goes on: on
// click it goes dead, tries the interstitial at its placement, and when that is
// over raises its UI event (and, if given, asks for a rating).
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/UIButton.h"
#include "match/IAdvertisement.h"
#include "match/IRateUs.h"

class EventUIDispatcher;
class GameplayController;
class LevelSystem;
namespace engine {
class TemplateFieldReader;
}

class UIAdvertisedEventButton : public engine::ComponentT<UIAdvertisedEventButton> {
 public:
  UIAdvertisedEventButton() { SetHooks(0); }
  UIAdvertisedEventButton(const UIAdvertisedEventButton& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void OnEnable() override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void Click();

 private:
  int LevelNumber() const;
  void Continue();

  std::string _event;
  std::string _placement;
  std::string _levelNumber = "absolute";  // "absolute" or "catalogue"
  std::string _ratePlacement;             // empty: no rating request
  engine::Ref<engine::UIButton> _button;
  engine::Ref<IAdvertisement> _advertisement;
  engine::Ref<IRateUs> _rateUs;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<LevelSystem> _levelSystem;
  engine::Subscription _click;
};
