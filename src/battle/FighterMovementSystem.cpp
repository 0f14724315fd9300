#include "battle/FighterMovementSystem.h"

#include <algorithm>
#include <cmath>

#include "battle/Fighter.h"
#include "battle/FighterLayers.h"
#include "engine/Container.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/WorkerPool.h"

namespace {
// Marks a fighter's collider tag, so colliders of anything else are never taken for one.
constexpr uint64_t FIGHTER_TAG = uint64_t{1} << 63;
}  // namespace

void FighterMovementSystem::Inject(engine::Container& container) {
  _levelController = container.Resolve<ILevelHost>();
}

void FighterMovementSystem::Awake() {
  _created = Fighter::FighterCreated(*scene()).Subscribe([this](Fighter& f) { Adopt(f); });
  _died = Fighter::FighterDied(*scene()).Subscribe([this](Fighter& f) { Forget(f); });
  if (_levelController) {
    _levelChanged = _levelController->OnLevelChanged([this] { Clear(); });
    _levelDestroyed = _levelController->OnLevelDestroyed([this] { Clear(); });
  }
}

void FighterMovementSystem::OnDestroy() {
  _created.Reset();
  _died.Reset();
  _levelChanged.Reset();
  _levelDestroyed.Reset();
  Clear();
}

engine::Physics2D& FighterMovementSystem::Physics() const { return scene()->physics(); }

uint64_t FighterMovementSystem::TagOf(FighterSlots::Handle handle) const {
  return FIGHTER_TAG | (uint64_t{handle.generation} << 32) | handle.index;
}

void FighterMovementSystem::Adopt(Fighter& fighter) {
  if (fighter.IsInSystem()) Forget(fighter);
  engine::Transform& t = fighter.transform();
  FighterSlots::Entry entry;
  entry.fighter = engine::Ref<Fighter>(fighter);
  entry.transform = &t;
  entry.position = t.position();
  entry.rotation = t.rotation();
  entry.destination = fighter.GetWaypoint();
  entry.speed = fighter.Speed();
  entry.tolerance = fighter.ArrivalTolerance();
  entry.contactRadius = fighter.Radius();
  entry.enemyMask = fighter.EnemyLayerMask();
  entry.side = static_cast<ContactFilter::Sides>(1u << static_cast<unsigned>(fighter.Owner()));
  entry.enemies = static_cast<ContactFilter::Sides>(~entry.side);
  FighterSlots::Handle handle = _fighters.Add(entry);
  float colliderRadius = fighter.ColliderRadius() * std::fabs(t.lossyScale().x);
  if (entry.contactRadius + colliderRadius > _contactReach) {
    _contactReach = entry.contactRadius + colliderRadius;
    _contactFilter.Disable();  // this frame's cells may be too small for it
  }
  _contactFilter.Add(entry.position.xy(), entry.side);  // born mid-frame: others must see it
  int index = _fighters.IndexOf(handle);
  _fighters.colliders[static_cast<size_t>(index)] =
      Physics().AddCircle(FighterLayers::LayerOf(fighter.Owner()), entry.position.xy(), colliderRadius, TagOf(handle));
  fighter.AttachToSystem(engine::Ref<FighterMovementSystem>(*this), handle);
}

void FighterMovementSystem::Forget(Fighter& fighter) {
  FighterSlots::Handle handle = fighter.SystemHandle();
  int index = _fighters.IndexOf(handle);
  fighter.DetachFromSystem();
  if (index < 0) return;
  engine::ColliderId collider = _fighters.colliders[static_cast<size_t>(index)];
  if (scene() && !collider.IsNone()) Physics().Remove(collider);
  _fighters.Remove(handle);
}

void FighterMovementSystem::Clear() {
  for (int i = 0; i < _fighters.Size(); ++i) {
    auto& fighter = _fighters.fighters[static_cast<size_t>(i)];
    if (fighter) Forget(*fighter);
  }
  _fighters.Clear();
}

