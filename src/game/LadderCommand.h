#pragma once
// `tarvo-sim ladder`: the reference preset as the human side against every ladder level,
// each level's win rate with its 95 % Wilson interval, as JSON or CSV.
#include <ostream>

#include "game/ShardedRun.h"
#include "game/SimOptions.h"

struct LadderOptions {
  bool csv = false;
};

int RunLadderCommand(const SimOptions& options, const LadderOptions& ladder, const ShardedRun& run,
                     std::ostream& out, std::ostream& err);
