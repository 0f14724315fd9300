#pragma once
// One upgrade card of the menu: level, current value, gain and price; buys with soft
// currency, or, while the panel offers it, for a rewarded ad.
#include <string>

#include "economy/UpgradeType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "ui/SimpleNotifierPendulum.h"

class GameplayController;
class MetaController;
class IAdvertisement;
namespace Quarnel::Currency {
class Currency;
class CurrencyManager;
}
namespace engine {
class TemplateFieldReader;
}

class UIUpgradeElement : public engine::ComponentT<UIUpgradeElement> {
 public:
  UIUpgradeElement() { SetHooks(0); }
  UIUpgradeElement(const UIUpgradeElement& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  engine::Event<UIUpgradeElement&> VisualUpdated;

  void OnClick();
  void SetAds(bool toggle);
  void UpdateVisual();
  bool IsAdsUsing() const { return _isForAds; }
  UpgradeType CurrentType() const { return _upgradeType; }
  bool IsAvailable() const;
  static constexpr float OFFER_PAUSE_SECONDS = 3;
  static constexpr int OFFER_BEATS = 3;
  // "#.##": up to two decimals, no trailing zeros, nothing before the point for a fraction.
  static std::string Value(float value);
  // The gain of one level, with at most two decimals.
  static std::string Gain(float value);

 private:
  struct Numbers {
    int level = 1;
    float current = 0, next = 0, cost = 0;
  };
  Numbers Read() const;
  void SetAvailability(bool isEnough);
  void SetBack(bool active);

  engine::Ref<engine::UIImage> _backImage;
  engine::Color _activeColor{0.98f, 0.76f, 0.22f, 1};
  engine::Color _disabledColor{0.45f, 0.47f, 0.52f, 1};
  engine::Ref<engine::UIText> _valueText, _levelText, _costText, _diffText;
  engine::Ref<engine::UIButton> _upgradeButton;
  UpgradeType _upgradeType = UpgradeType::Start;
  engine::Ref<engine::GameObject> _buyTextObject, _adsTextObject;
  engine::Ref<SimpleNotifierPendulum> _notifierPendulum;

  engine::Ref<MetaController> _meta;
  engine::Ref<Quarnel::Currency::CurrencyManager> _currencies;
  engine::Ref<IAdvertisement> _advertisement;
  engine::Ref<GameplayController> _gameplayController;
  Quarnel::Currency::Currency* _soft = nullptr;
  bool _isForAds = false;
  bool _isAvailable = false;
  std::vector<engine::Subscription> _subscriptions;
};
