#pragma once
// The growth sign over a building of the human side: a plus that floats up and
// fades while the building grows, a pause sign once it is full. Hidden on every
// other side's buildings; checked every frame, so a capture shows or hides it on
// the next one.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenSequenceHandle.h"

class Building;
class Population;

class GrowthInformer : public engine::ComponentT<GrowthInformer> {
 public:
  static constexpr float FLOAT_TO_Y = 0.5f;  // local height the plus floats up to
  static constexpr float FLOAT_SECONDS = 2;
  static constexpr float MOVE_SECONDS = 0.5f;

  GrowthInformer() = default;
  GrowthInformer(const GrowthInformer& other);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // Moves the sign to the place authored for this building level (clamped to the list).
  void MoveToLevel(int level);
  // Out of sight for good (its stage retired): the plus stops floating where it stands,
  // the signs stay as they are.
  void StopFloatingForGood() { _growthSequence.Kill(); }

  // Shown (the building is the human side's) and floating the plus.
  bool IsShown() const { return _holder && _holder->activeSelf(); }
  bool IsGrowingEffectOn() const { return _isGrowingEffectOn; }
  int CurrentLevel() const { return _currentLevel; }

  // Editor-set.
  void SetNodes(engine::Ref<engine::GameObject> holder, engine::Ref<engine::GameObject> plus,
                engine::Ref<engine::GameObject> pause) {
    _holder = std::move(holder);
    _plusObject = std::move(plus);
    _pauseObject = std::move(pause);
  }
  void SetLevelPositions(std::vector<engine::Vec3> positions) { _levelPositions = std::move(positions); }

 private:
  bool PopulationSwitchedOn() const;
  void StartEffect();
  void StopEffect();
  void SetHolderShown(bool shown);
  uint64_t TweenId() const { return InstanceId(); }

  engine::Ref<engine::GameObject> _holder;
  engine::Ref<engine::GameObject> _plusObject;
  engine::Ref<engine::GameObject> _pauseObject;
  std::vector<engine::Vec3> _levelPositions;
  engine::Ref<engine::SpriteRenderer> _plusRenderer;
  engine::Vec3 _plusStartPos;
  // The plus is put back to this too when the effect stops, so a restart floats it
  // from full opacity rather than from wherever the fade was cut off.
  engine::Color _plusStartColor = engine::Color::White();
  engine::Ref<Building> _building;
  engine::Ref<Population> _population;
  engine::TweenSequenceHandle _growthSequence;
  bool _isGrowingEffectOn = true;
  int _currentLevel = -1;
};
