/*
 * Decides when an upgrade card turns into an ad offer. Awake gathers the cards, and Start
 * subscribes to the events that drive the rest: each started game raises a counter, while a
 * stopped game or a change of the Soft balance runs CheckOffer again. A free upgrade leads to
 * Reset, which zeroes the counter and takes the offer off the cards.
 */
#include "ui/UIUpgradeElementsController.h"

#include "economy/CurrencyManager.h"
#include "economy/MetaController.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "match/GameplayController.h"

void UIUpgradeElementsController::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_gamesBetweenOffers", _gamesBetweenOffers)
      .Check("_gamesBetweenOffers", _gamesBetweenOffers >= 0, "must not be negative");
}

void UIUpgradeElementsController::Inject(engine::Container& container) {
  _meta = container.Resolve<MetaController>();
  _gameplayController = container.Resolve<GameplayController>();
  _currencies = container.Resolve<Quarnel::Currency::CurrencyManager>();
}

void UIUpgradeElementsController::Awake() {
  for (auto& card : gameObject().GetComponentsInChildren<UIUpgradeElement>(true)) _upgradeElements.push_back(card);
}

void UIUpgradeElementsController::Start() {
  engine::Ref<UIUpgradeElementsController> self(this);
  auto check = [self] {
    if (self) self->CheckOffer();
  };
  if (_meta)
    _subscriptions.push_back(_meta->UpgradedForFree.Subscribe([self] {
      if (self) self->Reset();
    }));
  if (_gameplayController) {
    _subscriptions.push_back(_gameplayController->GameStarted.Subscribe([self] {
      if (self) ++self->_gamesCounter;
    }));
    _subscriptions.push_back(_gameplayController->GameStopped.Subscribe([check](StopType) { check(); }));
  }
  if (auto* soft = _currencies ? _currencies->GetCurrency("Soft") : nullptr)
    _subscriptions.push_back(soft->Updated.Subscribe([check](float) { check(); }));
  // Covers a _gamesBetweenOffers of 0, where an offer is due before the first game; with the
  // default 1 this call returns early.
  CheckOffer();
}

void UIUpgradeElementsController::OnDestroy() { _subscriptions.clear(); }

void UIUpgradeElementsController::CheckOffer() {
  // The counter is not spent here, so after enough games later checks keep passing until Reset.
  if (_gamesCounter < _gamesBetweenOffers || !_meta) return;
  if (!scene()) return;
  UpgradeType most = _meta->GetMostExpensiveUpgrade(scene()->cosmeticRandom());  // a menu offer never changes a match
  // Scans the cards before changing one: a running offer anywhere blocks a new one.
  for (auto& card : _upgradeElements)
    if (card && card->IsAdsUsing()) return;
  for (auto& card : _upgradeElements)
    if (card && card->CurrentType() == most && !card->IsAvailable()) card->SetAds(true);
}

void UIUpgradeElementsController::Reset() {
  _gamesCounter = 0;
  for (auto& card : _upgradeElements) {
    if (!card) continue;
    card->SetAds(false);
    card->UpdateVisual();
  }
}
