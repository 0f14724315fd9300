#pragma once
// Turns a building's order into fighters: waves of up to UNITS_PER_WAVE every
// GetBurstDelay() seconds, each wave spread across the path's width, all fighters of
// one order in one fighter group. One order at a time; a new one replaces it.
#include <memory>

#include "battle/FighterGroup.h"
#include "battle/ILevelHost.h"
#include "battle/PathNode.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "extensions/AsyncFunc.h"

class Building;
class Fighter;
class FighterPool;

class Spawner : public engine::ComponentT<Spawner> {
 public:
  static constexpr int UNITS_PER_WAVE = 5;

  Spawner() { SetHooks(0); }
  Spawner(const Spawner& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  const engine::Ref<::Fighter>& Fighter() const { return _fighter; }
  void SetFighter(engine::Ref<::Fighter> fighter) { _fighter = std::move(fighter); }
  // Seconds between waves: a fighter at normal speed covers one wave length in it.
  float GetBurstDelay() const;
  // Stops a running order first; its unsent units stay in the building.
  void SpawnAndSend(int amount, engine::Ref<Building> target, PathArray path);
  void StopSending();

  bool IsSending() const { return _spawnRoutine && _spawnRoutine->IsProcessing(); }
  int TargetAmount() const { return _targetAmount; }
  const engine::Ref<Building>& TargetBuilding() const { return _targetBuilding; }

  // The lane of the i-th fighter of a wave: 0.5, 0.75, 0.25, 1.0, 0.0.
  static float StepOf(int i);

 private:
  static constexpr float BURST_WAVES_LEN = 0.75f;

  engine::Routine SendRoutine();
  void BurstWave(int count, engine::Quat rotation, int group, int allocated);
  void CreateEntity(engine::Vec3 position, engine::Quat rotation, const engine::Ref<Building>& target, float step,
                    int group, int amount);
  float BuildingScale() const;
  engine::Quat FacingTo(const Building& target) const;
  PointArray CentreLine() const;
  engine::GameObject* FighterParent() const;

  engine::Ref<::Fighter> _fighter;
  engine::Container* _container = nullptr;  // the scene's; it outlives every object it injects
  engine::Ref<ILevelHost> _levelController;
  engine::Ref<FighterPool> _pool;
  std::unique_ptr<Quarnel::Extensions::AsyncFunc> _spawnRoutine;
  int _targetAmount = 0;
  engine::Ref<Building> _targetBuilding;
  engine::Ref<Building> _selfBuilding;
  PathArray _path;
};