std::vector<engine::Ref<Fighter>> FighterMovementSystem::Fighters() const {
  std::vector<engine::Ref<Fighter>> living;
  for (int i = 0; i < _fighters.Size(); ++i)
    if (_fighters.alive[static_cast<size_t>(i)]) living.push_back(_fighters.fighters[static_cast<size_t>(i)]);
  return living;
}

engine::Ref<Fighter> FighterMovementSystem::FindFighter(engine::ColliderId collider) const {
  uint64_t tag = Physics().UserTag(collider);
  if (!(tag & FIGHTER_TAG)) return {};
  FighterSlots::Handle handle{static_cast<uint32_t>(tag), static_cast<uint32_t>((tag & ~FIGHTER_TAG) >> 32)};
  int index = _fighters.IndexOf(handle);
  return index < 0 ? engine::Ref<Fighter>() : _fighters.fighters[static_cast<size_t>(index)];
}

void FighterMovementSystem::Update() {
  if (_fighters.Holes() > 0) _fighters.Compact();
  int count = _fighters.Size();
  if (count == 0) return;
  Move(time().deltaTime);
  SyncColliders();
  CheckDestinations(count);
  CheckContacts(count);
}

void FighterMovementSystem::Move(float deltaTime) {
  MovingJob job;
  job.Destinations = _fighters.destinations.data();
  job.RotationSpeed = ROTATION_SPEED;
  job.LinearSpeeds = _fighters.speeds.data();
  job.DeltaTime = deltaTime;
  job.Transforms = _fighters.transforms.data();
  job.Alive = _fighters.alive.data();
  job.Tolerances = _fighters.tolerances.data();
  job.Positions = _fighters.positions.data();
  job.Rotations = _fighters.rotations.data();
  job.Arrived = _fighters.arrived.data();
  int count = _fighters.Size();
  if (count < PARALLEL_MIN_COUNT) {
    job.Execute(0, count);
    return;
  }
  scene()->workers().ParallelFor(count, MIN_BATCH, [&job](int begin, int end) { job.Execute(begin, end); });
}

void FighterMovementSystem::SyncColliders() {
  auto count = static_cast<size_t>(_fighters.Size());
  Physics().SetPositions(_fighters.colliders.data(), _fighters.positions.data(), count);
  ContactFilter::Bounds bounds;
  for (size_t i = 0; i < count; ++i)
    if (_fighters.alive[i]) bounds.Include(_fighters.positions[i].xy());
  _contactFilter.Build(_fighters.positions.data(), _fighters.alive.data(), _fighters.sides.data(), count,
                       _contactReach, bounds);
}

void FighterMovementSystem::CheckDestinations(int count) {
  // Fighters that die on the way leave holes; indices stay put until the next pass.
  for (int i = 0; i < count; ++i) {
    auto index = static_cast<size_t>(i);
    if (!_fighters.alive[index] || !_fighters.arrived[index]) continue;
    Fighter* fighter = _fighters.fighters[index].Get();
    if (!fighter) continue;
    fighter->CheckDestination(_fighters.positions[index]);
    if (_fighters.alive[index]) _fighters.destinations[index] = fighter->GetWaypoint();
  }
}

void FighterMovementSystem::CheckContacts(int count) {
  for (int i = 0; i < count; ++i)
    if (_fighters.alive[static_cast<size_t>(i)]) CheckContact(i);
}

void FighterMovementSystem::CheckContact(int i) {
  auto index = static_cast<size_t>(i);
  if (!_contactFilter.MayTouch(_fighters.positions[index].xy(), _fighters.enemySides[index])) return;
  auto hit = Physics().OverlapCircle(_fighters.positions[index].xy(), _fighters.contactRadii[index],
                                     _fighters.enemyMasks[index]);
  if (!hit) return;
  engine::Ref<Fighter> other = FindFighter(*hit);
  Fighter* self = _fighters.fighters[index].Get();
  if (!other || !self || other->Owner() == self->Owner()) return;
  self->Die(false);
  other->Die(true);
}
