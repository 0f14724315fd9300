/*
 * Takes one decision to its end in slices. The first slice builds the simulator and the command
 * list, later ones append scores, and the last frees the simulator and raises the done flag. The
 * number of scores is the only progress mark: the next slice starts at that index.
 */
#include "bot/PlannerCalculation.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "bot/CommandSimulator.h"
#include "bot/CommandsGenerator.h"

namespace Quarnel::Bot::V3 {

PlannerCalculation::PlannerCalculation(State start, PlayerType owner, BotPresetV3 preset,
                                       std::shared_ptr<const LevelQueries> queries)
    : _start(std::move(start)), _owner(owner), _preset(std::move(preset)), _queries(std::move(queries)) {}

// Defined here because unique_ptr needs the full CommandSimulator to delete it, and the header
// only declares it.
PlannerCalculation::~PlannerCalculation() = default;

void PlannerCalculation::Run(CalculationObserver* observer) {
  while (!RunSlice(std::numeric_limits<int>::max(), observer)) {
  }
}

bool PlannerCalculation::RunSlice(int commandBudget, CalculationObserver* observer) {
  if (IsDone()) return true;
  try {
    if (!_simulator)
      Prepare();
    else
      ScoreNext(std::max(commandBudget, 1), observer);
  } catch (const std::exception& e) {
    _error = e.what();
  } catch (...) {
    _error = "unknown failure";
  }
  if (HasFailed() || (_simulator && _scores.size() == _commands.size())) Finish();
  return IsDone();
}

void PlannerCalculation::Prepare() {
  if (!_queries) throw std::invalid_argument("no level queries");
  _simulator = std::make_unique<CommandSimulator>(_start, _owner, _preset, *_queries);
  _commands = CommandsGenerator::GeneratePossibleCommands(_start, _owner, _preset);
  // One default command stands in for an empty list, so a run without failure has a score to read.
  if (_commands.empty()) _commands.push_back(Command{});
  _scores.reserve(_commands.size());
}

void PlannerCalculation::ScoreNext(int commandBudget, CalculationObserver* observer) {
  // Capped by what is left: 7 scored of 10 with a budget of 5 ends at 10.
  size_t end = _scores.size() + std::min(static_cast<size_t>(commandBudget), _commands.size() - _scores.size());
  for (size_t i = _scores.size(); i < end; ++i)
    _scores.push_back({static_cast<int>(i), _simulator->CalculateCommandScore(_commands[i], observer)});
}

void PlannerCalculation::Finish() {
  _simulator.reset();
  if (HasFailed()) {
    _commands.clear();
    _scores.clear();
  }
  // Must stay the last write, since a reader may use the results as soon as it sees the flag.
  _done.store(true, std::memory_order_release);
}

}  // namespace Quarnel::Bot::V3
