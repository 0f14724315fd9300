#pragma once
// A building that also shoots: once per pause it kills the nearest fighter in range
// that belongs neither to the building's current owner nor to Neutral. A shot is a
// 0.3 s animation (turn, ray, recoil) with the kill at 0.15 s, and only if the target
// is still in the life it was aimed in.
#include <cstdint>
#include <vector>

#include "battle/FighterLayers.h"
#include "engine/ColliderId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/TweenHandle.h"

class Building;
class Fighter;
class FighterMovementSystem;
namespace engine {
class TweenManager;
class TweenSequenceHandle;
}  // namespace engine

class Tower : public engine::ComponentT<Tower> {
 public:
  // Every shot of a tower in the world `scene` is, as it is fired.
  static engine::Event<Tower&>& Shot(engine::Scene& scene);

  static constexpr float EFFECT_DURATION = 0.1f;
  static constexpr float GUN_RECOIL_DISTANCE = 0.05f;

  Tower() = default;
  Tower(const Tower& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  float Radius() const { return _radius; }
  float FireRate() const { return _fireRate; }
  void SetRadius(float radius);
  void SetFireRate(float fireRate);

  // Editor-set.
  void Configure(float radius, float fireRate, float shootRayMultiplier);
  void SetLayerMask(engine::LayerMask mask) { _layerMask = mask; }
  void SetNodes(engine::Ref<engine::GameObject> gunHolder, engine::Ref<engine::GameObject> gunTriangleVisual,
                engine::Ref<engine::GameObject> gunPoint, engine::Ref<engine::GameObject> towerRadius);

  // The fighter the next check would shoot, or none.
  engine::Ref<Fighter> GetClosestEntity();

 private:
  void HandleShooting();
  void PerformShoot(Fighter& target);
  void SetNodesVisible(bool visible);
  void AppendTurn(engine::TweenSequenceHandle& sequence, float angle);
  void AppendRay(engine::TweenSequenceHandle& sequence, engine::Vec3 targetPosition);
  engine::TweenHandle MoveGunTriangle(float x, float seconds);
  engine::TweenHandle RayWidthTo(float width, float seconds);
  engine::TweenHandle Placeholder(float seconds);
  void PlaceRayAtGunPoint();
  void SetRay(int points, float width);
  engine::Vec3 GunPointPosition() const;
  FighterMovementSystem* Fighters();
  engine::TweenManager& Tweens() const;

  float _radius = 2;
  float _fireRate = 2;
  engine::LayerMask _layerMask = FighterLayers::AllFighters();
  engine::Ref<engine::GameObject> _gunHolder;
  engine::Ref<engine::GameObject> _gunTriangleVisual;
  engine::Ref<engine::GameObject> _gunPoint;
  engine::Ref<engine::GameObject> _towerRadius;
  float _shootRayMultiplier = 2;
  engine::Ref<Building> _building;
  float _lastShotTime = 0;
  float _pauseBetweenShots = 0.5f;
  engine::Ref<engine::LineRenderer> _shootLineRenderer;
  engine::Ref<FighterMovementSystem> _fighters;
  std::vector<engine::ColliderId> _hits;  // reused by every check
  std::vector<engine::Ref<Fighter>> _near;
};
