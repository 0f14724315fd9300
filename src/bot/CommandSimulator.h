#pragma once
// Plays candidate commands forward from one start state and scores the outcome.
//
// Each step, in this order: groups lose fighters to towers and advance; (optionally)
// hostile groups that touch destroy each other; sources release their next waves;
// groups at their target arrive; every building grows. The results are exactly those
// of copying the whole state every step. The speed comes from working in place in
// reused buffers, measuring each path once, and doing per command only what the command
// changes: groups already on the way that cannot be affected are played once for the
// whole calculation, and so is every building that only they touch (LivePlan); where
// nothing can interfere, a command is scored from its parts (SendForecast). With towers
// or contact the battle is first played with no command (ReferenceRun); each command's
// run then takes from it whatever still stands exactly as it had it: a live group that
// stands as there is not stepped at all (its arrivals and end are the reference's), a
// building no new fighter reached ends as there. With towers and no contact a command
// is scored from its parts against the reference. With contact and no towers, a command
// whose sends do not act on each other is put together from their runs (CommandComposer).
// Group pieces are cut once per step and shape (PieceMemo).
//
// One simulator serves one calculation on one thread; it keeps references to the start
// state and the queries, which must outlive it.
#include <memory>
#include <optional>
#include <vector>

#include "bot/BotPresetV3.h"
#include "bot/CalculationObserver.h"
#include "bot/Command.h"
#include "bot/CommandComposer.h"
#include "bot/ContactResolver.h"
#include "bot/LevelQueries.h"
#include "bot/LivePlan.h"
#include "bot/PathTrackCache.h"
#include "bot/PieceMemo.h"
#include "bot/ReferenceRun.h"
#include "bot/SendForecast.h"
#include "bot/SimulatedGroup.h"
#include "bot/State.h"
#include "bot/StepSchedule.h"

namespace Quarnel::Bot::V3 {

class CommandSimulator {
 public:
  // Throws std::invalid_argument for a step that is not positive or too small to move
  // the clock, or a segment size below 1; std::out_of_range ("Building not exist") for a
  // group whose source or target is not a building of the state.
  CommandSimulator(const State& start, PlayerType owner, const BotPresetV3& preset, const LevelQueries& queries);
  CommandSimulator(const CommandSimulator&) = delete;
  CommandSimulator& operator=(const CommandSimulator&) = delete;

  // The score of the state `command` leads to after TraceDuration. Throws
  // std::runtime_error when a send has no path.
  float CalculateCommandScore(const Command& command, CalculationObserver* observer = nullptr);

  // Stepping by hand (tests, tools): every building and group is stepped.
  void ExecuteCommand(const Command& command);
  void TraceState();
  State CurrentState() const;
  // Steps one score runs: TraceDuration / StepDuration + 1 with the defaults.
  int StepCount() const { return _schedule.Count(); }
  // Commands scored so far from the runs of their parts (see CommandComposer).
  int ComposedCount() const { return _composer ? _composer->ComposedCount() : 0; }
  // Of those, how often a part's source was played again after its send's last wave.
  int SourcesReplayedCount() const { return _composer ? _composer->SourcesReplayedCount() : 0; }

 private:
  void ValidateStart() const;
  void ValidateCommand(const Command& command) const;
  void PrepareSchedule();
  void PrepareFullPlan();
  void PrepareFixedPlan();
  void PlayFixedGroup(const SimulatedGroup& group);
  void PrepareReference();
  void PrepareTowerForecast();
  std::optional<float> ComposedScore(const Command& command, CalculationObserver* observer);
  void PlayRecorded(const Command& command, SendRun& run);
  void RecordContact();
  void RecordSourcesDrawn(SendRun& run);
  void RecordLanding(int index, int source, int target, PlayerType owner, float amount);
  void FinishRecord(SendRun& run);
  const LivePlan& PlanFor(const Command& command, bool observed) const;

