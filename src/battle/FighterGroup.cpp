/*
 * Counts the fighters of one order and estimates when the latest of them would have arrived.
 * AddFighter raises the count, restarts the clock and lowers the count again on that fighter's
 * Died; Check uses both values to decide whether the group can go.
 */
#include "battle/FighterGroup.h"

#include "battle/Building.h"
#include "battle/Fighter.h"
#include "battle/FighterGroupsSystem.h"
#include "engine/Time.h"

FighterGroup::FighterGroup(int id, PointArray path, float speed, PlayerType owner, engine::Ref<Building> target,
                           engine::Ref<Building> source, float now)
    : _owner(owner),
      _path(path ? std::move(path) : std::make_shared<const std::vector<engine::Vec3>>()),
      _startTimestamp(now),
      _speed(speed),
      _target(std::move(target)),
      _source(std::move(source)),
      _id(id) {}

float FighterGroup::BurstWidth() const { return _source ? _source->BurstWidth() : 0.f; }

float FighterGroup::BurstDelay() const { return _source ? _source->BurstDelay() : 0.f; }

float FighterGroup::GetPathLen() const {
  float length = 0;
  for (size_t i = 1; i < _path->size(); ++i) length += engine::Vec3::Distance((*_path)[i - 1], (*_path)[i]);
  return length;
}

void FighterGroup::AddFighter(Fighter& fighter) {
  _amount += 1;
  _startTimestamp = fighter.time().time;
  // Held weakly so that a fighter's subscription does not keep a removed group alive.
  std::weak_ptr<FighterGroup> self = weak_from_this();
  fighter.KeepForThisLife(fighter.Died.Subscribe([self] {
    if (auto group = self.lock()) group->_amount -= 1;
  }));
}

void FighterGroup::Check(float now, FighterGroupsSystem& groups) {
  // A path of 12 units at speed 3 takes 4 seconds: after 3 the ratio is 0.75, after 4 it is 1. The
  // time test also protects a new group, whose count is still 0 before its first fighter joins.
  bool wouldHaveArrived = (now - _startTimestamp) * _speed / GetPathLen() >= 1;
  if (wouldHaveArrived && _amount <= 0) groups.RemoveGroup(*this);
}
