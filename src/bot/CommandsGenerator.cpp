/*
 * Builds the list of orders to be weighed for one side by appending to a single vector: attacks,
 * then defences, then the wait. Both move generators pair a target with index combinations over
 * the owner's buildings, and MakeMove turns those indices back into buildings, so they must be
 * used with the same list they were drawn for. The order of the calls matters because the size
 * limits are measured on the shared vector.
 */
#include "bot/CommandsGenerator.h"

#include <algorithm>

#include "extensions/MathExtensions.h"

namespace Quarnel::Bot::V3 {

using Quarnel::Extensions::MathExtensions;

namespace {
constexpr int NO_LIMIT = -1;

int CountOwnedBy(const State& state, PlayerType owner) {
  int count = 0;
  for (const BuildingModel& b : state.Buildings()) count += b.Owner == owner ? 1 : 0;
  return count;
}

// Picked holds positions in mine, not building ids, so each one is looked up before comparing.
bool Contains(const std::vector<BuildingModel>& mine, const std::vector<int>& picked, int id) {
  for (int i : picked)
    if (mine[static_cast<size_t>(i)].Id == id) return true;
  return false;
}
}  // namespace

std::vector<Command> CommandsGenerator::GeneratePossibleCommands(const State& state, PlayerType owner,
                                                                 const BotPresetV3& preset) {
  std::vector<Command> commands;
  GenerateAttackCommands(state, owner, preset, commands);
  GenerateDefenceCommands(state, owner, preset, commands);
  GenerateWaitCommands(commands);
  return commands;
}

// With a threshold set, bots leave the human side alone once it is down to exactly
// that many buildings (neutral ones stay targets), and stop attacking below it.
void CommandsGenerator::GenerateAttackCommands(const State& state, PlayerType owner, const BotPresetV3& preset,
                                               std::vector<Command>& out) {
  int humanBuildings = CountOwnedBy(state, PlayerType::First);
  int limit = preset.AlivePlayerBuildingsLimit();
  // Ends attacks only; defences and the wait are still generated. With a limit of 3, two human
  // buildings stop here, three leave neutral targets and four leave every foreign one.
  if (limit != NO_LIMIT && humanBuildings < limit) return;
  std::vector<BuildingModel> mine = state.GetMyBuildings(owner);
  int n = static_cast<int>(mine.size());
  int most = std::min(n, preset.MaxBuildingsMove());
  if (most < 1) return;
  std::vector<BuildingModel> targets = AttackTargets(state, owner, humanBuildings, limit);
  for (int k = 1; k <= most; ++k)
    for (const BuildingModel& target : targets)
      for (const std::vector<int>& picked : MathExtensions::Combinations(k, n)) {
        // Counts the whole vector, which works as the attacks' own share because they are
        // generated first, into an empty list.
        if (out.size() >= MAX_COMMANDS / 2) return;
        out.push_back(MakeMove(target, mine, picked));
      }
}

std::vector<BuildingModel> CommandsGenerator::AttackTargets(const State& state, PlayerType owner,
                                                            int humanBuildings, int limit) {
  // NO_LIMIT is -1, which a count never equals, so without a limit this picks every building not
  // owned by the side.
  return humanBuildings == limit ? state.GetMyBuildings(PlayerType::Neutral) : state.GetNotMy(owner);
}

void CommandsGenerator::GenerateDefenceCommands(const State& state, PlayerType owner, const BotPresetV3& preset,
                                                std::vector<Command>& out) {
  std::vector<BuildingModel> mine = state.GetMyBuildings(owner);
  int n = static_cast<int>(mine.size());
  int most = std::min(n, preset.MaxBuildingsMove());
  if (most < 1) return;
  // Relative to what the attacks left: after 500 of them, defences stop at 20500.
  size_t budget = out.size() + MAX_COMMANDS / 2;
  for (int k = 1; k <= most; ++k)
    for (const BuildingModel& target : mine)
      for (const std::vector<int>& picked : MathExtensions::Combinations(k, n)) {
        if (out.size() >= budget) return;
        // A building can't send to itself. With three buildings and k = 2, each target keeps one
        // of its three combinations; a lone building gets no defence.
        if (!Contains(mine, picked, target.Id)) out.push_back(MakeMove(target, mine, picked));
      }
}

// Added without a size check, so the list is never empty.
void CommandsGenerator::GenerateWaitCommands(std::vector<Command>& out) { out.push_back(Command{}); }

Command CommandsGenerator::MakeMove(const BuildingModel& target, const std::vector<BuildingModel>& mine,
                                    const std::vector<int>& picked) {
  Command command{target, DecisionType::Move, {}};
  command.Objects.reserve(picked.size());
  for (int i : picked) command.Objects.push_back(mine[static_cast<size_t>(i)]);
  return command;
}

}  // namespace Quarnel::Bot::V3
