/*
 * Readies a level for one stage and then answers for that stage. Init collects the stages from the
 * hierarchy, gives each a role by its place relative to the played one, hands the spawn buildings
 * to their sides and builds the path caches, stopping at the first failure. The current stage and
 * the spawn map filled on the way feed the camera, building and stats methods, so these depend on
 * an earlier Init. StartGame passes the same roles to the stages again when the match begins.
 */
#include "match/LevelInfo.h"

#include <algorithm>

#include "battle/Building.h"
#include "battle/PathHolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "extensions/TransformExtensions.h"
#include "match/SpawnPoint.h"

LevelInfo::LevelInfo(const LevelInfo& other)
    : ComponentT(other),
      _stages(other._stages),
      _cameraSettings(other._cameraSettings),
      _levelHolder(other._levelHolder),
      _currentStage(other._currentStage),
      _spawnsByPlayer(other._spawnsByPlayer),
      _previewCamera(other._previewCamera),
      _cameraFollowsStage(other._cameraFollowsStage),
      _title(other._title) {
  SetHooks(0);
}

// A copied level still refers to the source's stages, holder and spawn points until this swaps
// them for their clones. The map's keys are sides, not objects, so only its values change.
void LevelInfo::RemapRefs(const engine::CloneMap& map) {
  for (auto& stage : _stages) map.RemapInPlace(stage);
  map.RemapInPlace(_levelHolder);
  map.RemapInPlace(_currentStage);
  for (auto& [player, spawn] : _spawnsByPlayer) map.RemapInPlace(spawn);
}

CameraSettings LevelInfo::CurrentCameraSettings() const {
  if (!_cameraFollowsStage || !_currentStage || _stages.empty() || !_stages.front()) return _cameraSettings;
  CameraSettings settings = _cameraSettings;
  // The shift is the played stage's offset from the first: with the first at x = 10 and the played
  // one at x = 50, the view moves 40 along x. Playing the first stage gives no shift.
  settings.MoveBy(_currentStage->transform().position() - _stages.front()->transform().position());
  return settings;
}

std::vector<engine::Ref<Building>> LevelInfo::Buildings() const {
  return _currentStage ? _currentStage->Buildings() : std::vector<engine::Ref<Building>>();
}

// Results of an earlier call are dropped first, so a repeated Init cannot see old spawns as
// duplicates. The current stage must be set before the spawns are selected, because they are read
// from it. When spawn selection fails, the current stage and the spawns given so far stay set.
bool LevelInfo::Init(int stageNum) {
  _spawnsByPlayer.clear();
  _currentStage = nullptr;
  if (!FindStages()) return false;
  stageNum = ClampStage(stageNum);
  for (int i = 0; i < static_cast<int>(_stages.size()); ++i) {
    _stages[static_cast<size_t>(i)]->Init(TypeFor(i, stageNum));
    if (i == stageNum) _currentStage = _stages[static_cast<size_t>(i)];
  }
  if (!SelectSpawns()) return false;
  GeneratePathCaches();
  return true;
}

bool LevelInfo::FindStages() {
  auto* holder = Quarnel::Extensions::TransformExtensions::FindDeepChild(transform(), LEVEL_HOLDER_NAME);
  _levelHolder = holder ? &holder->gameObject() : nullptr;
  _stages = holder ? holder->gameObject().GetComponentsInChildren<Stage>() : std::vector<engine::Ref<Stage>>();
  if (!holder) LogAuthoringError(fmt::format("no \"{0}\" node", LEVEL_HOLDER_NAME));
  else if (_stages.empty()) LogAuthoringError("no stage");
  return !_stages.empty();
}

// Needs at least one stage: with none the upper bound would be -1, below the lower one, which
// std::clamp does not allow. With three stages, 7 becomes 2 and -1 becomes 0.
int LevelInfo::ClampStage(int stageNum) const {
  return std::clamp(stageNum, 0, static_cast<int>(_stages.size()) - 1);
}

