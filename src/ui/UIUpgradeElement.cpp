/*
 * Shows one upgrade's numbers and sells its next level, for soft currency or for a rewarded ad.
 * _upgradeType picks the upgrade in Read and again in OnClick, so the two have to agree. Updates
 * of the soft currency lead to UpdateVisual, which reads the numbers afresh, settles whether the
 * card can be bought and then tells its listeners. An ad offer is switched on from outside through
 * SetAds(true); it ends once the balance is found to cover the cost, or when the game stops. Start
 * needs the services that Inject resolves.
 */
#include "ui/UIUpgradeElement.h"

#include <fmt/format.h>

#include "economy/CurrencyManager.h"
#include "economy/MetaController.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "match/AdPlacements.h"
#include "match/GameplayController.h"
#include "match/IAdvertisement.h"

// Listeners of VisualUpdated, subscriptions and services aren't copied; a clone resolves and
// subscribes for itself in Inject, Awake and Start.
UIUpgradeElement::UIUpgradeElement(const UIUpgradeElement& other)
    : ComponentT(other),
      _backImage(other._backImage),
      _activeColor(other._activeColor),
      _disabledColor(other._disabledColor),
      _valueText(other._valueText),
      _levelText(other._levelText),
      _costText(other._costText),
      _diffText(other._diffText),
      _upgradeButton(other._upgradeButton),
      _upgradeType(other._upgradeType),
      _buyTextObject(other._buyTextObject),
      _adsTextObject(other._adsTextObject),
      _notifierPendulum(other._notifierPendulum) {
  SetHooks(0);
}

void UIUpgradeElement::RemapRefs(const engine::CloneMap& map) {
  for (auto* text : {&_valueText, &_levelText, &_costText, &_diffText}) map.RemapInPlace(*text);
  map.RemapInPlace(_backImage);
  map.RemapInPlace(_upgradeButton);
  map.RemapInPlace(_buyTextObject);
  map.RemapInPlace(_adsTextObject);
  map.RemapInPlace(_notifierPendulum);
}

void UIUpgradeElement::ReadFields(engine::TemplateFieldReader& reader) {
  std::string type = "Start";
  reader.Field("_backImage", _backImage)
      .Field("_activeColor", _activeColor)
      .Field("_disabledColor", _disabledColor)
      .Field("_valueText", _valueText)
      .Field("_levelText", _levelText)
      .Field("_costText", _costText)
      .Field("_diffText", _diffText)
      .Field("_upgradeButton", _upgradeButton)
      .Field("_buyTextObject", _buyTextObject)
      .Field("_adsTextObject", _adsTextObject)
      .Field("_notifierPendulum", _notifierPendulum)
      .Field("_upgradeType", type)
      .Check("_upgradeType", type == "Start" || type == "Spawn" || type == "Offline",
             "must be \"Start\", \"Spawn\" or \"Offline\"");
  // Any string other than Spawn and Offline ends up as Start, even one the Check above objects to.
  _upgradeType = type == "Spawn" ? UpgradeType::Spawn : type == "Offline" ? UpgradeType::Offline : UpgradeType::Start;
}

void UIUpgradeElement::Inject(engine::Container& container) {
  _meta = container.Resolve<MetaController>();
  _currencies = container.Resolve<Quarnel::Currency::CurrencyManager>();
  _advertisement = container.Resolve<IAdvertisement>();
  _gameplayController = container.Resolve<GameplayController>();
}

void UIUpgradeElement::Awake() {
  engine::Ref<UIUpgradeElement> self(this);
  if (_upgradeButton)
    _subscriptions.push_back(_upgradeButton->OnClick.Subscribe([self] {
      if (self) self->OnClick();
    }));
}

void UIUpgradeElement::Start() {
  _soft = _currencies ? _currencies->GetCurrency("Soft") : nullptr;
  engine::Ref<UIUpgradeElement> self(this);
  if (_soft)
    _subscriptions.push_back(_soft->Updated.Subscribe([self](float) {
      if (self) self->UpdateVisual();
    }));
  if (_gameplayController)
    _subscriptions.push_back(_gameplayController->GameStopped.Subscribe([self](StopType) {
      if (self) self->SetAds(false);
    }));
  // Puts the buy label up even when the player can't pay, a case in which UpdateVisual doesn't
  // touch the labels; UpdateVisual then sets colour and click state from the balance.
  SetAds(false);
  UpdateVisual();
}

void UIUpgradeElement::OnDestroy() { _subscriptions.clear(); }

// Asks the balance and the present cost instead of _isAvailable, which SetAvailability leaves as
// it was while an unaffordable card is on offer for an ad.
bool UIUpgradeElement::IsAvailable() const { return _soft && _meta && _soft->IsEnough(Read().cost); }

