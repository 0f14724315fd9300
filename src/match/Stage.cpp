/*
 * Prepares a stage's buildings for a match and retires those of a stage that is not being played.
 * Init gathers the parts and sets their starting owner; StartGame then works on the lists Init
 * filled, so Init has to come first.
 */
#include "match/Stage.h"

#include "battle/Building.h"
#include "battle/GrowthInformer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/SpawnPoint.h"

Stage::Stage(const Stage& other)
    : ComponentT(other),
      _cameraSettings(other._cameraSettings),
      _buildings(other._buildings),
      _spawns(other._spawns),
      _previewCamera(other._previewCamera) {
  SetHooks(0);
}

// Points the copied lists at the clone's own parts; otherwise a cloned stage would act on the
// original's buildings.
void Stage::RemapRefs(const engine::CloneMap& map) {
  for (auto& building : _buildings) map.RemapInPlace(building);
  for (auto& spawn : _spawns) map.RemapInPlace(spawn);
}

void Stage::Init(InitType type) {
  // Has to precede the owner calls, which walk the list collected here.
  CollectParts();
  switch (type) {
    case InitType::Captured:
      SetStartOwnerOfAll(PlayerType::First);
      return;
    // The played stage starts neutral too. Running Init after SpawnPoint::SetOwner would wipe out
    // the owner given there.
    case InitType::Current:
    case InitType::Await:
      SetStartOwnerOfAll(PlayerType::Neutral);
      return;
  }
  LogTypeOutOfRange(type);
}

void Stage::StartGame(InitType type) {
  switch (type) {
    case InitType::Captured:
    case InitType::Await:
      for (auto& building : _buildings)
        if (building) building->SetInactive();
      // Out of play and out of sight: a retired stage would show through result panels.
      gameObject().SetActive(false);
      // Its growth signs would float on unseen every frame to the level's end.
      for (auto& sign : gameObject().GetComponentsInChildren<GrowthInformer>(true)) sign->StopFloatingForGood();
      return;
    case InitType::Current:
      return;
  }
  LogTypeOutOfRange(type);
}

void Stage::CollectParts() {
  _buildings = gameObject().GetComponentsInChildren<Building>();
  _spawns = gameObject().GetComponentsInChildren<SpawnPoint>();
}

void Stage::SetStartOwnerOfAll(PlayerType owner) {
  for (auto& building : _buildings)
    if (building) building->SetStartOwner(owner);
}

void Stage::LogTypeOutOfRange(InitType type) const {
  engine::Log::Error(TypeName(), fmt::format("Argument out of range: type = {0}", static_cast<int32_t>(type)));
}
