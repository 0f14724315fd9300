#pragma once
// Scores a command with group contact from the runs of its parts where they do not meet.
//
// With contact and no towers, and every live group drawing nothing more, a command's
// sends are tied together only through what they change: the live groups they touch
// (and those touch), the buildings they step, and the target they all land on. When
// the runs of two sets of sources to the same target share no live group they changed
// or touched, neither steps the other's sources while their sends still draw from
// them, and no groups they step touch each other at any step, the two run together
// exactly as they ran apart, but for the buildings both step (the target among them):
// those are played again from the step the first stepped them (a source from the step
// after its send drew its last wave, as its own run had it then), with both runs'
// landings in list order. Then the command's run is
// put together from its parts' and nothing is stepped. Otherwise the command is played
// (and its run kept for the commands it is part of). Scores are those of playing it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "bot/BotPresetV3.h"
#include "bot/Command.h"
#include "bot/FlatKeyMap.h"
#include "bot/LevelQueries.h"
#include "bot/PieceMemo.h"
#include "bot/ReferenceRun.h"
#include "bot/RunArena.h"
#include "bot/SendRun.h"
#include "bot/SimulationRules.h"
#include "bot/State.h"
#include "bot/StepSchedule.h"

namespace Quarnel::Bot::V3 {

class CommandComposer {
 public:
  // Plays `command` against the reference and fills `run`.
  using Player = std::function<void(const Command& command, SendRun& run)>;

  // Whether a battle allows it: contact between groups, no towers, every live group
  // drawing nothing more, and few enough buildings to name a set of sources in 63 bits.
  static bool IsPossible(const State& start, const ReferenceRun& reference, bool contact, bool towers);

  CommandComposer(const State& start, PlayerType owner, const BotPresetV3& preset, const LevelQueries& queries,
                  const ReferenceRun& reference, const StepSchedule& schedule, PieceMemo& memo, Player player);
  CommandComposer(const CommandComposer&) = delete;
  CommandComposer& operator=(const CommandComposer&) = delete;

  // A move from distinct sources in ascending order, as they are at the start, to
  // another building.
  bool CanScore(const Command& command) const;
  // The score before the neutral-target factor; none when the command is to be played
  // as usual (too many sources to be part of another command, and its parts meet).
  std::optional<float> Score(const Command& command);
  // How many commands were put together from their parts so far.
  int ComposedCount() const { return _composed; }
  // How many times a part's source was played again from its send's last wave.
  int SourcesReplayedCount() const { return _sourcesReplayed; }

 private:
  struct Kept {
    SendRun Run;  // in _arena
    uint64_t Sources = 0;
    int TargetFrom = 0;  // the first step its target may stand otherwise than in the reference
    bool OwnsLiveOnTarget = false;  // a live group it changed lands on the target in the reference
    uint64_t TargetSteps = 0;       // the steps (of the first 64) its OnTarget has landings
    uint64_t LandingSteps = 0;      // the same for its Landings
  };

  // Kept runs a command is put together from: at most one per source.
  struct PartList {
    std::array<int, 63> Items;
    size_t Count = 0;
    void push_back(int kept) { Items[Count++] = kept; }
    size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    int front() const { return Items[0]; }
    int operator[](size_t i) const { return Items[i]; }
    const int* begin() const { return Items.data(); }
    const int* end() const { return Items.data() + Count; }
  };

  // A building more than one part steps, played again.
  struct Replayed {
    int Building;
    int From;  // the first step a part stepped it
    BuildingModel State;
  };

  // The reference's waves landing on one building, step by step in list order.
  struct TargetLandings {
    std::vector<SendRun::Landing> Landings;
    std::vector<int> From;  // per step, where its landings start; one more at the end
    uint64_t Steps = 0;     // the steps (of the first 64) with landings
  };

  int RunOf(const Command& whole, uint64_t sources);
  int SingleRunOf(const Command& whole, int source);
  Kept Play(const Command& whole, uint64_t sources);
  bool Parts(const Command& whole, uint64_t sources, PartList& parts);
  bool SinglesMeet(int target, int a, int b, int aRun, int bRun);
  int Keep(int target, uint64_t sources, Kept kept);
  bool Meet(int a, int b);
  bool RunsMeet(const Kept& first, const Kept& second);
  bool MeetAtSomeStep(const SendRun& a, const SendRun& b);
  void Replay(const PartList& parts);
  Replayed ReplayedFrom(const PartList& parts, int id);
  BuildingModel ReplayTarget(const PartList& parts, int target);
  void LandTargetStep(const PartList& parts, int target, size_t step, bool owned);
  const TargetLandings& ReferenceOn(int target);
  void KeepOwnLandingsOnTarget(SendRun& run, int target) const;
  int TargetFrom(const SendRun& run, int target);
  bool OwnsLiveOnTarget(const SendRun& run, int target);
  void PrepareSums();
  void GatherChanges(const PartList& parts);
  float AtHome(std::span<const int> changed, int& buildings) const;
  float OnTheWay(std::span<const SendRun::GroupEnd> ends) const;
  void FillLiveOwners(const PartList& parts);
  void ClearLiveOwners(const PartList& parts);
  void ClearReplayed(const PartList& parts);
  bool AnyLandsOnReplayed(const PartList& parts, size_t step) const;
  void JointLandings(const PartList& parts, size_t step);
  float ScoreOf(const PartList& parts, int target);
  static Command Part(const Command& whole, uint64_t sources);

  const State& _start;
  PlayerType _owner;
  const BotPresetV3& _preset;
  const LevelQueries& _queries;
  const ReferenceRun& _reference;
  const StepSchedule& _schedule;
  PieceMemo& _memo;
  Player _player;
  float _startForces = 0;
  int _startBuildings = 0;
  int _composed = 0;
  int _sourcesReplayed = 0;
  RunArena _arena;  // before the runs in it
  std::vector<FlatKeyMap> _byTarget;  // by source set: the place in _kept
  FlatKeyMap _meets;                   // by pair of kept runs: whether they meet
  std::vector<int> _singles;           // by target and source: the place in _kept of the single send, -1 before
  std::vector<int8_t> _singlesMeet;    // by target and two sources: whether their single sends meet, -1 before
  std::vector<Kept> _kept;

  // Scratch of one composition.
  PartList _parts;
  std::vector<Replayed> _replayed;
  std::vector<int> _replayedAt;  // per building: its place in _replayed plus one, 0 when not replayed
  std::vector<int> _seenFrom;    // per building: the first step a part stepped it, while counting
  std::vector<uint8_t> _seen;    // per building: how many parts step it, while counting
  std::vector<int> _touched;
  std::vector<TargetLandings> _referenceOn;  // per building: the reference's landings there, once asked
  std::vector<int> _liveOwner;   // per live group: the part whose run it belongs to plus one, 0 for none
  std::vector<SendRun::GroupEnd> _ends;
  std::vector<SendRun::Landing> _landings;
  std::vector<const BuildingModel*> _endOf;  // per building: its end, the reference's when no part changed it
  std::vector<int> _changed;                 // sorted: the buildings whose end a part changed

  // The reference's end summed as the score sums it, to take up at the first change.
  std::vector<int> _homeIds;          // the owner's buildings at the reference's end, in order
  std::vector<float> _homeBefore;     // per building id: the sum of the owner's populations before it
  std::vector<int> _homeCountBefore;  // per building id: how many of the owner's buildings come before it
  std::vector<float> _wayBefore;      // per live group: the sum of the owner's live amounts before it
};

}  // namespace Quarnel::Bot::V3
