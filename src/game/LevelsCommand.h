#pragma once
// `tarvo-sim levels`: every stage of the chosen levels played bot against bot over several
// seeds, the reference preset on the human side, each level at its own absolute level. A first
// stage meets the start bot; a later one is played at each chosen ladder level (by default the
// lowest and the top, what a new and a seasoned player meet). A stage fails when a match does
// not end within the time limit (a stalemate) or the human side wins too fast (no fight at all).
#include <ostream>
#include <string>
#include <vector>

#include "game/ShardedRun.h"
#include "game/SimOptions.h"

struct LevelsOptions {
  int seeds = 3;               // matches per stage, seeds options.seed, +1, ...
  float maxSeconds = 180;      // a match still running after this is a stalemate
  float minWinSeconds = 10;    // a win of the human side before this is too easy
  static constexpr int TOP_LADDER_LEVEL = -1;
  // Bots' difficulty levels after the first stage, each played; TOP_LADDER_LEVEL: the top.
  std::vector<int> ladderLevels{0, TOP_LADDER_LEVEL};
  std::string levels;          // "1,4-9"; empty: the whole catalogue
  bool csv = false;
};

// "1,4-9" within 1..catalogue, in order, without repeats; false with `error` naming --levels.
bool ParseLevelList(const std::string& text, int catalogue, std::vector<int>& levels, std::string& error);

int RunLevelsCommand(const SimOptions& options, const LevelsOptions& check, const ShardedRun& run, std::ostream& out,
                     std::ostream& err);
