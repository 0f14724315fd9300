#pragma once
// The win screen: pays the level reward, offers to triple it for a rewarded ad, and
// leads to the menu (after an interstitial attempt) or, with a full box, to the box.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "ui/DigitUIElementAnimation.h"

class EventUIDispatcher;
class GameplayController;
class MetaController;
class Fillbox;
class IAdvertisement;
namespace Quarnel::Currency {
class CurrencyManager;
}
namespace engine {
class TemplateFieldReader;
class UIView;
}

class UIWin : public engine::ComponentT<UIWin> {
 public:
  static constexpr const char* SOFT_ID = "Soft";

  UIWin() { SetHooks(0); }
  UIWin(const UIWin& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void OnStartShow();
  void OnGetIncreaseClick();
  void OnClaimClick();
  void OnExitClick() {}
  void SetClaimText(std::string text) { _claimText = std::move(text); }

 private:
  int RoundedReward() const;
  void OnIncreased();
  void Continue(int amount);

  engine::Ref<DigitUIElementAnimation> _rewardText;
  engine::Ref<engine::UIText> _increasedRewardText;
  engine::Ref<engine::UIText> _increaseRewardLabelText;
  engine::Ref<engine::UIButton> _increasedButton;
  engine::Ref<engine::UIButton> _noThanksButton;
  engine::Ref<engine::UIButton> _continueButton;
  std::string _claimText = "CLAIM";
  int _completedLevelNum = 1;
  bool _isIncreased = false;
  bool _claimed = false;  // one payment per show, however often the buttons are tapped

  engine::Ref<Quarnel::Currency::CurrencyManager> _currencies;
  engine::Ref<IAdvertisement> _advertisement;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Ref<MetaController> _meta;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<Fillbox> _fillbox;
  std::vector<engine::Subscription> _subscriptions;
};
