#pragma once
// Whole matches without a person: a level played to its end by the bot sides (and,
// with a first-side preset, by a bot on the human side too), optionally recorded as
// a replay (SimOptions::recordPath).
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Prefs.h"
#include "game/SimOptions.h"

struct MatchSummary {
  nlohmann::ordered_json json;
  nlohmann::ordered_json state;  // the state line as the match ended
  std::vector<std::string> errors;
  std::string result;  // "win", "lose" or "stalemate"
};

class MatchRunner {
 public:
  static MatchSummary Play(const SimOptions& options, std::unique_ptr<engine::Prefs> prefs);
  // Match `match` of the ladder's measure of `ladderLevel`: which level, stage and seed.
  static SimOptions LadderMatch(const SimOptions& options, int ladderLevel, int match, int catalogue);
  // A match told line by line as it happens (why it could not be played, on `errors`);
  // returns the exit code.
  static int Tell(const SimOptions& options, std::ostream& out, std::ostream& errors);
};
