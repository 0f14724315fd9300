#pragma once
// The game's own rating prompt: shown on RateUs.Requested, hidden on Closed. The
// rating is the slider's value, rounded up to a whole number; the stars set it and
// light up to it. The rate button works only above 0.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UISlider.h"
#include "engine/UIView.h"

class RateUs;
namespace engine {
class TemplateFieldReader;
}

class UIRateUs : public engine::ComponentT<UIRateUs> {
 public:
  UIRateUs() { SetHooks(0); }
  UIRateUs(const UIRateUs& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  // The buttons when the prompt is built in code (content sets them as fields).
  void SetButtons(engine::Ref<engine::UIButton> rateButton, engine::Ref<engine::UIButton> closeButton) {
    _rateButton = std::move(rateButton);
    _closeButton = std::move(closeButton);
  }
  void Reset();
  void HandleRate(float value);
  void OnRateClicked();
  void OnCloseClicked();
  void SetEstimate(int stars);

 private:
  void ShowStars(int value);

  engine::Ref<engine::UIButton> _rateButton;
  engine::Ref<engine::UIButton> _closeButton;
  std::vector<engine::Ref<engine::UIButton>> _stars;
  engine::Ref<engine::UISlider> _rateSlider;
  engine::Ref<engine::UIView> _rateUsView;
  engine::Ref<RateUs> _rateUs;
  std::vector<engine::Subscription> _subscriptions;
};
