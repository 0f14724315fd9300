#pragma once
// Scores a command without stepping the whole battle, when the battle allows it: no
// towers, no contact between groups, and every live group fixed (LivePlan). Then a
// command's parts do not affect each other:
//   - a source's state and the waves it releases depend on that source alone (its start,
//     fixed groups arriving there, its growth), whatever the target;
//   - a group's arrivals depend on its source's waves and the length of its path;
//   - only the target mixes them: its arrivals land in list order (fixed groups first,
//     then the sends in source order), then it grows;
//   - every other building ends as in the plan.
// Sources and pairs are played once per calculation and reused by every command; a
// command then costs one building stepped. The numbers are those of the full step.
#include <functional>
#include <vector>

#include "bot/BotPresetV3.h"
#include "bot/Command.h"
#include "bot/LivePlan.h"
#include "bot/PathTrackCache.h"
#include "bot/SimulationRules.h"
#include "bot/State.h"
#include "bot/StepSchedule.h"

namespace Quarnel::Bot::V3 {

class SendForecast {
 public:
  // A send's amount after tower losses at a step, where the towers stand as the plan has them.
  using TowerLosses = std::function<float(const SimulatedGroup& group, size_t step)>;

  // With `towerLosses`, the battle may have towers: the plan's live groups are what
  // they do under them, and a command whose target or source shoots is not scored here
  // (it could change what the towers do).
  SendForecast(const State& start, PlayerType owner, const BotPresetV3& preset, const LevelQueries& queries,
               const LivePlan& plan, const StepSchedule& schedule, PathTrackCache& tracks,
               TowerLosses towerLosses = nullptr);
  SendForecast(const SendForecast&) = delete;
  SendForecast& operator=(const SendForecast&) = delete;

  // A generated command: distinct sources as they are at the start, none of them the target.
  bool CanScore(const Command& command) const;
  // The score before the neutral-target factor.
  SimulationRules::Score Score(const Command& command);

 private:
  struct SourcePlan {
    bool IsReady = false;
    BuildingModel End;
    float FirstWave = 0;
    std::vector<float> Waves;  // released after step s; 0 for none
  };

  struct PairPlan {
    bool IsReady = false;
    int ReachStep = LivePlan::NEVER;
    float EndAmount = 0;
    std::vector<float> Arrivals;  // arriving after step s; 0 for none
  };

  struct PlannedArrival {
    int Step;
    LivePlan::Arrival Arrival;
  };

  const SourcePlan& Source(int id);
  const PairPlan& Pair(int sourceId, int targetId);
  void ArrivePlanned(BuildingModel& building, int id, size_t step, size_t& next, float t) const;
  BuildingModel PlayTarget(const Command& command);
  int ReachStep(const Command& command);
  const BuildingModel& EndOf(int id, const Command& command, const BuildingModel& target) const;

  const State& _start;
  PlayerType _owner;
  const BotPresetV3& _preset;
  const LevelQueries& _queries;
  const LivePlan& _plan;
  const StepSchedule& _schedule;
  PathTrackCache& _tracks;
  TowerLosses _towerLosses;
  float _startForces = 0;
  int _startBuildings = 0;
  std::vector<std::vector<PlannedArrival>> _plannedAt;  // per building, by step then list order
  std::vector<SourcePlan> _sources;
  std::vector<PairPlan> _pairs;  // source * count + target
  std::vector<const PairPlan*> _sends;
};

}  // namespace Quarnel::Bot::V3
