#include "bot/CommandComposer.h"

#include <algorithm>
#include <array>
#include <span>

namespace Quarnel::Bot::V3 {

namespace {
constexpr size_t MAX_BUILDINGS = 63;  // a set of sources is a mask of 63 bits: never the reserved key

uint64_t Bit(int id) { return uint64_t{1} << static_cast<unsigned>(id); }

bool SharesAny(const ArenaVector<int>& a, const ArenaVector<int>& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i] == b[j]) return true;
    if (a[i] < b[j])
      ++i;
    else
      ++j;
  }
  return false;
}

// Where a run's send from `building` stood when it had drawn its last wave, or none.
const SendRun::Drawn* DrawnIn(const SendRun& run, int building) {
  for (const SendRun::Drawn& d : run.SourcesDrawn)
    if (d.Building == building) return &d;
  return nullptr;
}

// Whether the other run steps the source `building` of `owner` from `since` on, before
// the send from it has drawn its last wave (the waves drawn would differ).
bool StepsWhileDrawing(const SendRun& owner, int building, int since) {
  const SendRun::Drawn* drawn = DrawnIn(owner, building);
  return !drawn || !(drawn->Step < since);
}

// Whether both step a building that is a source of either while its send still draws.
bool StepSourceWhileDrawing(const SendRun& a, uint64_t aSources, const SendRun& b, uint64_t bSources) {
  size_t i = 0, j = 0;
  while (i < a.Buildings.size() && j < b.Buildings.size()) {
    if (a.Buildings[i] == b.Buildings[j]) {
      int id = a.Buildings[i];
      if ((aSources & Bit(id)) && StepsWhileDrawing(a, id, b.BuildingsSince[j])) return true;
      if ((bSources & Bit(id)) && StepsWhileDrawing(b, id, a.BuildingsSince[i])) return true;
      ++i;
      ++j;
    } else if (a.Buildings[i] < b.Buildings[j]) {
      ++i;
    } else {
      ++j;
    }
  }
  return false;
}

// The step a run first stepped a building, or never.
int SinceIn(const SendRun& run, int building) {
  auto at = std::lower_bound(run.Buildings.begin(), run.Buildings.end(), building);
  if (at == run.Buildings.end() || *at != building) return LivePlan::NEVER;
  return run.BuildingsSince[static_cast<size_t>(at - run.Buildings.begin())];
}

// Union-find over a command's few sources.
int Root(const std::array<int, MAX_BUILDINGS>& parent, int i) {
  while (parent[static_cast<size_t>(i)] != i) i = parent[static_cast<size_t>(i)];
  return i;
}

