#pragma once
// Plays a replay back on a fresh world without bots: the store and the level it
// started from, idle frames up to the recorded start, "Started" raised there with the
// recorded random generators put back, then every recorded command submitted before
// the frame it was carried out in. The match must take the recorded course: every
// command accepted, the same end at the same frame, the same summary and final state
// line (but for the hand's own fields, "input" and "sent": a replay has no finger).
// Anything else throws ReplayError naming the file and what differed: a replay never
// passes off another match as the recorded one.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/WorkerPool.h"
#include "game/ReplayFile.h"

struct ReplayOutcome {
  nlohmann::ordered_json summary;  // as `tarvo-sim match` prints it
  nlohmann::ordered_json state;    // the state line at the end
  std::vector<std::string> errors;  // the content could not be loaded
};

class ReplayPlayer {
 public:
  // `name` (the file) is used in messages. `workers` may be none (serial).
  static ReplayOutcome Play(const Replay& replay, const std::string& contentDir, const std::string& name,
                            engine::WorkerPool* workers = nullptr);

  // The first place where two JSON values differ ("buildings[3].population: 4 here, 5 there"), or "".
  static std::string FirstDifference(const nlohmann::ordered_json& got, const nlohmann::ordered_json& recorded,
                                     const std::string& path);
};
