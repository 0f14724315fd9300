/*
 * Looks for the nearest hostile fighter once per pause and plays each shot as one tween sequence:
 * turn the gun, stretch the ray, strike, recover. The kill happens in a callback well after the
 * search, so the target may have died or been reused by then. The sequence carries the tower's
 * InstanceId, by which a new shot or OnDestroy removes it. Gun and ray parts are optional; idle
 * tweens of equal length stand in for them.
 */
#include "battle/Tower.h"

#include <cmath>
#include <memory>

#include "battle/Building.h"
#include "battle/Fighter.h"
#include "battle/FighterMovementSystem.h"
#include "engine/Container.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"

using engine::Vec3;

namespace {
// Held per scene, so a listener hears the towers of its own scene.
struct TowerEvents {
  engine::Event<Tower&> shot;
};
}  // namespace

engine::Event<Tower&>& Tower::Shot(engine::Scene& scene) { return scene.Local<TowerEvents>().shot; }

Tower::Tower(const Tower& other)
    : ComponentT(other),
      _radius(other._radius),
      _fireRate(other._fireRate),
      _layerMask(other._layerMask),
      _gunHolder(other._gunHolder),
      _gunTriangleVisual(other._gunTriangleVisual),
      _gunPoint(other._gunPoint),
      _towerRadius(other._towerRadius),
      _shootRayMultiplier(other._shootRayMultiplier) {}

void Tower::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_gunHolder);
  map.RemapInPlace(_gunTriangleVisual);
  map.RemapInPlace(_gunPoint);
  map.RemapInPlace(_towerRadius);
}

void Tower::Inject(engine::Container& container) { _fighters = container.Resolve<FighterMovementSystem>(); }

void Tower::Awake() {
  _building = GetComponent<Building>();
  _shootLineRenderer = gameObject().GetComponentInChildren<engine::LineRenderer>();
  // Shots per second become seconds: 2 gives 0.5. A rate of 0 gives infinity, and the tower then
  // holds its fire.
  _pauseBetweenShots = 1 / _fireRate;
}

void Tower::OnEnable() { SetNodesVisible(true); }

void Tower::OnDisable() { SetNodesVisible(false); }

// The sequence's callbacks capture this, so it must not outlive the tower.
void Tower::OnDestroy() {
  if (scene()) Tweens().Kill(InstanceId());
}

void Tower::SetNodesVisible(bool visible) {
  if (_gunHolder) _gunHolder->SetActive(visible);
  if (_towerRadius) _towerRadius->SetActive(visible);
}

// Changes numbers only; the range circle keeps its size until SetRadius.
void Tower::Configure(float radius, float fireRate, float shootRayMultiplier) {
  _radius = radius;
  _fireRate = fireRate;
  _pauseBetweenShots = 1 / fireRate;
  _shootRayMultiplier = shootRayMultiplier;
}

void Tower::SetNodes(engine::Ref<engine::GameObject> gunHolder, engine::Ref<engine::GameObject> gunTriangleVisual,
                     engine::Ref<engine::GameObject> gunPoint, engine::Ref<engine::GameObject> towerRadius) {
  _gunHolder = std::move(gunHolder);
  _gunTriangleVisual = std::move(gunTriangleVisual);
  _gunPoint = std::move(gunPoint);
  _towerRadius = std::move(towerRadius);
}

