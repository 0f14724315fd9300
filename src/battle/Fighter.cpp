/*
 * Runs the successive lives of a reusable fighter: Init starts one, CheckDestination moves it on
 * through its waypoints, and Die ends it and hands the object to its pool, or destroys it when it
 * has none. _isDied is set between lives, so Init expects it and Die does nothing while it holds.
 * The movement system can be ahead of the transform, so Position and Die call SyncTransform before
 * the transform is read.
 */
#include "battle/Fighter.h"

#include "battle/Building.h"
#include "battle/FighterLayers.h"
#include "battle/FighterMovementSystem.h"
#include "battle/FighterPool.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {
struct FighterEvents {
  engine::Event<Fighter&> created;
  engine::Event<Fighter&> died;
  engine::Event<Fighter&> arrived;
};
}  // namespace

engine::Event<Fighter&>& Fighter::FighterCreated(engine::Scene& scene) { return scene.Local<FighterEvents>().created; }
engine::Event<Fighter&>& Fighter::FighterDied(engine::Scene& scene) { return scene.Local<FighterEvents>().died; }
engine::Event<Fighter&>& Fighter::FighterArrived(engine::Scene& scene) {
  return scene.Local<FighterEvents>().arrived;
}

// Copies the template settings alone. Owner, path, target, pool and system keep their defaults, so
// a clone starts out died and waits for Init.
Fighter::Fighter(const Fighter& other)
    : ComponentT(other),
      _radius(other._radius),
      _colliderRadius(other._colliderRadius),
      _deathEffect(other._deathEffect),
      _speed(other._speed) {
  SetHooks(0);
}

void Fighter::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_deathEffect); }

void Fighter::Init(PlayerType owner, engine::Ref<Building> target, float step, PathArray path, int amount,
                   float speed) {
  if (!_isDied) engine::Log::Error("Fighter", "DOUBLE INIT");
  _amount = amount;
  _speed = speed;
  _isDied = false;
  ++_lifeId;
  _lifeLinks.clear();
  _skinSetter = GetComponent<IFighterSkinSetter>();
  _owner = owner;
  _enemyLayerMask = FighterLayers::EnemiesOf(owner);
  gameObject().layer = FighterLayers::LayerOf(owner);
  _path = std::move(path);
  _step = step;
  _nextWaypoint = 0;
  if (_skinSetter) _skinSetter->SetSkin(owner);
  _target = std::move(target);
  // Raised last, so listeners already see the new life's owner, path and target.
  if (scene()) FighterCreated(*scene()).Invoke(*this);
}

engine::Vec3 Fighter::GetWaypoint() const {
  return HasWaypoint() ? (*_path)[_nextWaypoint].GetPointByStep(_step) : Position();
}

void Fighter::SyncTransform() const {
  if (_system) _system->SyncTransform(*this);
}

engine::Vec3 Fighter::Position() const {
  SyncTransform();
  return transform().position();
}

// At scale 0.4 a waypoint counts as reached from 0.5 * 0.4 = 0.2 units away.
float Fighter::ArrivalTolerance() const { return DISTANCE_TOLERANCE * transform().localScale().x; }

void Fighter::CheckDestination() { CheckDestination(Position()); }

void Fighter::CheckDestination(engine::Vec3 position) {
  // One call passes at most one waypoint. Once the last is passed, or when there is no path, the
  // same call carries on to the arrival below.
  if (HasWaypoint() && engine::Vec3::Distance(position, GetWaypoint()) <= ArrivalTolerance()) ++_nextWaypoint;
  if (HasWaypoint()) return;
  // The event and TryOccupy must precede Die, which drops the path and _target.
  if (_target && scene()) FighterArrived(*scene()).Invoke(*this);
  if (_target) _target->TryOccupy(*this);
  Die(true);
}

void Fighter::Die(bool withoutEffect) {
  if (_isDied) return;
  SyncTransform();  // the effect and whoever looks later see where it fell
  // Set before any event goes out, so a listener that calls Die again returns at once and
  // OnDisable does not end the same life a second time.
  _isDied = true;
  if (!withoutEffect) SpawnDeathEffect();
  _path.reset();
  _nextWaypoint = 0;
  // Owner and target are still readable in these two events, but the path is gone. EndLife has to
  // come after Died, because it drops the subscriptions through which this life's listeners hear
  // it.
  if (scene()) FighterDied(*scene()).Invoke(*this);
  Died.Invoke();
  EndLife();
  ReturnToPool();
}

void Fighter::SpawnDeathEffect() {
  if (!_deathEffect || !scene()) return;
  engine::GameObject& effect = scene()->Instantiate(*_deathEffect);
  effect.transform().SetPosition(transform().position());
  effect.transform().SetRotation(engine::Quat::Identity());
  effect.transform().SetLocalScale(transform().localScale());
}

void Fighter::EndLife() {
  _lifeLinks.clear();
  _target.Reset();
}

void Fighter::ReturnToPool() {
  if (_pool) {
    _pool->Release(*this);
  } else if (scene()) {
    scene()->Destroy(gameObject());
  }
}

void Fighter::OnDisable() {
  // Switched off without dying (the pool cleared with the level): no longer alive.
  if (!_isDied) {
    // This way out spawns no effect and raises neither FighterDied nor Died.
    _isDied = true;
    _path.reset();
    EndLife();
  }
  if (_system) _system->Forget(*this);
}

void Fighter::KeepForThisLife(engine::Subscription link) {
  // EndLife has already run for a dead fighter, so a link stored now would linger until the next
  // Init; returning drops it instead.
  if (_isDied) return;
  _lifeLinks.push_back(std::move(link));
}

void Fighter::AttachToSystem(engine::Ref<FighterMovementSystem> system, FighterSlots::Handle handle) {
  _system = std::move(system);
  _systemHandle = handle;
}

void Fighter::DetachFromSystem() {
  _system.Reset();
  _systemHandle = {};
}
