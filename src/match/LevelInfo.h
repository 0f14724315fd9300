#pragma once
// The root of one level object: an ordered list of stages under the node "LevelHolder".
// Sets the level up for the stage to play, gives the spawn buildings to their sides,
// builds the path caches of that stage, and at the match start retires the others.
#include <map>
#include <string>
#include <vector>

#include "battle/PlayerType.h"
#include "engine/Component.h"
#include "match/CameraSettings.h"
#include "match/Stage.h"

class Building;
class SpawnPoint;

class LevelInfo : public engine::ComponentT<LevelInfo> {
 public:
  static constexpr const char* LEVEL_HOLDER_NAME = "LevelHolder";

  LevelInfo() { SetHooks(0); }
  LevelInfo(const LevelInfo& other);

  void RemapRefs(const engine::CloneMap& map) override;

  const std::vector<engine::Ref<Stage>>& Stages() const { return _stages; }
  const engine::Ref<Stage>& CurrentStage() const { return _currentStage; }
  // The current stage's buildings; none before Init.
  std::vector<engine::Ref<Building>> Buildings() const;
  // The level's own camera (the menu view), not the stage's. With the camera following
  // the stage, the authored view frames the first stage and moves with the played one.
  CameraSettings CurrentCameraSettings() const;
  void SetCameraSettings(const CameraSettings& settings) { _cameraSettings = settings; }
  void SetCameraFollowsStage(bool follows) { _cameraFollowsStage = follows; }
  void SetPreviewCamera(bool preview) { _previewCamera = preview; }
  // The name the player reads for the level; empty when the level has none.
  const std::string& Title() const { return _title; }
  void SetTitle(std::string title) { _title = std::move(title); }

  // Sets the level up so that stage `stageNum` (clamped) is played. False when the level
  // is badly authored; the error names the level and the spawn point, and set-up stops.
  bool Init(int stageNum);
  // Retires every stage but the played one.
  void StartGame(int stageNum);
  void UpdateStats();
  // The building the Player spawn point was resolved to; none (and an error) without one.
  engine::Ref<Building> GetPlayerStartBuilding() const;

 private:
  bool FindStages();
  int ClampStage(int stageNum) const;
  static Stage::InitType TypeFor(int index, int stageNum);
  bool SelectSpawns();
  bool AssignSpawn(SpawnPoint& spawn, std::vector<PlayerType>& botSides);
  bool GiveSpawn(SpawnPoint& spawn, PlayerType side);
  void GeneratePathCaches();
  void LogAuthoringError(const std::string& message) const;

  std::vector<engine::Ref<Stage>> _stages;
  CameraSettings _cameraSettings;
  engine::Ref<engine::GameObject> _levelHolder;
  engine::Ref<Stage> _currentStage;
  std::map<PlayerType, engine::Ref<SpawnPoint>> _spawnsByPlayer;
  bool _previewCamera = false;  // editor preview only
  bool _cameraFollowsStage = false;
  std::string _title;
};
