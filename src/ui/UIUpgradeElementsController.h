#pragma once
// The menu's upgrade panel: when the player cannot afford the most expensive upgrade,
// its card is offered for a rewarded ad, at most once per `_gamesBetweenOffers` matches.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/UIUpgradeElement.h"

namespace engine {
class TemplateFieldReader;
}

class UIUpgradeElementsController : public engine::ComponentT<UIUpgradeElementsController> {
 public:
  UIUpgradeElementsController() { SetHooks(0); }
  UIUpgradeElementsController(const UIUpgradeElementsController& other)
      : ComponentT(other), _gamesBetweenOffers(other._gamesBetweenOffers) {
    SetHooks(0);
  }

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void Reset();
  int GamesCounter() const { return _gamesCounter; }

 private:
  void CheckOffer();

  int _gamesBetweenOffers = 1;
  std::vector<engine::Ref<UIUpgradeElement>> _upgradeElements;
  int _gamesCounter = 0;
  engine::Ref<MetaController> _meta;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<Quarnel::Currency::CurrencyManager> _currencies;
  std::vector<engine::Subscription> _subscriptions;
};
