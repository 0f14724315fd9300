/*
 * Answers ownership questions about one battle snapshot by scanning its buildings and groups
 * afresh on each call, with nothing cached. The building lists returned are copies, so changing
 * them leaves the state as it was.
 */
#include "bot/State.h"

namespace Quarnel::Bot::V3 {

State::State(std::vector<BuildingModel> buildings, std::vector<GroupModel> groups, float timestamp)
    : _buildings(std::move(buildings)), _groups(std::move(groups)), _timestamp(timestamp) {}

std::vector<BuildingModel> State::GetMyBuildings(PlayerType owner) const {
  std::vector<BuildingModel> mine;
  for (const BuildingModel& b : _buildings)
    if (b.Owner == owner) mine.push_back(b);
  return mine;
}

std::vector<BuildingModel> State::GetNotMy(PlayerType owner) const {
  std::vector<BuildingModel> others;
  for (const BuildingModel& b : _buildings)
    if (b.Owner != owner) others.push_back(b);
  return others;
}

float State::GetForces(PlayerType owner) const {
  float atHome = 0;
  for (const BuildingModel& b : _buildings)
    if (b.Owner == owner) atHome += b.CurrentPopulation;
  // Only fighters already in a group count here; those a send has yet to draw are still in the
  // source's population.
  float onTheWay = 0;
  for (const GroupModel& g : _groups)
    if (g.Owner == owner) onTheWay += g.Amount;
  return atHome + onTheWay;
}

float State::CalculateMySpawn(PlayerType owner) const {
  float spawn = 0;
  // A building at or above its limit adds nothing, since it cannot grow.
  for (const BuildingModel& b : _buildings)
    if (b.Owner == owner) spawn += b.CurrentPopulation < b.SpawnLimit ? b.SpawnRate : 0;
  return spawn;
}

}  // namespace Quarnel::Bot::V3
