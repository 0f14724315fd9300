/*
 * Carries out one send order as a coroutine: it takes up to a wave of units from the building,
 * launches them, waits, and repeats until the order is filled or the building yields none. Inject
 * and Awake come first, as they supply the services and the routine. Amount, target and path live
 * in members that each wave reads, so SpawnAndSend stops the routine before it replaces them.
 */
#include "battle/Spawner.h"

#include <algorithm>
#include <cmath>

#include "battle/Building.h"
#include "battle/Fighter.h"
#include "battle/FighterGroupsSystem.h"
#include "battle/FighterPool.h"
#include "engine/Container.h"
#include "engine/Scene.h"

namespace {
void InjectTree(engine::GameObject& object, engine::Container& container) {
  for (const auto& component : object.components()) component->Inject(container);
  for (const auto& child : object.children()) InjectTree(*child, container);
}
}  // namespace

// The routine is not copied: it captures this, and Awake makes a new one for the copy.
Spawner::Spawner(const Spawner& other) : ComponentT(other), _fighter(other._fighter) { SetHooks(0); }

void Spawner::Inject(engine::Container& container) {
  _container = &container;
  _levelController = container.Resolve<ILevelHost>();
  _pool = container.Resolve<FighterPool>();
}

void Spawner::Awake() {
  _selfBuilding = GetComponent<Building>();
  _spawnRoutine = std::make_unique<Quarnel::Extensions::AsyncFunc>(*this, [this] { return SendRoutine(); });
}

void Spawner::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_fighter); }

float Spawner::BuildingScale() const { return transform().localScale().x; }

// The scale cancels out, since wave length and speed both grow with the building: a nonzero scale
// gives 0.75 / NORMAL_SPEED.
float Spawner::GetBurstDelay() const {
  float s = BuildingScale();
  return (BURST_WAVES_LEN * s) / (::Fighter::NORMAL_SPEED * s);
}

void Spawner::SpawnAndSend(int amount, engine::Ref<Building> target, PathArray path) {
  if (_spawnRoutine) _spawnRoutine->Stop();
  _targetAmount = amount;
  _targetBuilding = std::move(target);
  _path = std::move(path);
  if (_spawnRoutine) _spawnRoutine->Start();
}

void Spawner::StopSending() {
  if (_spawnRoutine) _spawnRoutine->Stop();
  _targetAmount = 0;
  _targetBuilding.Reset();
  _path.reset();
}

// For i = 3, k is ceil(1.5) = 2 and the odd branch gives 0.5 + 0.5 = 1.0. An index of 5 would give
// 1.25, past the path's edge, so the formula holds for waves of up to five.
float Spawner::StepOf(int i) {
  float k = std::ceil(static_cast<float>(i) * 0.5f);
  return i % 2 == 1 ? 0.5f + 0.25f * k : 0.5f - 0.25f * k;
}

engine::Quat Spawner::FacingTo(const Building& target) const {
  engine::Vec3 from = transform().position();
  engine::Vec3 to = target.transform().position();
  return engine::Quat::Euler(0, 0, std::atan2(to.y - from.y, to.x - from.x) * 57.29578f);
}

// Midpoints are computed from Left and Right because generated nodes leave Center at zero. Without
// a path the line is empty, not null.
PointArray Spawner::CentreLine() const {
  auto line = std::make_shared<std::vector<engine::Vec3>>();
  if (_path)
    for (const PathNode& node : *_path) line->push_back(node.GetPointByStep(0.5f));
  return line;
}

// An order of 12 from a full enough building asks for 5, 5, 2 and then 0, and that last request
// ends the loop one delay after the final wave. Units are requested wave by wave, not all at the
// start.
engine::Routine Spawner::SendRoutine() {
  if (!_selfBuilding || !_fighter) co_return;
  int request = std::min(_targetAmount, UNITS_PER_WAVE);
  int got = _selfBuilding->RemovePopulation(request);
  // Direction and group are fixed once for the order, and later waves share them.
  engine::Quat rotation = _targetBuilding ? FacingTo(*_targetBuilding) : engine::Quat::Identity();
  int group = FighterGroupsSystem::Of(*scene()).CreateNewGroup(CentreLine(), _fighter->Speed(),
                                                               _selfBuilding->Owner(), _targetBuilding, _selfBuilding);
  for (;;) {
    if (got < 1 || _targetAmount <= 0) {
      _targetBuilding.Reset();
      _targetAmount = 0;
      co_return;
    }
    _targetAmount -= got;
    request = std::min(_targetAmount, UNITS_PER_WAVE);
    BurstWave(got, rotation, group, got);
    co_await engine::WaitForSeconds(GetBurstDelay());
    got = _selfBuilding->RemovePopulation(request);
  }
}

// Each fighter carries one unit while allocated lasts: a count of 5 with 3 allocated gives 1, 1,
// 1, 0, 0.
void Spawner::BurstWave(int count, engine::Quat rotation, int group, int allocated) {
  engine::Vec3 position = transform().position();
  for (int i = 0; i < count; ++i) {
    int amount = allocated > 0 ? 1 : 0;
    --allocated;
    CreateEntity(position, rotation, _targetBuilding, StepOf(i), group, amount);
  }
}

engine::GameObject* Spawner::FighterParent() const {
  return _levelController ? _levelController->CurrentLevelObject() : nullptr;
}

void Spawner::CreateEntity(engine::Vec3 position, engine::Quat rotation, const engine::Ref<Building>& target,
                           float step, int group, int amount) {
  engine::Ref<::Fighter> fighter;
  if (_pool) {
    fighter = _pool->Get(*_fighter, FighterParent(), position, rotation);
  } else {  // no pool in this scene: plain copies, destroyed when they die
    engine::GameObject& copy = scene()->Instantiate(_fighter->gameObject(), FighterParent());
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    fighter = copy.GetComponent<::Fighter>();
  }
  if (!fighter) return;
  float s = BuildingScale();
  fighter->transform().SetLocalScale({s, s, s});
  if (_container) InjectTree(fighter->gameObject(), *_container);
  // Speed scales with the building as the fighter's size does, which matches the spacing
  // GetBurstDelay assumes.
  fighter->Init(_selfBuilding->Owner(), target, step, _path, amount, ::Fighter::NORMAL_SPEED * s);
  FighterGroupsSystem::Of(*scene()).AddFighterToGroup(group, *fighter);
}
