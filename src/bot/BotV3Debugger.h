#pragma once
// The bot debugger: with the planner's debug switch on (which runs every calculation
// on the main thread), each calculation becomes a tree of scene objects under this
// bot's object, rebuilt from scratch by the next one:
//
//   Debug
//     "0 Move 0.1234"          one object per candidate command, named by its index,
//       Target, Source ...     its type and its score; markers at its target and sources
//       "0.5", "1", ...        one child per simulated step, named by its time: a label
//         BuildingDebug ...    per building and a rectangle per group segment
//         VisualSegment ...    (VisualSegment) in the group owner's colour
//     "3 Move 0.2000 ACTIVE"   after the decision only the chosen command stays active
//
// StateInfo keeps the parts of each command's score. With the switch off every call
// returns at once.
#include <string>
#include <vector>

#include "bot/CalculationObserver.h"
#include "bot/ISidePalette.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class TemplateFieldReader;
}

namespace Quarnel::Bot::V3 {

class BotV3;

class BotV3Debugger : public engine::ComponentT<BotV3Debugger>, public CalculationObserver {
 public:
  struct StateInfo {
    engine::Ref<engine::GameObject> Container;
    float Score = 0;
    float DeltaForce = 0;
    float DeltaForceWithFactor = 0;
    float DeltaBuildings = 0;
    float DeltaBuildingsWithFactor = 0;
    float DeltaSpawn = 0;
    float DeltaSpawnWithFactor = 0;
    float Sum = 0;
    float TargetReachTime = 0;
    float Boost = 0;
    float BoostSum = 0;
  };

  static constexpr const char* ROOT_NAME = "Debug";

  BotV3Debugger() { SetHooks(0); }
  BotV3Debugger(const BotV3Debugger& other);

  void Initialize(bool isEnabled);
  void Clear() override { Initialize(_isEnabled); }
  void SetNewState(const Command& command) override;
  void SetTarget(int buildingId) override;
  void SetSource(int buildingId) override;
  void DrawStep(float timestamp, const std::vector<GroupModel>& groups,
                const std::vector<BuildingModel>& models) override;
  void SetReachTime(float targetReachTime, float boost, float boostSum) override;
  void SetScores(float deltaForce, float deltaForceWithFactor, float deltaBuildings, float deltaBuildingsWithFactor,
                 float deltaSpawn, float deltaSpawnWithFactor) override;
  void SetFullScore(float score) override;
  void SetActive(int commandIndex) override;

  bool IsEnabled() const { return _isEnabled; }
  const std::vector<StateInfo>& States() const { return _states; }
  // The command of each state, in the same order.
  const std::vector<Command>& Commands() const { return _commands; }
  const engine::Ref<engine::GameObject>& Root() const { return _container; }
  int ActiveIndex() const { return _active; }
  // Calculations finished since the start, so a view can tell a new one came.
  int Calculations() const { return _calculations; }
  PlayerType Owner() const;

  // For a view: the whole tree shown or hidden; one command's object shown in place of
  // the chosen one; one step of each command shown (-1: all of them).
  void SetShown(bool shown);
  void ShowState(int index);
  void ShowStep(int step);
  int StepCount() const;

  // Scene configuration.
  void SetTemplates(engine::Ref<engine::GameObject> target, engine::Ref<engine::GameObject> source,
                    engine::Ref<engine::GameObject> visualSegment, engine::Ref<engine::GameObject> buildingDebug);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  engine::GameObject* LastState() const;
  void PlaceMarker(const engine::Ref<engine::GameObject>& marker, int buildingId, const char* name);
  engine::GameObject* Make(const engine::Ref<engine::GameObject>& original, engine::GameObject& parent);

  engine::Ref<engine::GameObject> _target;
  engine::Ref<engine::GameObject> _source;
  engine::Ref<engine::GameObject> _visualSegment;
  engine::Ref<engine::GameObject> _buildingDebug;
  engine::Ref<engine::GameObject> _container;
  bool _isEnabled = false;
  engine::Ref<ISidePalette> _skinManager;
  engine::Ref<BotV3> _logic;
  std::vector<StateInfo> _states;
  std::vector<Command> _commands;
  int _active = -1;
  int _calculations = 0;
  bool _shown = true;
};

}  // namespace Quarnel::Bot::V3
