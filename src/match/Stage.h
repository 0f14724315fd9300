#pragma once
// One group of buildings within a level, with the spawn points where the sides begin.
// One match plays one stage; the stages before it count as taken by the human side,
// the ones after it wait.
#include <cstdint>
#include <vector>

#include "battle/PlayerType.h"
#include "engine/Component.h"
#include "match/CameraSettings.h"

class Building;
class SpawnPoint;

class Stage : public engine::ComponentT<Stage> {
 public:
  enum class InitType : int32_t { Captured = 0, Current = 1, Await = 2 };

  Stage() { SetHooks(0); }
  Stage(const Stage& other);

  void RemapRefs(const engine::CloneMap& map) override;

  const std::vector<engine::Ref<Building>>& Buildings() const { return _buildings; }
  const std::vector<engine::Ref<SpawnPoint>>& Spawns() const { return _spawns; }
  const CameraSettings& CurrentCameraSettings() const { return _cameraSettings; }
  void SetCameraSettings(const CameraSettings& settings) { _cameraSettings = settings; }
  void SetPreviewCamera(bool preview) { _previewCamera = preview; }

  // Collects the stage's buildings and spawn points and gives the buildings their setup owner.
  void Init(InitType type);
  // A stage that is not played retires its buildings for the match and is hidden.
  void StartGame(InitType type);

 private:
  void CollectParts();
  void SetStartOwnerOfAll(PlayerType owner);
  void LogTypeOutOfRange(InitType type) const;

  CameraSettings _cameraSettings;
  std::vector<engine::Ref<Building>> _buildings;
  std::vector<engine::Ref<SpawnPoint>> _spawns;
  bool _previewCamera = false;  // editor preview only
};
