#pragma once
// What was earned while away: the time and the amount, a needle sweeping over
// multiplier sections that a rewarded ad applies, or the plain amount with no thanks.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/UIButton.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "ui/DigitUIElementAnimation.h"
#include "ui/Section.h"

class OfflineEarning;
class IAdvertisement;
namespace Quarnel::Currency {
class CurrencyManager;
}
namespace engine {
class TemplateFieldReader;
class UIView;
}

class UIOfflineEarning : public engine::ComponentT<UIOfflineEarning> {
 public:
  static constexpr const char* SOFT_ID = "Soft";

  UIOfflineEarning() { SetHooks(engine::HOOK_UPDATE); }
  UIOfflineEarning(const UIOfflineEarning& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void OnShowed();
  void OnMultClick();
  void OnContinueClick();
  void OnNoThanksClick();
  float Mult() const { return _mult; }
  // "05H:30M:12S" after the time sign.
  static std::string TimeCaption(engine::TimeSpan span);
  // The multiplier at needle position p: the first section holding it, else the last one's.
  static float MultAt(const std::vector<engine::Ref<Section>>& sections, float p);

 private:
  void ShowReward();
  void MoveNeedle(float p);
  void Pay(float amount);
  void OnMultiplied();

  engine::Ref<engine::GameObject> _game;
  engine::Ref<engine::RectTransform> _needle;
  engine::Ref<engine::UIText> _timeText;
  engine::Ref<DigitUIElementAnimation> _rewardText;
  engine::Ref<engine::UIButton> _multButton, _continueButton, _noThanksButton;
  float _sweepSeconds = 1.2f;
  std::vector<engine::Ref<Section>> _sections;
  float _mult = 0;
  bool _needleRunning = false;
  float _needlePosition = 0;
  float _needleDirection = 1;
  bool _paid = false;

  engine::Ref<OfflineEarning> _earning;
  engine::Ref<Quarnel::Currency::CurrencyManager> _currencies;
  engine::Ref<IAdvertisement> _advertisement;
  engine::Ref<engine::UIView> _view;
  std::vector<engine::Subscription> _subscriptions;
};
