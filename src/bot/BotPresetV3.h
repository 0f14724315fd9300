#pragma once
// How a planner-driven bot plays. Values come from a preset asset; a new preset
// carries the defaults below.
#include "bot/BasePreset.h"
#include "bot/RankWindow.h"

namespace Quarnel::Bot::V3 {

class BotPresetV3 : public BasePreset {
 public:
  float WaitTimeBetweenDecisions() const { return _waitTimeBetweenDecisions; }
  float TraceDuration() const { return _traceDuration; }
  float StepDuration() const { return _stepDuration; }
  float ForcesBalanceFactor() const { return _forcesBalanceFactor; }
  float BuildingsBalanceFactor() const { return _buildingsBalanceFactor; }
  // Kept for presets that set it; the score has no spawn term.
  float SpawnBalanceFactor() const { return _spawnBalanceFactor; }
  int FightersInSegment() const { return _fightersInSegment; }
  bool IsConsiderGroupToGroupIntersection() const { return _isConsiderGroupToGroupIntersection; }
  RankWindow CommandInDecisionOrder() const { return _commandInDecisionOrder; }
  int MaxBuildingsMove() const { return _maxBuildingsMove; }
  float TargetReachedTimeBoost() const { return _targetReachedTimeBoost; }
  // -1: no threshold.
  int AlivePlayerBuildingsLimit() const { return _alivePlayerBuildingsLimit; }
  // Nothing reads it yet: bots make no upgrade decisions.
  bool IsForbiddenUpgrade() const { return _isForbiddenUpgrade; }

  // Authoring: the asset loader and tests set the values.
  void SetWaitTimeBetweenDecisions(float value) { _waitTimeBetweenDecisions = value; }
  void SetTraceDuration(float value) { _traceDuration = value; }
  void SetStepDuration(float value) { _stepDuration = value; }
  void SetForcesBalanceFactor(float value) { _forcesBalanceFactor = value; }
  void SetBuildingsBalanceFactor(float value) { _buildingsBalanceFactor = value; }
  void SetSpawnBalanceFactor(float value) { _spawnBalanceFactor = value; }
  void SetFightersInSegment(int value) { _fightersInSegment = value; }
  void SetIsConsiderGroupToGroupIntersection(bool value) { _isConsiderGroupToGroupIntersection = value; }
  void SetCommandInDecisionOrder(RankWindow value) { _commandInDecisionOrder = value; }
  void SetMaxBuildingsMove(int value) { _maxBuildingsMove = value; }
  void SetTargetReachedTimeBoost(float value) { _targetReachedTimeBoost = value; }
  void SetAlivePlayerBuildingsLimit(int value) { _alivePlayerBuildingsLimit = value; }
  void SetIsForbiddenUpgrade(bool value) { _isForbiddenUpgrade = value; }

 private:
  float _waitTimeBetweenDecisions = 1;
  float _traceDuration = 6;
  float _stepDuration = 0.5f;
  float _forcesBalanceFactor = 1;
  float _buildingsBalanceFactor = 1;
  float _spawnBalanceFactor = 1;
  int _fightersInSegment = 10;
  bool _isConsiderGroupToGroupIntersection = false;
  RankWindow _commandInDecisionOrder;
  int _maxBuildingsMove = 3;
  float _targetReachedTimeBoost = 0;
  int _alivePlayerBuildingsLimit = -1;
  bool _isForbiddenUpgrade = false;
};

}  // namespace Quarnel::Bot::V3
