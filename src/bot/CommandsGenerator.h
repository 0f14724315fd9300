#pragma once
// Every order a bot side may give in a snapshot: attacks (own buildings to a foreign
// one), then defences (own buildings to another own one), then the wait. Touches only
// the state and the preset, so it runs on the planner's worker.
#include <vector>

#include "bot/BotPresetV3.h"
#include "bot/Command.h"
#include "bot/State.h"

namespace Quarnel::Bot::V3 {

class CommandsGenerator {
 public:
  static std::vector<Command> GeneratePossibleCommands(const State& state, PlayerType owner,
                                                       const BotPresetV3& preset);

 private:
  static void GenerateAttackCommands(const State& state, PlayerType owner, const BotPresetV3& preset,
                                     std::vector<Command>& out);
  static void GenerateDefenceCommands(const State& state, PlayerType owner, const BotPresetV3& preset,
                                      std::vector<Command>& out);
  static void GenerateWaitCommands(std::vector<Command>& out);
  static std::vector<BuildingModel> AttackTargets(const State& state, PlayerType owner, int humanBuildings,
                                                  int limit);
  static Command MakeMove(const BuildingModel& target, const std::vector<BuildingModel>& mine,
                          const std::vector<int>& picked);
};

}  // namespace Quarnel::Bot::V3