  void Reset(const Command& command, const LivePlan& plan, bool stepEveryBuilding);
  void FollowReference(const Command& command);
  void Activate(int id);
  void ActivateAsReferenceHasIt(int id);
  const BuildingModel& BuildingNow(int id) const;
  bool AreTowersAsReferenceHasThem() const;
  bool IsAsReference(const SimulatedGroup& g, const std::vector<float> ReferenceRun::Step::*amounts) const;
  void ActivateTargetsOfNewArrivals();
  void RejoinReference();
  int LiveReachStep(const Command& command) const;
  void TakeInFollowedGroups(const std::vector<SimulatedGroup> ReferenceRun::Step::*snapshot);
  void TakeIn(const SimulatedGroup& group);
  void Move(const Command& command, CalculationObserver* observer);
  void Step();
  void CalculateGroupsMoving(float step);
  float CalculateTowersIntersectionAmount(const SimulatedGroup& group, float step,
                                          const std::vector<BuildingModel>* towersAt = nullptr);
  float TowerLossesAsReference(const SimulatedGroup& group, float step, size_t stepIndex,
                               const std::vector<BuildingModel>* towersAt);
  bool IsOutOfTowersReach(const SimulatedGroup& group);
  void CalculateBuildingsToGroupAmount(float t);
  void CalculateGroupToBuildingsAmount(float t);
  void ArriveGroup(SimulatedGroup& group, float t);
  void Arrive(int targetId, PlayerType owner, float amount, float t);
  void UpdateSpawnBuildings(float t);
  bool IsTargetReached(const Command& command) const;
  float CalculateStateScore(float targetReachTime, CalculationObserver* observer) const;
  float ForcesOnTheWay() const;
  static void Report(const SimulationRules::Score& score, float targetReachTime, float boostFactor,
                     CalculationObserver* observer);

  std::vector<GroupModel> GroupModels() const;

  // Fixed for the calculation.
  PlayerType _owner;
  BotPresetV3 _preset;
  const LevelQueries& _queries;
  const State& _start;
  StepSchedule _schedule;
  float _startForces = 0;
  int _startBuildingCount = 0;
  std::vector<int> _towers;  // buildings that shoot at the start
  std::vector<std::unique_ptr<PathTrack>> _liveTracks;
  PathTrackCache _commandTracks;
  LivePlan _fullPlan;   // every live group stepped with every command
  LivePlan _fixedPlan;  // live groups played once where nothing can affect them
  bool _hasFixedPlan = false;
  std::unique_ptr<SendForecast> _forecast;  // when every live group is fixed
  ReferenceRun _reference;  // with towers or contact: the battle with no command
  bool _hasReference = false;
  PieceMemo _memo;
  std::unique_ptr<CommandComposer> _composer;  // with contact: commands put together from their parts

  // The state being stepped.
  const LivePlan* _plan = &_fullPlan;
  std::vector<BuildingModel> _buildings;
  std::vector<SimulatedGroup> _groups;
  float _timestamp = 0;
  size_t _stepIndex = 0;
  std::vector<int> _active;  // buildings that are stepped
  std::vector<uint8_t> _isActive;
  bool _followsReference = false;  // groups and buildings as the reference has them are taken from it
  std::vector<uint8_t> _followed;  // per live group, when following: not stepped, as in the reference
  std::vector<ContactResolver::Diverged> _diverged;
  int _liveReachStep = LivePlan::NEVER;  // when following: see LiveReachStep
  ReferenceRun::Step* _recording = nullptr;
  SendRun* _run = nullptr;        // a command's run being recorded for the composer
  std::vector<int> _runLives;     // live groups it changed or touched, as met
  std::vector<int> _activeSince;  // per building, the step it was first stepped, while recording
  ContactResolver _contact;
  std::vector<GroupModel::Segment> _towerSegments;

  // A group's amount after tower losses, by its kind and step (see PieceMemo).
  struct TowerLoss {
    uint32_t Before, Accumulated, Speed, BurstDelay, SegmentLen;
    PlayerType Owner;
    const PathTrack* Track;
    float Amount;
    bool SameShape(const TowerLoss& o) const {
      return Before == o.Before && Accumulated == o.Accumulated && Speed == o.Speed && BurstDelay == o.BurstDelay &&
             SegmentLen == o.SegmentLen && Owner == o.Owner && Track == o.Track;
    }
  };
  std::vector<std::vector<TowerLoss>> _towerMemo;

  // Whether a group kind stays out of every tower's range, by what that depends on.
  struct TowerReach {
    bool IsKnown = false;
    bool IsOut = false;
    uint32_t Speed = 0, BurstDelay = 0, SegmentLen = 0;
    const PathTrack* Track = nullptr;
    bool SameKind(const TowerReach& o) const {
      return Speed == o.Speed && BurstDelay == o.BurstDelay && SegmentLen == o.SegmentLen && Track == o.Track;
    }
  };
  std::vector<TowerReach> _towerReach;  // by group kind
};

}  // namespace Quarnel::Bot::V3