UIUpgradeElement::Numbers UIUpgradeElement::Read() const {
  Numbers n;
  // Without the controller the card shows level 1 and zeros.
  if (!_meta) return n;
  switch (_upgradeType) {
    case UpgradeType::Start:
      n = {_meta->PlayerStartPopulationLevel(), _meta->GetStartPopulation(PlayerType::First),
           _meta->GetNextStartPopulation(PlayerType::First), _meta->GetStartPopulationCost()};
      break;
    case UpgradeType::Spawn:
      n = {_meta->PlayerSpawnLevel(), _meta->GetPopulationRate(PlayerType::First),
           _meta->GetNextPopulationRate(PlayerType::First), _meta->GetPopulationRateCost()};
      break;
    case UpgradeType::Offline:
      n = {_meta->PlayerOfflineLevel(), _meta->GetOfflineEarning(), _meta->GetNextOfflineEarning(),
           _meta->GetOfflineEarningCost()};
      break;
  }
  return n;
}

std::string UIUpgradeElement::Value(float value) {
  // 1.5 goes from "1.50" to "1.5" and 10 from "10.00" to "10": the point stops the loop, so zeros
  // of the whole part survive. 0.25 ends as ".25", -0.25 as "-.25" and 0 as an empty string.
  std::string text = fmt::format("{:.2f}", value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text == "0" || text == "-0" ? "" : text;
}

std::string UIUpgradeElement::Gain(float value) {
  // Unlike Value, this keeps the leading zero and shows zero itself: 0.08000004 gives "0.08" and 0
  // gives "0".
  std::string text = fmt::format("{:.2f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

void UIUpgradeElement::UpdateVisual() {
  Numbers n = Read();
  SetAvailability(_soft && _soft->IsEnough(n.cost));
  if (_valueText) _valueText->SetText(Value(n.current));
  if (_costText) _costText->SetText(fmt::format("{}", n.cost));
  // Two decimals at most: the curves' float steps would otherwise show as +0.08000004.
  if (_diffText) _diffText->SetText("+" + Gain(n.next - n.current));
  if (_levelText) _levelText->SetText(fmt::format("LVL {}", n.level));
  // Invoked last, so listeners find the texts, button and offer flag already up to date.
  VisualUpdated.Invoke(*this);
}

void UIUpgradeElement::SetAvailability(bool isEnough) {
  // A standing ad offer outlives balance changes that still leave the cost out of reach; without
  // this return the button would be switched off under the offer.
  if (!isEnough && _isForAds) return;
  _isAvailable = isEnough;
  if (_upgradeButton) _upgradeButton->interactable = isEnough;
  SetBack(isEnough);
  if (isEnough) SetAds(false);
}

void UIUpgradeElement::SetBack(bool active) {
  if (_backImage) _backImage->color = active ? _activeColor : _disabledColor;
}

void UIUpgradeElement::SetAds(bool toggle) {
  _isForAds = toggle;
  if (_adsTextObject) _adsTextObject->SetActive(toggle);
  if (_buyTextObject) _buyTextObject->SetActive(!toggle);
  if (toggle) {
    if (_notifierPendulum) _notifierPendulum->StartFx(OFFER_PAUSE_SECONDS, OFFER_BEATS);
    // The offer is meant for a player who can't pay, so it opens the button that SetAvailability
    // had closed.
    if (_upgradeButton) _upgradeButton->interactable = true;
    SetBack(true);
  } else if (_notifierPendulum) {
    _notifierPendulum->StopFx();
  }
}

void UIUpgradeElement::OnClick() {
  if (!_meta) return;
  engine::Ref<MetaController> meta = _meta;
  if (_isForAds && _advertisement) {
    const char* placement = _upgradeType == UpgradeType::Start   ? AdPlacements::INCREASE_START_POPULATION
                            : _upgradeType == UpgradeType::Spawn ? AdPlacements::INCREASE_SPAWN_RATE
                                                                 : AdPlacements::INCREASE_OFFLINE_EARNING;
    UpgradeType type = _upgradeType;
    // The callback holds the controller and the type by value and not the card, so the reward
    // doesn't depend on the card still being there when the ad ends; if the controller is gone, it
    // does nothing.
    _advertisement->ShowRewardedVideo(
        [meta, type] {
          if (!meta) return;
          if (type == UpgradeType::Start) meta->IncreaseStartPopulationFree();
          else if (type == UpgradeType::Spawn) meta->IncreaseSpawnFree();
          else meta->IncreaseOfflineFree();
        },
        nullptr, nullptr, placement);
    UpdateVisual();
    return;
  }
  if (_upgradeType == UpgradeType::Start) _meta->IncreaseStartPopulation();
  else if (_upgradeType == UpgradeType::Spawn) _meta->IncreaseSpawn();
  else _meta->IncreaseOffline();
}
