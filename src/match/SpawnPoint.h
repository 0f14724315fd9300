#pragma once
// Marks where a side begins within a stage: the first building beneath it.
#include <cstdint>

#include "battle/PlayerType.h"
#include "engine/Component.h"

class Building;

class SpawnPoint : public engine::ComponentT<SpawnPoint> {
 public:
  enum class SpawnType : int32_t { Player = 0, Bot = 1 };

  SpawnPoint() { SetHooks(0); }
  explicit SpawnPoint(SpawnType type) : _spawnType(type) { SetHooks(0); }
  SpawnPoint(const SpawnPoint& other);

  void RemapRefs(const engine::CloneMap& map) override;

  SpawnType Type() const { return _spawnType; }
  void SetType(SpawnType type) { _spawnType = type; }
  const engine::Ref<Building>& Selected() const { return _selected; }

  // Resolves the building and gives it to `side`. False when there is no building beneath.
  bool SetOwner(PlayerType side);

 private:
  SpawnType _spawnType = SpawnType::Player;
  engine::Ref<Building> _selected;
};
