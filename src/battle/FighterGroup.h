#pragma once
// All fighters of one order of one building, as the bots see an army on the move.
// Amount follows the fighters added in their current life: each one's Died takes it
// back down, so a pooled fighter counts only for the group of its present life.
#include <memory>
#include <vector>

#include "battle/PlayerType.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class Building;
class Fighter;
class FighterGroupsSystem;

// Centre line of an order's path; shared, never written after creation.
using PointArray = std::shared_ptr<const std::vector<engine::Vec3>>;

class FighterGroup : public std::enable_shared_from_this<FighterGroup> {
 public:
  FighterGroup(int id, PointArray path, float speed, PlayerType owner, engine::Ref<Building> target,
               engine::Ref<Building> source, float now);

  int Amount() const { return _amount; }
  PlayerType Owner() const { return _owner; }
  const PointArray& Path() const { return _path; }
  float StartTimestamp() const { return _startTimestamp; }
  float Speed() const { return _speed; }
  const engine::Ref<Building>& Target() const { return _target; }
  const engine::Ref<Building>& Source() const { return _source; }
  int Id() const { return _id; }
  // The source building's; 0 once it is gone.
  float BurstWidth() const;
  float BurstDelay() const;
  float GetPathLen() const;

  void AddFighter(Fighter& fighter);
  // Frees the group's slot in `groups` once its latest fighter would have arrived and
  // none is left.
  void Check(float now, FighterGroupsSystem& groups);

 private:
  int _amount = 0;
  PlayerType _owner;
  PointArray _path;
  float _startTimestamp;
  float _speed;
  engine::Ref<Building> _target;
  engine::Ref<Building> _source;
  int _id;
};