// With stage 1 of three played, index 0 is Captured, 1 is Current and 2 is Await.
Stage::InitType LevelInfo::TypeFor(int index, int stageNum) {
  if (index < stageNum) return Stage::InitType::Captured;
  if (index == stageNum) return Stage::InitType::Current;
  return Stage::InitType::Await;
}

// Bot sides are handed out in the order of ALL_PLAYER_TYPES, one to each bot spawn as the stage
// lists them, so reordering the spawns changes which side owns which building.
bool LevelInfo::SelectSpawns() {
  std::vector<PlayerType> botSides;
  for (PlayerType side : ALL_PLAYER_TYPES)
    if (IsBot(side)) botSides.push_back(side);
  for (const auto& spawn : _currentStage->Spawns())
    if (spawn && !AssignSpawn(*spawn, botSides)) return false;
  return true;
}

// Takes the front side off the caller's list for a bot spawn, so no side is given twice. A type
// other than Player counts as a bot.
bool LevelInfo::AssignSpawn(SpawnPoint& spawn, std::vector<PlayerType>& botSides) {
  const std::string& spawnName = spawn.gameObject().name();
  if (spawn.Type() == SpawnPoint::SpawnType::Player) {
    if (_spawnsByPlayer.count(PlayerType::First)) {
      LogAuthoringError(fmt::format("second Player spawn point '{0}'", spawnName));
      return false;
    }
    return GiveSpawn(spawn, PlayerType::First);
  }
  if (botSides.empty()) {
    LogAuthoringError(fmt::format("bot spawn point '{0}' is one more than the seven bot sides", spawnName));
    return false;
  }
  PlayerType side = botSides.front();
  botSides.erase(botSides.begin());
  return GiveSpawn(spawn, side);
}

bool LevelInfo::GiveSpawn(SpawnPoint& spawn, PlayerType side) {
  if (!spawn.SetOwner(side)) {
    LogAuthoringError(fmt::format("spawn point '{0}' has no building", spawn.gameObject().name()));
    return false;
  }
  // Recorded only once the spawn point has accepted its owner, so a spawn without a building never
  // enters the map.
  _spawnsByPlayer[side] = &spawn;
  return true;
}

void LevelInfo::GeneratePathCaches() {
  // Paths exist only inside the played stage.
  auto buildings = Buildings();
  for (const auto& building : buildings) {
    auto holder = building ? building->GetComponent<PathHolder>() : engine::Ref<PathHolder>();
    if (!holder) continue;
    // Cleared before generating, so a repeated Init starts from an empty cache.
    holder->ClearAllCache();
    holder->GeneratePathCache(buildings);
  }
}

// Spawn owners and path caches are not rebuilt here; they remain those of the stage Init prepared.
void LevelInfo::StartGame(int stageNum) {
  if (_stages.empty()) {
    LogAuthoringError("no stage to start");
    return;
  }
  stageNum = ClampStage(stageNum);
  for (int i = 0; i < static_cast<int>(_stages.size()); ++i) {
    const auto& stage = _stages[static_cast<size_t>(i)];
    if (!stage) continue;
    stage->StartGame(TypeFor(i, stageNum));
    if (i == stageNum) _currentStage = stage;
  }
}

void LevelInfo::UpdateStats() {
  for (const auto& building : Buildings())
    if (building) building->UpdateStats();
}

engine::Ref<Building> LevelInfo::GetPlayerStartBuilding() const {
  auto it = _spawnsByPlayer.find(PlayerType::First);
  if (it != _spawnsByPlayer.end() && it->second) return it->second->Selected();
  LogAuthoringError("no Player spawn point");
  return {};
}

void LevelInfo::LogAuthoringError(const std::string& message) const {
  engine::Log::Error(TypeName(), fmt::format("Level '{0}': {1}", gameObject().name(), message));
}
