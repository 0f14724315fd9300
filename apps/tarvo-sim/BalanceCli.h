#pragma once
// The balance commands of tarvo-sim: `levels` (every stage checked for stalemates and
// walk-overs) and `ladder` (win rates per bot level), both able to split over processes.
#include <CLI/CLI.hpp>

#include <string>

#include "game/LadderCommand.h"
#include "game/LevelsCommand.h"
#include "game/ShardedRun.h"
#include "game/SimOptions.h"

struct BalanceCli {
  CLI::App* levels = nullptr;
  CLI::App* ladder = nullptr;
  LevelsOptions levelsOptions;
  LadderOptions ladderOptions;
  ShardedRun run;
  std::string shard;
};

void AddBalanceCommands(CLI::App& app, SimOptions& options, BalanceCli& cli);
// The chosen balance command's exit code, or -1 when neither was chosen.
int RunBalanceCommand(BalanceCli& cli, const SimOptions& options, int argc, char** argv);
