#include "bot/PlannerCalculation.h"

#include <exception>

#include "bot/CommandSimulator.h"
#include "bot/CommandsGenerator.h"

namespace Quarnel::Bot::V3 {

PlannerCalculation::PlannerCalculation(State start, PlayerType owner, BotPresetV3 preset,
                                       std::shared_ptr<const LevelQueries> queries)
    : _start(std::move(start)), _owner(owner), _preset(std::move(preset)), _queries(std::move(queries)) {}

void PlannerCalculation::Run(CalculationObserver* observer) {
  if (_started.exchange(true)) return;
  try {
    Calculate(observer);
  } catch (const std::exception& e) {
    _error = e.what();
  } catch (...) {
    _error = "unknown failure";
  }
  if (HasFailed()) {
    _commands.clear();
    _scores.clear();
  }
  _done.store(true, std::memory_order_release);
}

void PlannerCalculation::Calculate(CalculationObserver* observer) {
  if (!_queries) throw std::invalid_argument("no level queries");
  CommandSimulator simulator(_start, _owner, _preset, *_queries);
  _commands = CommandsGenerator::GeneratePossibleCommands(_start, _owner, _preset);
  if (_commands.empty()) _commands.push_back(Command{});
  _scores.reserve(_commands.size());
  for (size_t i = 0; i < _commands.size(); ++i)
    _scores.push_back({static_cast<int>(i), simulator.CalculateCommandScore(_commands[i], observer)});
}

}  // namespace Quarnel::Bot::V3