// The few items of a step or a command, by key (an insertion sort: few and mostly in order).
template <typename T, typename KeyOf>
void SortFew(std::vector<T>& items, KeyOf key) {
  for (size_t i = 1; i < items.size(); ++i) {
    T item = items[i];
    size_t j = i;
    for (; j > 0 && key(item) < key(items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

// The steps (the first 64) at which a list of landings by step has any: a replay grows
// the building alone at the others.
uint64_t StepsWithLandings(const int* from, size_t steps) {
  uint64_t mask = 0;
  for (size_t s = 0; s < steps && s < 64; ++s)
    if (from[s] < from[s + 1]) mask |= uint64_t{1} << s;
  return mask;
}

bool HasNoLandingAt(uint64_t steps, size_t step) { return step < 64 && !((steps >> step) & 1); }

int KeyOfLanding(const SendRun::Landing& l) { return l.Key; }
int KeyOfEnd(const SendRun::GroupEnd& e) { return e.Key; }
int Itself(int id) { return id; }
}  // namespace

bool CommandComposer::IsPossible(const State& start, const ReferenceRun& reference, bool contact, bool towers) {
  if (!contact || towers || start.Buildings().empty() || start.Buildings().size() > MAX_BUILDINGS) return false;
  for (uint8_t followed : reference.IsFollowed)
    if (!followed) return false;
  return true;
}

CommandComposer::CommandComposer(const State& start, PlayerType owner, const BotPresetV3& preset,
                                 const LevelQueries& queries, const ReferenceRun& reference,
                                 const StepSchedule& schedule, PieceMemo& memo, Player player)
    : _start(start), _owner(owner), _preset(preset), _queries(queries), _reference(reference), _schedule(schedule),
      _memo(memo), _player(std::move(player)) {
  size_t count = start.Buildings().size();
  _startForces = start.GetForces(owner);
  _startBuildings = static_cast<int>(start.GetMyBuildings(owner).size());
  _byTarget.resize(count);
  _replayedAt.assign(count, 0);
  _seenFrom.assign(count, 0);
  _seen.assign(count, 0);
  _liveOwner.assign(reference.LiveCount(), 0);
  _referenceOn.resize(count);
  _singles.assign(count * count, -1);
  _singlesMeet.assign(count * count * count, -1);
  PrepareSums();
}

// The reference's end as the score sums it (buildings in order, then live groups), with
// the partial sums before each place: a command's sum takes up from its first change.
void CommandComposer::PrepareSums() {
  const std::vector<BuildingModel>& end = _reference.End;
  _endOf.resize(end.size());
  _homeBefore.assign(end.size() + 1, 0);
  _homeCountBefore.assign(end.size() + 1, 0);
  float sum = 0;
  int count = 0;
  for (size_t i = 0; i < end.size(); ++i) {
    _endOf[i] = &end[i];
    _homeBefore[i] = sum;
    _homeCountBefore[i] = count;
    if (end[i].Owner != _owner) continue;
    sum += end[i].CurrentPopulation;
    ++count;
    _homeIds.push_back(static_cast<int>(i));
  }
  _homeBefore[end.size()] = sum;
  _homeCountBefore[end.size()] = count;
  _wayBefore.assign(_reference.LiveCount() + 1, 0);
  sum = 0;
  for (size_t live = 0; live < _reference.LiveCount(); ++live) {
    _wayBefore[live] = sum;
    if (_reference.Owners[live] == _owner) sum += _reference.EndAmounts[live];
  }
  _wayBefore[_reference.LiveCount()] = sum;
}

bool CommandComposer::CanScore(const Command& command) const {
  if (command.Type != DecisionType::Move || command.Objects.empty()) return false;
  const std::vector<BuildingModel>& start = _start.Buildings();
  int last = -1;
  for (const BuildingModel& source : command.Objects) {
    if (source.Id <= last || source.Id == command.Subject.Id) return false;
    if (!(source == start[static_cast<size_t>(source.Id)])) return false;
    last = source.Id;
  }
  return true;
}

std::optional<float> CommandComposer::Score(const Command& command) {
  uint64_t sources = 0;
  for (const BuildingModel& source : command.Objects) sources |= Bit(source.Id);
  if (Parts(command, sources, _parts)) {
    ++_composed;
    return ScoreOf(_parts, command.Subject.Id);
  }
  // A command as big as any can be is part of no other: it is played as usual.
  if (static_cast<int>(command.Objects.size()) >= _preset.MaxBuildingsMove()) return std::nullopt;
  _parts.Count = 0;
  _parts.push_back(command.Objects.size() == 1 ? SingleRunOf(command, command.Objects.front().Id)
                                               : RunOf(command, sources));
  return ScoreOf(_parts, command.Subject.Id);
}

// The run from the sources `sources` of `whole` to its target, played once. Only runs
// whose single sends meet are asked for: a run put together is never part of another
// (its sends would fall apart there the same way).
int CommandComposer::RunOf(const Command& whole, uint64_t sources) {
  int target = whole.Subject.Id;
  int known = _byTarget[static_cast<size_t>(target)].FindOrInsert(sources, -1);
  if (known >= 0) return known;
  return Keep(target, sources, Play(whole, sources));
}

int CommandComposer::SingleRunOf(const Command& whole, int source) {
  size_t count = _start.Buildings().size();
  int& known = _singles[static_cast<size_t>(whole.Subject.Id) * count + static_cast<size_t>(source)];
  if (known < 0) {
    _kept.push_back(Play(whole, Bit(source)));
    known = static_cast<int>(_kept.size()) - 1;
  }
  return known;
}

CommandComposer::Kept CommandComposer::Play(const Command& whole, uint64_t sources) {
  Kept kept{SendRun(_arena), sources};
  _player(Part(whole, sources), kept.Run);
  KeepOwnLandingsOnTarget(kept.Run, whole.Subject.Id);
  kept.TargetFrom = TargetFrom(kept.Run, whole.Subject.Id);
  kept.OwnsLiveOnTarget = OwnsLiveOnTarget(kept.Run, whole.Subject.Id);
  kept.TargetSteps = StepsWithLandings(kept.Run.OnTargetFrom.data(), kept.Run.StepCount());
  kept.LandingSteps = StepsWithLandings(kept.Run.LandingsFrom.data(), kept.Run.StepCount());
  return kept;
}

// Sources whose single runs meet go together; the run is put together from those parts'
// runs when there is more than one part and no two parts' runs meet. False when not.
bool CommandComposer::Parts(const Command& whole, uint64_t sources, PartList& parts) {
  std::array<int, MAX_BUILDINGS> ids, singles, parent;
  size_t count = 0;
  for (const BuildingModel& source : whole.Objects)
    if (sources & Bit(source.Id)) ids[count++] = source.Id;
  if (count < 2) return false;
  int target = whole.Subject.Id;
  for (size_t i = 0; i < count; ++i) {
    singles[i] = SingleRunOf(whole, ids[i]);
    parent[i] = static_cast<int>(i);
  }
  for (size_t i = 0; i < count; ++i)
    for (size_t j = i + 1; j < count; ++j) {
      int a = Root(parent, static_cast<int>(i)), b = Root(parent, static_cast<int>(j));
      if (a != b && SinglesMeet(target, ids[i], ids[j], singles[i], singles[j]))
        parent[static_cast<size_t>(b)] = a;
    }
  std::array<uint64_t, MAX_BUILDINGS> masks;
  std::fill(masks.begin(), masks.begin() + static_cast<std::ptrdiff_t>(count), 0);
  for (size_t i = 0; i < count; ++i) masks[static_cast<size_t>(Root(parent, static_cast<int>(i)))] |= Bit(ids[i]);
  parts.Count = 0;
  std::array<uint8_t, MAX_BUILDINGS> joined;  // a part of several sources: not yet checked against the others
  for (size_t i = 0; i < count; ++i) {
    if (masks[i] == 0) continue;
    if (masks[i] == sources) return false;  // one part: nothing to put together
    bool single = masks[i] == Bit(ids[i]);
    joined[parts.size()] = single ? 0 : 1;
    parts.push_back(single ? singles[i] : RunOf(whole, masks[i]));
  }
  for (size_t p = 0; p < parts.size(); ++p)
    for (size_t q = p + 1; q < parts.size(); ++q)
      if ((joined[p] || joined[q]) && Meet(parts[p], parts[q]))
        return false;
  return true;
}

// Whether the single sends from `a` and `b` to `target` (a < b) meet, asked once.
bool CommandComposer::SinglesMeet(int target, int a, int b, int aRun, int bRun) {
  size_t count = _start.Buildings().size();
  size_t at = (static_cast<size_t>(target) * count + static_cast<size_t>(a)) * count + static_cast<size_t>(b);
  int8_t& known = _singlesMeet[at];
  if (known < 0) known = RunsMeet(_kept[static_cast<size_t>(aRun)], _kept[static_cast<size_t>(bRun)]) ? 1 : 0;
  return known != 0;
}

int CommandComposer::Keep(int target, uint64_t sources, Kept kept) {
  _kept.push_back(std::move(kept));
  int place = static_cast<int>(_kept.size()) - 1;
  _byTarget[static_cast<size_t>(target)].FindOrInsert(sources, -1) = place;
  return place;
}

// Whether two kept runs to the same target could act on each other; a pair of single
// sends is asked once for every command with both.
bool CommandComposer::Meet(int a, int b) {
  if (a > b) std::swap(a, b);
  uint64_t key = (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b);
  int known = _meets.FindOrInsert(key, -1);
  if (known >= 0) return known != 0;
  bool meet = RunsMeet(_kept[static_cast<size_t>(a)], _kept[static_cast<size_t>(b)]);
  _meets.FindOrInsert(key, -1) = meet ? 1 : 0;
  return meet;
}

bool CommandComposer::RunsMeet(const Kept& first, const Kept& second) {
  return SharesAny(first.Run.Lives, second.Run.Lives) ||
         StepSourceWhileDrawing(first.Run, first.Sources, second.Run, second.Sources) ||
         MeetAtSomeStep(first.Run, second.Run);
}

// Whether groups the two runs step touch each other at some step.
bool CommandComposer::MeetAtSomeStep(const SendRun& a, const SendRun& b) {
  size_t steps = std::min(a.StepCount(), b.StepCount());
  const int* aFrom = a.SteppedFrom.data();
  const int* bFrom = b.SteppedFrom.data();
  const SendRun::Stepped* aGroups = a.SteppedGroups.data();
  const SendRun::Stepped* bGroups = b.SteppedGroups.data();
  for (size_t s = 0; s < steps; ++s) {
    const SendRun::Stepped* theirsFirst = bGroups + bFrom[s];
    const SendRun::Stepped* theirsLast = bGroups + bFrom[s + 1];
    if (theirsFirst == theirsLast) continue;
    for (const SendRun::Stepped* mine = aGroups + aFrom[s]; mine != aGroups + aFrom[s + 1]; ++mine)
      for (const SendRun::Stepped* theirs = theirsFirst; theirs != theirsLast; ++theirs)
        if (mine->Owner != theirs->Owner && _memo.TouchesBetween(mine->Entry, theirs->Entry).Count > 0) return true;
  }
  return false;
}

// Plays again every building more than one part steps, from the reference's state at
// the first step one of them stepped it.
void CommandComposer::Replay(const PartList& parts) {
  _replayed.clear();
  _touched.clear();
  FillLiveOwners(parts);
  for (size_t k = 0; k < parts.size(); ++k) {
    const SendRun& run = _kept[static_cast<size_t>(parts[k])].Run;
    for (size_t b = 0; b < run.Buildings.size(); ++b) {
      size_t id = static_cast<size_t>(run.Buildings[b]);
      if (_seen[id]++ == 0) {
        _seenFrom[id] = run.BuildingsSince[b];
        _touched.push_back(run.Buildings[b]);
      } else {
        _seenFrom[id] = std::min(_seenFrom[id], run.BuildingsSince[b]);
      }
    }
  }
  for (int id : _touched) {
    size_t i = static_cast<size_t>(id);
    if (_seen[i] > 1) {
      _replayed.push_back(ReplayedFrom(parts, id));
      _replayedAt[i] = static_cast<int>(_replayed.size());
    }
    _seen[i] = 0;
  }
  size_t steps = _kept[static_cast<size_t>(parts.front())].Run.StepCount();
  size_t from = steps;  // nothing is played before the first replayed building's start
  uint64_t landingSteps = 0;
  for (int p : parts) landingSteps |= _kept[static_cast<size_t>(p)].LandingSteps;
  for (const Replayed& r : _replayed) {
    from = std::min(from, static_cast<size_t>(r.From));
    uint64_t theirs = ReferenceOn(r.Building).Steps;
    if (r.From >= 0 && r.From < 64) landingSteps |= theirs & (~uint64_t{0} << static_cast<unsigned>(r.From));
  }
  for (size_t s = from; s < steps; ++s) {
    float t = _schedule.Times[s];
    if (!HasNoLandingAt(landingSteps, s) && (s < 64 || AnyLandsOnReplayed(parts, s))) {
      JointLandings(parts, s);
      for (const SendRun::Landing& l : _landings) {
        int at = _replayedAt[static_cast<size_t>(l.Building)];
        if (at)
          SimulationRules::Arrive(_replayed[static_cast<size_t>(at - 1)].State, l.Building, l.Owner, l.Amount, t, _queries);
      }
    }
    for (Replayed& r : _replayed)
      if (static_cast<size_t>(r.From) <= s) SimulationRules::Grow(r.State, t, _schedule.Step);
  }
}

// Whether a part's run or the reference has any wave landing at `step` (on any of the
// part's buildings, on the replayed ones for the reference): most steps have none.
bool CommandComposer::AnyLandsOnReplayed(const PartList& parts, size_t step) const {
  for (int p : parts) {
    const SendRun& run = _kept[static_cast<size_t>(p)].Run;
    if (run.LandingsFrom[step] < run.LandingsFrom[step + 1]) return true;
  }
  for (const Replayed& r : _replayed) {
    const TargetLandings& on = _referenceOn[static_cast<size_t>(r.Building)];
    if (static_cast<size_t>(r.From) <= step && on.From[step] < on.From[step + 1]) return true;
  }
  return false;
}

// A part's source is played again from the step after its send drew its last wave
// (the others reach it only later); any other building from the reference's state at
// the first step a part stepped it.
CommandComposer::Replayed CommandComposer::ReplayedFrom(const PartList& parts, int id) {
  for (int p : parts) {
    const Kept& kept = _kept[static_cast<size_t>(p)];
    if (!(kept.Sources & Bit(id))) continue;
    const SendRun::Drawn* drawn = DrawnIn(kept.Run, id);
    ++_sourcesReplayed;
    return {id, drawn->Step + 1, drawn->State};
  }
  int from = _seenFrom[static_cast<size_t>(id)];
  return {id, from, _reference.Steps[static_cast<size_t>(from)].Buildings[static_cast<size_t>(id)]};
}

void CommandComposer::ClearReplayed(const PartList& parts) {
  for (const Replayed& r : _replayed) _replayedAt[static_cast<size_t>(r.Building)] = 0;
  _replayed.clear();
  ClearLiveOwners(parts);
}

void CommandComposer::FillLiveOwners(const PartList& parts) {
  for (size_t k = 0; k < parts.size(); ++k)
    for (int live : _kept[static_cast<size_t>(parts[k])].Run.Lives)
      _liveOwner[static_cast<size_t>(live)] = static_cast<int>(k) + 1;
}

void CommandComposer::ClearLiveOwners(const PartList& parts) {
  for (int p : parts)
    for (int live : _kept[static_cast<size_t>(p)].Run.Lives) _liveOwner[static_cast<size_t>(live)] = 0;
}

// Replay for the target alone: every part steps it from the start, so each group lands
// there as its own part has it, and a live group no part changed as in the reference.
// Until the first step a part lands there or changes a live group landing there, the
// target stands as in the reference.
BuildingModel CommandComposer::ReplayTarget(const PartList& parts, int target) {
  ReferenceOn(target);
  size_t steps = _kept[static_cast<size_t>(parts.front())].Run.StepCount();
  size_t from = steps;
  for (int p : parts) from = std::min(from, static_cast<size_t>(_kept[static_cast<size_t>(p)].TargetFrom));
  if (from >= _reference.Steps.size()) return _reference.End[static_cast<size_t>(target)];
  bool owned = false;  // a live group landing there in the reference belongs to a part
  for (int p : parts) owned = owned || _kept[static_cast<size_t>(p)].OwnsLiveOnTarget;
  if (owned) FillLiveOwners(parts);
  BuildingModel building = _reference.Steps[from].Buildings[static_cast<size_t>(target)];
  const TargetLandings& reference = _referenceOn[static_cast<size_t>(target)];
  std::array<const int*, MAX_BUILDINGS> landingsFrom;  // per part, its OnTargetFrom
  for (size_t k = 0; k < parts.size(); ++k)
    landingsFrom[k] = _kept[static_cast<size_t>(parts[k])].Run.OnTargetFrom.data();
  auto arrive = [&](const SendRun::Landing* first, const SendRun::Landing* last, float t) {
    for (; first != last; ++first) SimulationRules::Arrive(building, target, first->Owner, first->Amount, t, _queries);
  };
  uint64_t landingSteps = reference.Steps;
  for (int p : parts) landingSteps |= _kept[static_cast<size_t>(p)].TargetSteps;
  for (size_t s = from; s < steps; ++s) {
    float t = _schedule.Times[s];
    if (HasNoLandingAt(landingSteps, s)) {
      SimulationRules::Grow(building, t, _schedule.Step);
      continue;
    }
    // Waves from one list alone are in list order already.
    int lists = reference.From[s] < reference.From[s + 1] ? 1 : 0;
    size_t only = parts.size();  // the part whose waves alone land
    for (size_t k = 0; k < parts.size(); ++k)
      if (landingsFrom[k][s] < landingsFrom[k][s + 1]) {
        ++lists;
        only = k;
      }
    if (lists == 1 && only < parts.size()) {
      const SendRun::Landing* waves = _kept[static_cast<size_t>(parts[only])].Run.OnTarget.data();
      arrive(waves + landingsFrom[only][s], waves + landingsFrom[only][s + 1], t);
    } else if (lists == 1 && !owned) {
      const SendRun::Landing* waves = reference.Landings.data();
      arrive(waves + reference.From[s], waves + reference.From[s + 1], t);
    } else if (lists > 0) {
      LandTargetStep(parts, target, s, owned);
      arrive(_landings.data(), _landings.data() + _landings.size(), t);
    }
    SimulationRules::Grow(building, t, _schedule.Step);
  }
  if (owned) ClearLiveOwners(parts);
  return building;
}

// The waves landing on the target at `step` in list order, in _landings. `owned`: leave
// out the reference's waves of live groups a part changed.
void CommandComposer::LandTargetStep(const PartList& parts, int target, size_t step, bool owned) {
  const TargetLandings& reference = _referenceOn[static_cast<size_t>(target)];
  _landings.clear();
  for (int r = reference.From[step]; r < reference.From[step + 1]; ++r) {
    const SendRun::Landing& l = reference.Landings[static_cast<size_t>(r)];
    if (!owned || _liveOwner[static_cast<size_t>(l.Key)] == 0) _landings.push_back(l);
  }
  for (int p : parts) {
    const SendRun& run = _kept[static_cast<size_t>(p)].Run;
    for (int l = run.OnTargetFrom[step]; l < run.OnTargetFrom[step + 1]; ++l)
      _landings.push_back(run.OnTarget[static_cast<size_t>(l)]);
  }
  SortFew(_landings, KeyOfLanding);
}

// The reference's waves landing on a building, step by step in list order.
const CommandComposer::TargetLandings& CommandComposer::ReferenceOn(int target) {
  TargetLandings& on = _referenceOn[static_cast<size_t>(target)];
  if (!on.From.empty()) return on;
  on.From.push_back(0);
  for (const ReferenceRun::Step& step : _reference.Steps) {
    for (const LivePlan::Arrival& a : step.Arrivals)
      if (a.Target == target) on.Landings.push_back({a.Index, a.Target, a.Owner, a.Amount});
    on.From.push_back(static_cast<int>(on.Landings.size()));
  }
  on.Steps = StepsWithLandings(on.From.data(), on.From.size() - 1);
  return on;
}

// A run's own landings on its target: its sends' and those of the live groups it changed.
void CommandComposer::KeepOwnLandingsOnTarget(SendRun& run, int target) const {
  int lives = static_cast<int>(_reference.LiveCount());
  run.OnTargetFrom.reserve(run.StepCount() + 1);
  run.OnTargetFrom.push_back(0);
  for (size_t s = 0; s < run.StepCount(); ++s) {
    for (int l = run.LandingsFrom[s]; l < run.LandingsFrom[s + 1]; ++l) {
      const SendRun::Landing& landing = run.Landings[static_cast<size_t>(l)];
      if (landing.Building == target &&
          (landing.Key >= lives || std::binary_search(run.Lives.begin(), run.Lives.end(), landing.Key)))
        run.OnTarget.push_back(landing);
    }
    run.OnTargetFrom.push_back(static_cast<int>(run.OnTarget.size()));
  }
}

// The first step a run lands on its target or changes a live group that lands there in
// the reference; the step count when none.
int CommandComposer::TargetFrom(const SendRun& run, int target) {
  const TargetLandings& reference = ReferenceOn(target);
  for (size_t s = 0; s < run.StepCount(); ++s) {
    if (run.OnTargetFrom[s + 1] > run.OnTargetFrom[s]) return static_cast<int>(s);
    for (int r = reference.From[s]; r < reference.From[s + 1]; ++r)
      if (std::binary_search(run.Lives.begin(), run.Lives.end(), reference.Landings[static_cast<size_t>(r)].Key))
        return static_cast<int>(s);
  }
  return static_cast<int>(run.StepCount());
}

// Whether a live group the run changed lands on its target in the reference.
bool CommandComposer::OwnsLiveOnTarget(const SendRun& run, int target) {
  for (const SendRun::Landing& l : ReferenceOn(target).Landings)
    if (std::binary_search(run.Lives.begin(), run.Lives.end(), l.Key)) return true;
  return false;
}

// A step's landings on the replayed buildings in list order: each group's from the part
// it belongs to while that part steps the building, the reference's otherwise (it lands
// there as it did in the reference).
void CommandComposer::JointLandings(const PartList& parts, size_t step) {
  _landings.clear();
  int lives = static_cast<int>(_reference.LiveCount());
  for (size_t k = 0; k < parts.size(); ++k) {
    const SendRun& run = _kept[static_cast<size_t>(parts[k])].Run;
    for (int l = run.LandingsFrom[step]; l < run.LandingsFrom[step + 1]; ++l) {
      const SendRun::Landing& landing = run.Landings[static_cast<size_t>(l)];
      bool owned = landing.Key >= lives || _liveOwner[static_cast<size_t>(landing.Key)] == static_cast<int>(k) + 1;
      int at = _replayedAt[static_cast<size_t>(landing.Building)];
      if (owned && at && static_cast<size_t>(_replayed[static_cast<size_t>(at - 1)].From) <= step)
        _landings.push_back(landing);
    }
  }
  for (const Replayed& r : _replayed) {
    if (step < static_cast<size_t>(r.From)) continue;
    const TargetLandings& on = _referenceOn[static_cast<size_t>(r.Building)];
    for (int i = on.From[step]; i < on.From[step + 1]; ++i) {
      const SendRun::Landing& l = on.Landings[static_cast<size_t>(i)];
      int owner = _liveOwner[static_cast<size_t>(l.Key)];
      if (owner == 0 ||
          static_cast<int>(step) < SinceIn(_kept[static_cast<size_t>(parts[static_cast<size_t>(owner - 1)])].Run, r.Building))
        _landings.push_back(l);
    }
  }
  SortFew(_landings, KeyOfLanding);
}

// As the played run scores: buildings in order, then the groups on the way in list order.
float CommandComposer::ScoreOf(const PartList& parts, int target) {
  const SendRun& only = _kept[static_cast<size_t>(parts.front())].Run;
  std::span<const int> changed(only.Buildings.data(), only.Buildings.size());
  std::span<const SendRun::GroupEnd> ends(only.Ends.data(), only.Ends.size());
  bool onlyTarget = false;  // the target is the only building more than one part steps (the usual case)
  if (parts.size() > 1) {
    GatherChanges(parts);
    onlyTarget = true;
    for (size_t i = 1; i < _changed.size(); ++i)
      if (_changed[i] == _changed[i - 1] && _changed[i] != target) onlyTarget = false;
    _changed.erase(std::unique(_changed.begin(), _changed.end()), _changed.end());
    changed = _changed;
    ends = _ends;
  }
  BuildingModel targetEnd;
  if (onlyTarget)
    targetEnd = ReplayTarget(parts, target);
  else if (parts.size() > 1)
    Replay(parts);
  int reach = LivePlan::NEVER;
  for (int p : parts) {
    const SendRun& run = _kept[static_cast<size_t>(p)].Run;
    for (size_t b = 0; b < run.Buildings.size(); ++b)
      _endOf[static_cast<size_t>(run.Buildings[b])] = &run.BuildingEnds[b];
    reach = std::min(reach, run.ReachStep);
  }
  for (const Replayed& r : _replayed) _endOf[static_cast<size_t>(r.Building)] = &r.State;
  if (onlyTarget) _endOf[static_cast<size_t>(target)] = &targetEnd;
  int buildings = 0;
  float atHome = AtHome(changed, buildings);
  for (int id : changed) _endOf[static_cast<size_t>(id)] = &_reference.End[static_cast<size_t>(id)];
  if (parts.size() > 1 && !onlyTarget) ClearReplayed(parts);
  float onTheWay = OnTheWay(ends);
  float reachTime = reach < _schedule.Count() ? _schedule.Elapsed[static_cast<size_t>(reach)] : State::NOT_DEFINED;
  return SimulationRules::ScoreState(_startForces, _startBuildings, atHome + onTheWay, buildings, reachTime,
                                     _schedule.EndTimestamp, _preset)
      .Value;
}

// The parts' stepped buildings (sorted, with repeats) and their groups' ends (by key).
void CommandComposer::GatherChanges(const PartList& parts) {
  _changed.clear();
  _ends.clear();
  for (int p : parts) {
    const SendRun& run = _kept[static_cast<size_t>(p)].Run;
    _changed.insert(_changed.end(), run.Buildings.begin(), run.Buildings.end());
    _ends.insert(_ends.end(), run.Ends.begin(), run.Ends.end());
  }
  SortFew(_changed, Itself);
  SortFew(_ends, KeyOfEnd);
}

// The owner's population in buildings at the end, summed in building order: the
// reference's sum up to the first changed building, then the owner's buildings and the
// changed ones in order.
float CommandComposer::AtHome(std::span<const int> changed, int& buildings) const {
  size_t first = changed.empty() ? _endOf.size() : static_cast<size_t>(changed.front());
  float sum = _homeBefore[first];
  buildings = _homeCountBefore[first];
  size_t h = static_cast<size_t>(buildings), c = 0;
  while (h < _homeIds.size() || c < changed.size()) {
    int id;
    if (c < changed.size() && (h == _homeIds.size() || changed[c] <= _homeIds[h])) {
      id = changed[c++];
      if (h < _homeIds.size() && _homeIds[h] == id) ++h;
    } else {
      id = _homeIds[h++];
    }
    const BuildingModel& b = *_endOf[static_cast<size_t>(id)];
    if (b.Owner != _owner) continue;
    sum += b.CurrentPopulation;
    ++buildings;
  }
  return sum;
}

// The owner's groups on the way at the end, in list order: the reference's sum up to the
// first live group a part changed, then the live groups and the sends.
float CommandComposer::OnTheWay(std::span<const SendRun::GroupEnd> ends) const {
  size_t lives = _reference.LiveCount();
  size_t live = ends.empty() ? lives : std::min(lives, static_cast<size_t>(ends.front().Key));
  float sum = _wayBefore[live];
  size_t e = 0;
  for (; live < lives; ++live) {
    if (e < ends.size() && ends[e].Key == static_cast<int>(live)) {
      if (ends[e].Owner == _owner) sum += ends[e].Amount;
      ++e;
    } else if (_reference.Owners[live] == _owner) {
      sum += _reference.EndAmounts[live];
    }
  }
  for (; e < ends.size(); ++e)
    if (ends[e].Owner == _owner) sum += ends[e].Amount;
  return sum;
}

Command CommandComposer::Part(const Command& whole, uint64_t sources) {
  Command part{whole.Subject, DecisionType::Move, {}};
  for (const BuildingModel& source : whole.Objects)
    if (sources & Bit(source.Id)) part.Objects.push_back(source);
  return part;
}

}  // namespace Quarnel::Bot::V3
