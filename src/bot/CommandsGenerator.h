#pragma once
// Every order a bot side may give in a snapshot: attacks (own buildings to a foreign
// one), then defences (own buildings to another own one), then the wait. Touches only
// the state and the preset, so it runs on the planner's worker. Sources are every
// combination of up to MaxBuildingsMove own buildings: on a map far larger than any
// level the count would explode, so attacks and defences stop at half of MAX_COMMANDS
// each, the smaller groups first (shipped levels stay below a tenth of it).
#include <vector>

#include "bot/BotPresetV3.h"
#include "bot/Command.h"
#include "bot/State.h"

namespace Quarnel::Bot::V3 {

class CommandsGenerator {
 public:
  static constexpr size_t MAX_COMMANDS = 40000;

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
