/*
 * Starts a planner calculation and turns its scores into one decision. FinishCalculation sorts the
 * scores, then sends the ranking through PressBeatenSide, GoOutWhenFull and HoldBackHopelessSends.
 * These three only reorder entries, so the Index in an entry still points into the calculation's
 * command list. A rank drawn from the preset's window then picks the entry to convert.
 */
#include "bot/BotCalculationLogicV3.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bot/PlannerConstants.h"
#include "engine/Log.h"

namespace Quarnel::Bot::V3 {

namespace {
constexpr const char* SOURCE = "BotCalculationLogicV3";

// Comparisons with NaN are false both ways, which would break the strict ordering std::stable_sort
// requires. As minus infinity, NaN gets a fixed place at the end.
float RankKey(float score) { return std::isnan(score) ? -std::numeric_limits<float>::infinity() : score; }
}  // namespace

std::shared_ptr<PlannerCalculation> BotCalculationLogicV3::BeginCalculation(
    State start, std::shared_ptr<const LevelQueries> queries, CalculationObserver* observer) const {
  if (observer) observer->Clear();
  return std::make_shared<PlannerCalculation>(std::move(start), _owner, _preset, std::move(queries));
}

CalculationResult BotCalculationLogicV3::FinishCalculation(const PlannerCalculation& calculation,
                                                           engine::Random& random,
                                                           CalculationObserver* observer) const {
  CalculationResult result;
  // Asked first, because a calculation still running on a worker has no final error or scores to
  // read.
  if (!calculation.IsDone()) {
    result.Error = "calculation not finished";
  } else if (calculation.HasFailed()) {
    result.Error = calculation.Error();
  } else if (calculation.Scores().empty()) {
    // With no scores the ranking would be empty, and the lookup by rank below would read past its
    // end.
    result.Error = "calculation scored no command";
  }
  if (!result.Error.empty()) {
    engine::Log::Error(SOURCE, result.Error);
    return result;
  }
  const State& start = calculation.StartState();
  std::vector<CommandScore> ranked = PressBeatenSide(RankScores(calculation.Scores()), calculation.Commands(), start, _owner);
  ranked = GoOutWhenFull(std::move(ranked), calculation.Commands(), start, _owner);
  // Runs last and so overrides the two steps before it: a finishing blow of fewer fighters than
  // UNITS_PER_WAVE was moved to the front, but goes behind the other commands here.
  ranked = HoldBackHopelessSends(std::move(ranked), calculation.Commands(), _owner);
  // The window comes from the calculation's own preset, since SetPreset may have changed `_preset`
  // while the worker ran.
  int rank = DrawRank(calculation.Preset().CommandInDecisionOrder(), static_cast<int>(ranked.size()), random);
  result.CommandIndex = ranked[static_cast<size_t>(rank)].Index;
  if (observer) observer->SetActive(result.CommandIndex);
  result.Result = ConvertToDecision(calculation.Commands()[static_cast<size_t>(result.CommandIndex)]);
  result.IsSuccess = true;
  return result;
}

CalculationResult BotCalculationLogicV3::CalculateNow(State start, std::shared_ptr<const LevelQueries> queries,
                                                      engine::Random& random, CalculationObserver* observer) const {
  std::shared_ptr<PlannerCalculation> calculation = BeginCalculation(std::move(start), std::move(queries), observer);
  calculation->Run(observer);
  return FinishCalculation(*calculation, random, observer);
}

std::vector<CommandScore> BotCalculationLogicV3::RankScores(std::vector<CommandScore> scores) {
  std::stable_sort(scores.begin(), scores.end(), [](const CommandScore& a, const CommandScore& b) {
    return RankKey(a.Score) > RankKey(b.Score);
  });
  return scores;
}

namespace {

// Counts each source at its whole population in the command's models: sources of 6 and 5 send 11.
float SentPopulation(const Command& command) {
  float sent = 0;
  for (const BuildingModel& source : command.Objects) sent += source.CurrentPopulation;
  return sent;
}

}  // namespace

// Sums forces from the start state. With 41 own forces a side with 10 is beaten, as 10 * 4 = 40 is
// below 41; with 40 it is not. The loop begins at 1, so side 0 is never marked, and neither is the
// bot's own side.
BotCalculationLogicV3::BeatenSides BotCalculationLogicV3::FindBeatenSides(const State& start, PlayerType owner) {
  BeatenSides beaten{};
  float own = start.GetForces(owner);
  for (int side = 1; side < PLAYER_TYPE_COUNT; ++side) {
    PlayerType type = static_cast<PlayerType>(side);
    beaten[static_cast<size_t>(side)] = type != owner && start.GetForces(type) * BEATEN_SIDE_FORCES_RATIO < own;
  }
  return beaten;
}

bool BotCalculationLogicV3::IsFinishingBlow(const Command& command, const BeatenSides& beaten) {
  int side = static_cast<int>(command.Subject.Owner);
  // The owner is used as an array index below, so its range has to be checked before the lookup.
  if (command.Type != DecisionType::Move || side <= 0 || side >= PLAYER_TYPE_COUNT) return false;
  return beaten[static_cast<size_t>(side)] && SentPopulation(command) > command.Subject.CurrentPopulation;
}

bool BotCalculationLogicV3::IsFinishingBlow(const Command& command, const State& start, PlayerType owner) {
  return IsFinishingBlow(command, FindBeatenSides(start, owner));
}

// The sides' forces are summed once, not once per command.
std::vector<CommandScore> BotCalculationLogicV3::PressBeatenSide(std::vector<CommandScore> ranked,
                                                                 const std::vector<Command>& commands,
                                                                 const State& start, PlayerType owner) {
  BeatenSides beaten = FindBeatenSides(start, owner);
  auto blow = std::find_if(ranked.begin(), ranked.end(), [&](const CommandScore& s) {
    return IsFinishingBlow(commands[static_cast<size_t>(s.Index)], beaten);
  });
  // Rotating moves the blow to the front and shifts the entries it passes back by one: A, B, C
  // with C as the blow becomes C, A, B.
  if (blow != ranked.end()) std::rotate(ranked.begin(), blow, std::next(blow));
  return ranked;
}

// Wider than a finishing blow: the target may belong to any side but the bot's own, however
// strong. An equal number does not count as capturing.
bool BotCalculationLogicV3::IsCapturingSend(const Command& command, PlayerType owner) {
  if (command.Type != DecisionType::Move || command.Subject.Owner == owner) return false;
  return SentPopulation(command) > command.Subject.CurrentPopulation;
}

std::vector<CommandScore> BotCalculationLogicV3::GoOutWhenFull(std::vector<CommandScore> ranked,
                                                               const std::vector<Command>& commands,
                                                               const State& start, PlayerType owner) {
  std::vector<BuildingModel> mine = start.GetMyBuildings(owner);
  // The empty check matters because std::all_of is true for an empty list, so a side without
  // buildings would count as full.
  bool full = !mine.empty() && std::all_of(mine.begin(), mine.end(), [](const BuildingModel& b) {
    return b.CurrentPopulation >= b.SpawnLimit;
  });
  if (!full) return ranked;
  auto commandOf = [&commands](const CommandScore& s) -> const Command& { return commands[static_cast<size_t>(s.Index)]; };
  auto wait = std::find_if(ranked.begin(), ranked.end(),
                           [&](const CommandScore& s) { return commandOf(s).Type == DecisionType::Wait; });
  auto send = std::find_if(ranked.begin(), ranked.end(),
                           [&](const CommandScore& s) { return IsCapturingSend(commandOf(s), owner); });
  // Without a wait command `wait` is the end, so the order stays. Otherwise S1, Wait, S2, C with C
  // as the first capturing send becomes S1, C, Wait, S2.
  if (send != ranked.end() && wait < send) std::rotate(wait, send, std::next(send));
  return ranked;
}

// Waiting and sends to the bot's own buildings are never hopeless. Against 10 defenders a send of
// 10 is; one of 11 is not, provided 11 reaches UNITS_PER_WAVE.
bool BotCalculationLogicV3::IsHopeless(const Command& command, PlayerType owner) {
  if (command.Type != DecisionType::Move || command.Subject.Owner == owner) return false;
  float sent = SentPopulation(command);
  return sent < UNITS_PER_WAVE || sent <= command.Subject.CurrentPopulation;
}

std::vector<CommandScore> BotCalculationLogicV3::HoldBackHopelessSends(std::vector<CommandScore> ranked,
                                                                       const std::vector<Command>& commands,
                                                                       PlayerType owner) {
  std::stable_partition(ranked.begin(), ranked.end(), [&](const CommandScore& s) {
    return !IsHopeless(commands[static_cast<size_t>(s.Index)], owner);
  });
  return ranked;
}

int BotCalculationLogicV3::DrawRank(RankWindow window, int count, engine::Random& random) {
  // Both bounds are cut to the ranking's size. With 3 commands, the window (1, 4) draws rank 1 or
  // 2, and (5, 8) shrinks to [2, 3), which gives rank 2.
  int rank = random.Range(std::min(window.X, count - 1), std::min(window.Y, count));
  // Keeps the rank a valid index even if the window has a negative bound; for a count of 0 the
  // result is 0.
  return std::clamp(rank, 0, std::max(count - 1, 0));
}

// Only building ids are passed on, not populations. A command other than Move gives the default
// Decision.
Decision BotCalculationLogicV3::ConvertToDecision(const Command& command) {
  Decision decision;
  if (command.Type != DecisionType::Move) return decision;
  decision.Type = DecisionType::Move;
  decision.Subject = command.Subject.Id;
  decision.Objects.reserve(command.Objects.size());
  for (const BuildingModel& source : command.Objects) decision.Objects.push_back(source.Id);
  return decision;
}

}  // namespace Quarnel::Bot::V3
