#include "battle/FighterMovementSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
  Physics().SetPendingSync([this] { SyncColliders(); });
  _transformsWanted = scene()->TransformsWanted().Subscribe([this] { SyncTransforms(); });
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
  _transformsWanted.Reset();
  Clear();
  if (scene()) Physics().SetPendingSync({});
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
  entry.colliderRadius = fighter.ColliderRadius() * std::fabs(t.lossyScale().x);
  entry.side = static_cast<ContactFilter::Sides>(1u << static_cast<unsigned>(fighter.Owner()));
  entry.enemies = static_cast<ContactFilter::Sides>(~entry.side);
  FighterSlots::Handle handle = _fighters.Add(entry);
  float colliderRadius = entry.colliderRadius;
  if (entry.contactRadius + colliderRadius > _contactReach) {
    _contactReach = entry.contactRadius + colliderRadius;
    _contactFilter.Disable();  // this frame's cells may be too small for it
  }
  _largestCollider = std::max(_largestCollider, colliderRadius);
  _contactFilter.Add(entry.position.xy(), entry.side);  // born mid-frame: others must see it
  auto index = static_cast<size_t>(_fighters.IndexOf(handle));
  int layer = FighterLayers::LayerOf(fighter.Owner());
  engine::ColliderId collider = Physics().AddCircle(layer, entry.position.xy(), colliderRadius, TagOf(handle));
  _fighters.colliders[index] = collider;
  if (!collider.IsNone()) {
    _fighters.layerBits[index] = engine::LayerBit(layer);
    ++_colliderCount;
  }
  fighter.AttachToSystem(engine::Ref<FighterMovementSystem>(*this), handle);
}

void FighterMovementSystem::Forget(Fighter& fighter) {
  FighterSlots::Handle handle = fighter.SystemHandle();
  int index = _fighters.IndexOf(handle);
  fighter.DetachFromSystem();
  if (index < 0) return;
  if (_transformsStale) Job(0).WriteTransforms(index, index + 1);  // it keeps where it was
  engine::ColliderId collider = _fighters.colliders[static_cast<size_t>(index)];
  if (!collider.IsNone()) --_colliderCount;
  if (scene() && !collider.IsNone()) Physics().Remove(collider);
  _fighters.Remove(handle);
}

void FighterMovementSystem::Clear() {
  for (int i = 0; i < _fighters.Size(); ++i) {
    auto& fighter = _fighters.fighters[static_cast<size_t>(i)];
    if (fighter) Forget(*fighter);
  }
  _fighters.Clear();
  ++_clears;
  _contactFilter.Reset();  // its cells name slots that are gone
}

std::vector<engine::Ref<Fighter>> FighterMovementSystem::Fighters() const {
  std::vector<engine::Ref<Fighter>> living;
  for (uint32_t i : _fighters.byCreation)
    if (_fighters.alive[i]) living.push_back(_fighters.fighters[i]);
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
  ArrangeSlots();
  int count = _fighters.Size();
  if (count == 0) return;
  Move(time().deltaTime);
  Physics().MarkPending();
  _contactFilter.Build(_fighters.positions.data(), _fighters.alive.data(), _fighters.sides.data(),
                       _fighters.colliderRadii.data(), _fighters.layerBits.data(), static_cast<size_t>(count),
                       _contactReach);
  CheckDestinations(count);
  CheckContacts(count);
}

void FighterMovementSystem::ArrangeSlots() {
  bool sortDue = _sortInterval > 0 && ++_framesSinceSort >= _sortInterval;
  bool crowded = _fighters.Holes() * HOLES_EVERY > _fighters.Size();
  if (!sortDue && !crowded) return;
  if (_sortInterval > 0 && _contactFilter.HasCellOrder()) {
    // The last build's cell order, without those who left since, then the fighters
    // who joined after it.
    _order.clear();
    for (const ContactFilter::Member& m : _contactFilter.Members())
      if (_fighters.alive[m.index]) _order.push_back(m.index);
    for (size_t i = _contactFilter.MemberCount(); i < static_cast<size_t>(_fighters.Size()); ++i)
      if (_fighters.alive[i]) _order.push_back(static_cast<uint32_t>(i));
    _fighters.Arrange(_order);
    _framesSinceSort = 0;
  } else {
    _fighters.Compact();
  }
  _contactFilter.Reset();  // its cells name entries by index
}

void FighterMovementSystem::SyncTransform(const Fighter& fighter) {
  if (!_transformsStale) return;
  int index = _fighters.IndexOf(fighter.SystemHandle());
  if (index >= 0) Job(0).WriteTransforms(index, index + 1);
}

void FighterMovementSystem::SyncTransforms() {
  if (!_transformsStale) return;
  Job(0).WriteTransforms(0, _fighters.Size());
  _transformsStale = false;
}

MovingJob FighterMovementSystem::Job(float deltaTime) {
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
  job.Stale = _fighters.stale.data();
  return job;
}

