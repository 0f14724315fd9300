#pragma once
// The work of one bot decision. Built on the main thread from a private snapshot, run
// once on any thread (a worker, or the main thread while debugging), then read on the
// main thread once IsDone. It shares nothing writable with anyone: the state and the
// preset are its own copies, the level queries are read-only tables.
//
// Hold it by shared_ptr in both the task and the bot: a bot that stops just drops its
// pointer; the task finishes and the result goes with the last pointer.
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

class PlannerCalculation {
 public:
  PlannerCalculation(State start, PlayerType owner, BotPresetV3 preset, std::shared_ptr<const LevelQueries> queries);
  PlannerCalculation(const PlannerCalculation&) = delete;
  PlannerCalculation& operator=(const PlannerCalculation&) = delete;

  // Lists every candidate command and scores each one. Runs at most once; never throws:
  // a failure is kept and reported by HasFailed and Error. Pass an observer only when
  // running on the main thread.
  void Run(CalculationObserver* observer = nullptr);

  // Once true, everything Run wrote is visible to the caller.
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
  void Calculate(CalculationObserver* observer);

  State _start;
  PlayerType _owner;
  BotPresetV3 _preset;
  std::shared_ptr<const LevelQueries> _queries;
  std::vector<Command> _commands;
  std::vector<CommandScore> _scores;
  std::string _error;
  std::atomic<bool> _started{false};
  std::atomic<bool> _done{false};
};

}  // namespace Quarnel::Bot::V3
