#pragma once
// Whole matches without a person: a level played to its end by the bot sides (and,
// with a first-side preset, by a bot on the human side too).
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Prefs.h"
#include "game/SimOptions.h"

struct MatchSummary {
  nlohmann::ordered_json json;
  std::vector<std::string> errors;
  std::string result;  // "win", "lose" or "stalemate"
};

class MatchRunner {
 public:
  static MatchSummary Play(const SimOptions& options, std::unique_ptr<engine::Prefs> prefs);
  // Win rates of the reference preset as the human side against every ladder level;
  // stops at the first match that cannot be played, with `errors` saying why.
  static nlohmann::ordered_json Ladder(const SimOptions& options, std::vector<std::string>& errors);
  // A match told line by line as it happens; returns the exit code.
  static int Tell(const SimOptions& options, std::ostream& out);
};
