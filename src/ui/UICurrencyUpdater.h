#pragma once
// A balance label that follows its currency: it pulses, counts to the new amount and,
// when colour changing is on, flashes green for a gain and red for a loss.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/UIText.h"

namespace Quarnel::Currency {
class Currency;
class CurrencyManager;
}
namespace engine {
class TemplateFieldReader;
}

class UICurrencyUpdater : public engine::ComponentT<UICurrencyUpdater> {
 public:
  UICurrencyUpdater() { SetHooks(0); }
  UICurrencyUpdater(const UICurrencyUpdater& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void Shake();
  // The label's number with no decimals.
  static std::string Caption(float amount);

 private:
  void ShowAtOnce();
  void OnUpdated(float delta);
  void AnimateTo(float amount);
  void FlashColor(bool grew);
  uint64_t ColorId() const { return InstanceId() * 4 + 1; }
  uint64_t ShakeId() const { return InstanceId() * 4 + 2; }

  float _duration = 0.75f;
  float _strength = 7;
  int _vibrato = 15;
  float _randomness = 15;
  bool _snapping = true;
  bool _fadeOut = true;
  std::string _currencyId = "Soft";
  float _updatingDuration = 0.5f;
  float _scaleChangeDuration = 0.1f;
  float _scaleUp = 1.5f;
  bool _useColorChanging = false;
  engine::Color _decreaseColor{0.95f, 0.3f, 0.25f, 1};
  engine::Color _increaseColor{0.36f, 0.85f, 0.45f, 1};
  engine::Color _baseColor = engine::Color::White();
  engine::Vec3 _startScale = engine::Vec3::One();
  engine::Vec3 _startPos{};
  engine::Ref<engine::UIText> _currencyText;
  engine::Ref<Quarnel::Currency::CurrencyManager> _manager;
  Quarnel::Currency::Currency* _currency = nullptr;  // lives as long as the manager
  float _shown = 0;
  engine::Subscription _updated;
};