// Targeting uses the new radius at once, while the circle eases to it over 0.1 s. Its scale is the
// diameter, so 1.5 becomes 3.
void Tower::SetRadius(float radius) {
  _radius = radius;
  if (!_towerRadius || !scene()) return;
  engine::Transform& t = _towerRadius->transform();
  float diameter = 2 * radius;
  // The lambdas hold a bare reference to the transform, hence the tween is tied to that node's
  // Life.
  Tweens().To([&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, {diameter, diameter, diameter},
              0.1f, _towerRadius->Life());
}

void Tower::SetFireRate(float fireRate) {
  _fireRate = fireRate;
  _pauseBetweenShots = 1 / fireRate;
}

engine::TweenManager& Tower::Tweens() const { return scene()->tweens(); }

// Searches the scene when injection gave nothing, and keeps what it finds.
FighterMovementSystem* Tower::Fighters() {
  if (!_fighters && scene()) _fighters = scene()->FindObjectOfType<FighterMovementSystem>();
  return _fighters.Get();
}

// ---- shooting

void Tower::Update() { HandleShooting(); }

void Tower::HandleShooting() {
  float now = time().time;
  if (now - _lastShotTime < _pauseBetweenShots) return;
  if (auto target = GetClosestEntity()) PerformShoot(*target);
  // Set even when nobody was in range, so the circle is searched once per pause rather than every
  // frame.
  _lastShotTime = now;
}

engine::Ref<Fighter> Tower::GetClosestEntity() {
  FighterMovementSystem* fighters = Fighters();
  if (!fighters || !_building) return {};
  Vec3 center = transform().position();
  // The movement system answers from its own cells when it can; the physics would
  // find the same fighters in the same order.
  if (!fighters->FightersInCircle(center.xy(), _radius, _layerMask, _near)) {
    scene()->physics().OverlapCircleAll(center.xy(), _radius, _layerMask, _hits);
    _near.clear();
    for (engine::ColliderId hit : _hits) _near.push_back(fighters->FindFighter(hit));
  }
  engine::Ref<Fighter> closest;
  float closestDistance = 0;
  for (const engine::Ref<Fighter>& fighter : _near) {
    if (!fighter || fighter->Owner() == _building->Owner() || fighter->Owner() == PlayerType::Neutral) continue;
    float distance = (fighter->Position() - center).SqrMagnitude();
    // Squared distances rank the same as plain ones. On a tie the first one found stays, so the
    // result depends on the order of _near.
    if (!closest || distance < closestDistance) {
      closest = fighter;
      closestDistance = distance;
    }
  }
  return closest;
}

void Tower::PerformShoot(Fighter& target) {
  engine::TweenManager& tweens = Tweens();
  // Removes the previous shot before the new one takes the same id, so two sequences do not move
  // one ray.
  tweens.Kill(InstanceId());
  // The ray needs two points before their positions are set; zero width hides it until AppendRay
  // widens it.
  SetRay(2, 0);
  Vec3 from = transform().position();
  // The ray goes to where the target stood when the shot began, even if it has moved since.
  Vec3 targetPosition = target.Position();
  float angle = std::atan2(targetPosition.y - from.y, targetPosition.x - from.x) * 57.29578f;
  engine::Ref<Fighter> aimed(target);
  // A pooled fighter can come back as another one; the life id tells them apart in the callback.
  uint64_t life = target.LifeId();

  auto sequence = tweens.Sequence(Life());
  AppendTurn(sequence, angle);
  // Both ray ends start at the gun, so the next step stretches the ray outwards from there.
  sequence.AppendCallback([this] { PlaceRayAtGunPoint(); });
  AppendRay(sequence, targetPosition);
  // Comes EFFECT_DURATION + 0.05 s into the sequence, once the ray has arrived.
  sequence.AppendCallback([aimed, life] {
    if (aimed && aimed->LifeId() == life && !aimed->IsDied()) aimed->Die(false);
  });
  sequence.Append(MoveGunTriangle(0, 0.05f));
  sequence.Append(RayWidthTo(0, EFFECT_DURATION));
  sequence.AppendCallback([this] { SetRay(0, 0); });
  sequence.SetId(InstanceId());
  // Raised as the shot starts, before the strike.
  Shot(*scene()).Invoke(*this);
}

void Tower::AppendTurn(engine::TweenSequenceHandle& sequence, float angle) {
  if (!_gunHolder) {
    // Keeps the strike at the same moment for a tower without a gun node.
    sequence.Append(Placeholder(EFFECT_DURATION));
    return;
  }
  engine::Transform& gun = _gunHolder->transform();
  sequence.Append(Tweens().Rotate([&gun] { return gun.localRotation(); }, [&gun](engine::Quat q) { gun.SetLocalRotation(q); },
                                  {0, 0, angle}, EFFECT_DURATION, engine::RotateMode::Fast, _gunHolder->Life()));
}

void Tower::AppendRay(engine::TweenSequenceHandle& sequence, Vec3 targetPosition) {
  engine::LineRenderer* ray = _shootLineRenderer.Get();
  if (ray) {
    sequence.Append(Tweens().To([ray] { return ray->GetPosition(1); }, [ray](Vec3 p) { ray->SetPosition(1, p); },
                                targetPosition, 0.05f, ray->Life()));
  } else {
    // The two joins below run alongside the step appended last, so one is needed even without a
    // ray.
    sequence.Append(Placeholder(0.05f));
  }
  sequence.Join(RayWidthTo(_shootRayMultiplier, 0.05f));
  sequence.Join(MoveGunTriangle(-GUN_RECOIL_DISTANCE, 0.05f));
}

engine::TweenHandle Tower::MoveGunTriangle(float x, float seconds) {
  if (!_gunTriangleVisual) return Placeholder(seconds);
  engine::Transform& t = _gunTriangleVisual->transform();
  return Tweens().To([&t] { return t.localPosition().x; },
                     [&t](float v) {
                       // Reads the position afresh on each step, so only x is driven and y and z
                       // stay as they are.
                       Vec3 p = t.localPosition();
                       t.SetLocalPosition({v, p.y, p.z});
                     },
                     x, seconds, _gunTriangleVisual->Life());
}

engine::TweenHandle Tower::RayWidthTo(float width, float seconds) {
  engine::LineRenderer* ray = _shootLineRenderer.Get();
  if (!ray) return Placeholder(seconds);
  return Tweens().To([ray] { return ray->width; }, [ray](float w) { ray->width = w; }, width, seconds, ray->Life());
}

engine::TweenHandle Tower::Placeholder(float seconds) {
  // Keeps the shot's timeline when a template lacks one of its parts.
  auto value = std::make_shared<float>(0.f);
  // The throwaway float is shared because both lambdas outlive this call.
  return Tweens().To([value] { return *value; }, [value](float v) { *value = v; }, 1.f, seconds, Life());
}

void Tower::PlaceRayAtGunPoint() {
  if (!_shootLineRenderer) return;
  Vec3 start = GunPointPosition();
  _shootLineRenderer->SetPosition(0, start);
  _shootLineRenderer->SetPosition(1, start);
}

void Tower::SetRay(int points, float width) {
  if (!_shootLineRenderer) return;
  _shootLineRenderer->SetPositionCount(points);
  _shootLineRenderer->width = width;
}

// Without a gun point the ray starts at the tower's own position.
Vec3 Tower::GunPointPosition() const { return _gunPoint ? _gunPoint->transform().position() : transform().position(); }