void FighterMovementSystem::Move(float deltaTime) {
  MovingJob job = Job(deltaTime);
  job.Transforms = nullptr;  // written when read
  _transformsStale = true;
  int count = _fighters.Size();
  if (count < PARALLEL_MIN_COUNT) {
    job.Execute(0, count);
    return;
  }
  scene()->workers().ParallelFor(count, MIN_BATCH, [&job](int begin, int end) { job.Execute(begin, end); });
}

void FighterMovementSystem::SyncColliders() {
  // Holes hold no collider: SetPositions passes them over.
  Physics().SetPositions(_fighters.colliders.data(), _fighters.positions.data(),
                         static_cast<size_t>(_fighters.Size()));
}

void FighterMovementSystem::CheckDestinations(int count) {
  _order.clear();
  // Few arrive in a frame: skip eight flags at a time where none is set.
  const uint8_t* arrived = _fighters.arrived.data();
  for (int i = 0; i < count;) {
    if (i + 8 <= count) {
      uint64_t eight;
      std::memcpy(&eight, arrived + i, sizeof eight);
      if (eight == 0) {
        i += 8;
        continue;
      }
    }
    for (int end = std::min(i + 8, count); i < end; ++i)
      if (arrived[i] && _fighters.alive[static_cast<size_t>(i)]) _order.push_back(static_cast<uint32_t>(i));
  }
  if (_order.empty()) return;
  _fighters.SortByCreation(_order);
  // Fighters that die on the way leave holes; indices stay put until the next pass.
  uint32_t clears = _clears;
  for (uint32_t index : _order) {
    if (_clears != clears) break;  // the list was emptied
    if (!_fighters.alive[index]) continue;
    Fighter* fighter = _fighters.fighters[index].Get();
    if (!fighter) continue;
    fighter->CheckDestination(_fighters.positions[index]);
    if (_fighters.alive[index]) _fighters.destinations[index] = fighter->GetWaypoint();
  }
}

// The filter is asked for every fighter first, in list order (streaming through the
// cells); the queries then run in creation order. That is the same as asking in turn
// while the filter stays put; if something changes it on the way (a fighter joining),
// the rest is done asking in turn.
void FighterMovementSystem::CheckContacts(int count) {
  _order.clear();
  _contactFilter.AppendMayTouch(_fighters.positions.data(), _fighters.alive.data(), _fighters.enemySides.data(),
                                static_cast<size_t>(count), _order);
  if (_order.empty()) return;  // nothing to query: nothing can change the filter
  FindTouches(count);
  _fighters.SortByCreation(_order);
  uint32_t changes = _contactFilter.Changes();
  uint32_t clears = _clears;
  for (uint32_t index : _order) {
    if (_clears != clears) break;  // the list was emptied
    if (!_fighters.alive[index]) continue;
    uint64_t serial = _fighters.serials[index];
    Contact(static_cast<int>(index));
    if (_contactFilter.Changes() != changes) {
      CheckContactsFrom(serial + 1, count);
      break;
    }
  }
  for (uint32_t index : _order) _touchesOf[index] = NO_TOUCHES;
}

// For every fighter to query, in list order (near ones near in memory), the members
// its query could name: those on its mask's layers that touch it, earliest-created
// first. Positions stay put through the contact pass, only deaths change, so the
// query is the first of them still alive (or, after them all, a fighter that joined
// since the cells were built, as FirstTouching).
void FighterMovementSystem::FindTouches(int count) {
  if (_touchesOf.size() < static_cast<size_t>(count)) _touchesOf.resize(static_cast<size_t>(count), NO_TOUCHES);
  if (!_contactFilter.HasMembers()) return;
  _touches.clear();
  for (uint32_t index : _order) {
    engine::Vec2 center = _fighters.positions[index].xy();
    float radius = _fighters.contactRadii[index];
    engine::LayerMask mask = _fighters.enemyMasks[index];
    if (!(radius >= 0)) continue;  // FirstTouching finds nothing
    size_t start = _touches.size();
    _touches.push_back(0);  // the count, filled below
    _contactFilter.VisitNear(center, SearchDistance(radius), [&](const ContactFilter::Member& m) {
      if (!(mask & m.layerBit)) return;
      float reach = radius + m.radius;
      if ((center - m.position).SqrMagnitude() <= reach * reach) _touches.push_back(m.index);
    });
    auto first = _touches.begin() + static_cast<std::ptrdiff_t>(start + 1);
    std::sort(first, _touches.end(), [this](uint32_t a, uint32_t b) { return _fighters.CreatedBefore(a, b); });
    _touches[start] = static_cast<uint32_t>(_touches.size() - start - 1);
    _touchesOf[index] = static_cast<uint32_t>(start);
  }
}

int FighterMovementSystem::FirstTouchingListed(uint32_t list, engine::Vec2 center, float radius,
                                               engine::LayerMask mask) const {
  const uint32_t* touches = _touches.data() + list;
  for (uint32_t k = 1; k <= touches[0]; ++k)
    if (_fighters.alive[touches[k]]) return static_cast<int>(touches[k]);
  return FirstJoinedLate(center, radius, mask);
}

