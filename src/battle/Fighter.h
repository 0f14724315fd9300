#pragma once
// One unit of population on the move. Fighters have no Update of their own: the
// movement system moves them, checks arrivals and contacts (thousands of them).
// A fighter lives many lives on one pooled object; LifeId tells them apart, so a
// shot aimed at one life never lands on the next.
#include <cstdint>
#include <vector>

#include "battle/FighterSlots.h"
#include "battle/IFighterSkinSetter.h"
#include "battle/PathNode.h"
#include "battle/PlayerType.h"
#include "engine/ColliderId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

class Building;
class FighterPool;
class FighterMovementSystem;

class Fighter : public engine::ComponentT<Fighter> {
 public:
  static constexpr float NORMAL_SPEED = 3.0f;

  // Every fighter of the world `scene` is, at the end of Init and once per death.
  static engine::Event<Fighter&>& FighterCreated(engine::Scene& scene);
  static engine::Event<Fighter&>& FighterDied(engine::Scene& scene);
  // A fighter at the end of its path, just before it reaches its target building.
  static engine::Event<Fighter&>& FighterArrived(engine::Scene& scene);
  engine::Event<> Died;

  Fighter() { SetHooks(0); }
  Fighter(const Fighter& other);

  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  PlayerType Owner() const { return _owner; }
  float Speed() const { return _speed; }
  int Amount() const { return _amount; }
  bool IsDied() const { return _isDied; }
  uint64_t LifeId() const { return _lifeId; }
  // The lane across the path: 0 left edge, 1 right edge.
  float Step() const { return _step; }
  const engine::Ref<Building>& Target() const { return _target; }
  float Radius() const { return _radius; }
  float ColliderRadius() const { return _colliderRadius; }
  engine::LayerMask EnemyLayerMask() const { return _enemyLayerMask; }

  void Init(PlayerType owner, engine::Ref<Building> target, float step, PathArray path, int amount, float speed);
  // The world position; the movement system writes the transform first if it is behind.
  engine::Vec3 Position() const;
  // The first waypoint ahead, or the fighter's own position when none is left.
  engine::Vec3 GetWaypoint() const;
  bool HasWaypoint() const { return _path && _nextWaypoint < _path->size(); }
  void CheckDestination();
  // The same test at a position the movement system already holds.
  void CheckDestination(engine::Vec3 position);
  // Kills once per life; later calls in the same life do nothing.
  void Die(bool withoutEffect);
  // Keeps a subscription to this life's Died until the life ends.
  void KeepForThisLife(engine::Subscription link);

  // Editor-set template configuration.
  void SetRadius(float radius) { _radius = radius; }
  void SetColliderRadius(float radius) { _colliderRadius = radius; }
  void SetDeathEffect(engine::Ref<engine::GameObject> effect) { _deathEffect = std::move(effect); }
  void SetSpeed(float speed) { _speed = speed; }

  // Plumbing of the pool and the movement system.
  void SetPool(engine::Ref<FighterPool> pool) { _pool = std::move(pool); }
  void AttachToSystem(engine::Ref<FighterMovementSystem> system, FighterSlots::Handle handle);
  void DetachFromSystem();
  FighterSlots::Handle SystemHandle() const { return _systemHandle; }
  bool IsInSystem() const { return static_cast<bool>(_system); }
  // How near a waypoint counts as reached; scales with the fighter.
  float ArrivalTolerance() const;

 private:
  static constexpr float DISTANCE_TOLERANCE = 0.5f;

  void SyncTransform() const;
  void SpawnDeathEffect();
  void EndLife();
  void ReturnToPool();

  float _radius = 0.1f;
  float _colliderRadius = 0.1f;
  engine::Ref<engine::GameObject> _deathEffect;
  engine::LayerMask _enemyLayerMask = 0;
  PlayerType _owner = PlayerType::Neutral;
  engine::Ref<Building> _target;
  engine::Ref<IFighterSkinSetter> _skinSetter;
  bool _isDied = true;
  int _amount = 1;
  float _speed = 5;
  // The waypoint queue: the lane `_step` through each node of `_path`, from `_nextWaypoint` on.
  PathArray _path;
  float _step = 0.5f;
  size_t _nextWaypoint = 0;
  uint64_t _lifeId = 0;
  std::vector<engine::Subscription> _lifeLinks;
  engine::Ref<FighterPool> _pool;
  engine::Ref<FighterMovementSystem> _system;
  FighterSlots::Handle _systemHandle;
};
