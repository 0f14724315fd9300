#pragma once
// Shows and hides a building object with a little flourish: it grows back to its
// authored size with an overshoot while making one full turn, and shrinks away with
// a pull-back first. An authoring aid; the battle itself never calls it.
//
// What grows, shrinks and turns is the look (the object's children, about the
// object's origin), never the object itself: spawning reads the building's scale for
// its fighters' size and speed, so a flourish must not touch it.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class BuildingVisual : public engine::ComponentT<BuildingVisual> {
 public:
  BuildingVisual() { SetHooks(0); }
  BuildingVisual(const BuildingVisual& other);

  void Awake() override;
  void OnDestroy() override;

  bool IsVisible() const { return _isVisible; }
  // How large the look stands against its authored size, and how far it has turned.
  float LookScale() const { return _lookScale; }
  float LookTurnDegrees() const { return _lookTurn; }
  void Show(bool isInstant);
  void Hide(bool isInstant);

  // Editor-set.
  void SetEffectDuration(float seconds) { _effectDuration = seconds; }
  float EffectDuration() const { return _effectDuration; }

 private:
  struct ChildRest {
    engine::Ref<engine::GameObject> child;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
  };

  void KillTweens();
  void PoseLook(float scale, float turnDegrees);
  uint64_t TweenId() const { return InstanceId(); }

  float _effectDuration = 0.5f;
  bool _isVisible = true;
  float _lookScale = 1;
  float _lookTurn = 0;
  std::vector<ChildRest> _rest;  // the children as authored
};