void FighterMovementSystem::CheckContactsFrom(uint64_t first, int count) {
  std::vector<uint32_t> rest;
  for (uint32_t index : _fighters.byCreation)
    if (index < static_cast<uint32_t>(count) && _fighters.serials[index] >= first) rest.push_back(index);
  uint32_t clears = _clears;
  for (uint32_t index : rest) {
    if (_clears != clears) break;
    if (_fighters.alive[index]) CheckContact(static_cast<int>(index));
  }
}

void FighterMovementSystem::CheckContact(int i) {
  auto index = static_cast<size_t>(i);
  if (_contactFilter.MayTouch(_fighters.positions[index].xy(), _fighters.enemySides[index])) Contact(i);
}

void FighterMovementSystem::Contact(int i) {
  auto index = static_cast<size_t>(i);
  engine::Vec2 position = _fighters.positions[index].xy();
  float radius = _fighters.contactRadii[index];
  engine::LayerMask mask = _fighters.enemyMasks[index];
  engine::Ref<Fighter> other;
  if (CanAnswer(mask)) {
    uint32_t list = index < _touchesOf.size() ? _touchesOf[index] : NO_TOUCHES;
    int hit = list != NO_TOUCHES ? FirstTouchingListed(list, position, radius, mask)
                                 : FirstTouching(position, radius, mask);
    if (hit < 0) return;
    other = _fighters.fighters[static_cast<size_t>(hit)];
  } else {
    auto hit = Physics().OverlapCircle(position, radius, mask);
    if (!hit) return;
    other = FindFighter(*hit);
  }
  Fighter* self = _fighters.fighters[index].Get();
  if (!other || !self || other->Owner() == self->Owner()) return;
  self->Die(false);
  other->Die(true);
}

// ---- queries answered from the contact filter's cells

bool FighterMovementSystem::CanAnswer(engine::LayerMask mask) const {
  // Every collider the physics could find there is a fighter's of this list.
  return _contactFilter.HasMembers() &&
         Physics().CountOnLayers(mask | FighterLayers::AllFighters()) == _colliderCount;
}

// How far, per axis, a touching collider's centre can be: with room for rounding,
// as visiting more cells changes nothing.
float FighterMovementSystem::SearchDistance(float radius) const {
  return (radius + _largestCollider) * 1.001f + 1e-4f;
}

// Physics2D's test for a circle collider (no offset), in the same arithmetic.
bool FighterMovementSystem::Touches(size_t index, engine::Vec2 center, float radius, engine::LayerMask mask) const {
  if (!_fighters.alive[index] || !(mask & _fighters.layerBits[index])) return false;
  float reach = radius + _fighters.colliderRadii[index];
  return (center - _fighters.positions[index].xy()).SqrMagnitude() <= reach * reach;
}

int FighterMovementSystem::FirstTouching(engine::Vec2 center, float radius, engine::LayerMask mask) const {
  if (!(radius >= 0)) return -1;
  uint32_t best = UINT32_MAX;
  uint64_t bestSerial = UINT64_MAX;
  _contactFilter.VisitNear(center, SearchDistance(radius), [&](const ContactFilter::Member& m) {
    if (!(mask & m.layerBit) || !_fighters.alive[m.index]) return;
    float reach = radius + m.radius;
    if ((center - m.position).SqrMagnitude() > reach * reach) return;
    uint64_t serial = _fighters.serials[m.index];
    if (serial < bestSerial) {
      bestSerial = serial;
      best = m.index;
    }
  });
  if (best != UINT32_MAX) return static_cast<int>(best);
  return FirstJoinedLate(center, radius, mask);
}

int FighterMovementSystem::FirstJoinedLate(engine::Vec2 center, float radius, engine::LayerMask mask) const {
  // Fighters that joined after the cells were built came last.
  for (size_t i = _contactFilter.MemberCount(); i < static_cast<size_t>(_fighters.Size()); ++i)
    if (Touches(i, center, radius, mask)) return static_cast<int>(i);
  return -1;
}

bool FighterMovementSystem::FightersInCircle(engine::Vec2 center, float radius, engine::LayerMask mask,
                                             std::vector<engine::Ref<Fighter>>& out) {
  if (!CanAnswer(mask)) return false;
  out.clear();
  if (!(radius >= 0)) return true;
  _found.clear();
  _contactFilter.VisitNear(center, SearchDistance(radius), [&](const ContactFilter::Member& m) {
    if (!(mask & m.layerBit) || !_fighters.alive[m.index]) return;
    float reach = radius + m.radius;
    if ((center - m.position).SqrMagnitude() <= reach * reach) _found.push_back(m.index);
  });
  std::sort(_found.begin(), _found.end(), [this](uint32_t a, uint32_t b) { return _fighters.CreatedBefore(a, b); });
  for (uint32_t index : _found) out.push_back(_fighters.fighters[index]);
  for (size_t i = _contactFilter.MemberCount(); i < static_cast<size_t>(_fighters.Size()); ++i)
    if (Touches(i, center, radius, mask)) out.push_back(_fighters.fighters[i]);
  return true;
}
