#pragma once
// Shows and hides a building object with a little flourish: it grows back to its
// authored size with an overshoot while making one full turn, and shrinks away with
// a pull-back first. An authoring aid; the battle itself never calls it.
#include "engine/Component.h"
#include "engine/Math.h"

class BuildingVisual : public engine::ComponentT<BuildingVisual> {
 public:
  BuildingVisual() { SetHooks(0); }
  BuildingVisual(const BuildingVisual& other);

  void Awake() override;
  void OnDestroy() override;

  bool IsVisible() const { return _isVisible; }
  void Show(bool isInstant);
  void Hide(bool isInstant);

  // Editor-set.
  void SetEffectDuration(float seconds) { _effectDuration = seconds; }
  float EffectDuration() const { return _effectDuration; }

 private:
  void KillTweens();
  uint64_t TweenId() const { return InstanceId(); }

  float _effectDuration = 0.5f;
  bool _isVisible = true;
  engine::Vec3 _startScale = engine::Vec3::One();
};
