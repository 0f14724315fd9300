#pragma once
// The work of one bot decision. Built on the main thread from a private snapshot, run
// on one thread at a time (a worker, or the main thread in slices or while debugging),
// then read on the main thread once IsDone. It shares nothing writable with anyone: the
// state and the preset are its own copies, the level queries are read-only tables.
//
// The work can be cut into slices (a frame loop with no worker threads spreads them over
// frames): the commands are listed once and scored in order by one simulator, so the
// scores are the same bit for bit however the work is cut.
//
// Hold it by shared_ptr in the bot; a task may hold it weakly, so a bot that stops
// just drops its pointer and the rest of the work is never done.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "bot/BotPresetV3.h"
#include "bot/CalculationObserver.h"
#include "bot/Command.h"
#include "bot/CommandScore.h"
#include "bot/LevelQueries.h"
#include "bot/State.h"

namespace Quarnel::Bot::V3 {

class CommandSimulator;

class PlannerCalculation {
 public:
  PlannerCalculation(State start, PlayerType owner, BotPresetV3 preset, std::shared_ptr<const LevelQueries> queries);
  PlannerCalculation(const PlannerCalculation&) = delete;
  PlannerCalculation& operator=(const PlannerCalculation&) = delete;
  ~PlannerCalculation();

  // Does all the work left. A call on a done calculation changes nothing.
  void Run(CalculationObserver* observer = nullptr);
  // The next piece of the work: the first call lists the commands and readies the
  // simulator, each later one scores up to `commandBudget` commands (at least one).
  // True once done. Never throws: a failure is kept and reported by HasFailed and
  // Error. Pass an observer only when running on the main thread.
  bool RunSlice(int commandBudget, CalculationObserver* observer = nullptr);

  // Once true, everything the run wrote is visible to the caller.
  bool IsDone() const { return _done.load(std::memory_order_acquire); }
  bool HasFailed() const { return !_error.empty(); }
  const std::string& Error() const { return _error; }

  PlayerType Owner() const { return _owner; }
  const BotPresetV3& Preset() const { return _preset; }
  const State& StartState() const { return _start; }
  const std::vector<Command>& Commands() const { return _commands; }
  // One per command, in command order.
  const std::vector<CommandScore>& Scores() const { return _scores; }

 private:
  void Prepare();
  void ScoreNext(int commandBudget, CalculationObserver* observer);
  void Finish();

  State _start;
  PlayerType _owner;
  BotPresetV3 _preset;
  std::shared_ptr<const LevelQueries> _queries;
  std::unique_ptr<CommandSimulator> _simulator;  // between the first slice and the last
  std::vector<Command> _commands;
  std::vector<CommandScore> _scores;
  std::string _error;
  std::atomic<bool> _done{false};
};

}  // namespace Quarnel::Bot::V3
