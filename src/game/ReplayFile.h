#pragma once
// The replay file (JSON, one object):
//
//   { "format": "tarvo-replay", "version": 1,
//     "contentHash": "fnv1a64:…",               ContentHash.h
//     "seed": 7, "step": 0.016666668,
//     "level": {"name": "level_03", "template": "", "position": 3, "stage": 0},
//     "prefs": {"current_stage": {"int": 0}, "Currency_Soft": {"float": 12.5}, "k": {"string": "…"}},
//     "random": {"start": {"simulation": "…", "cosmetic": "…", "balance": "…"},  generators as the match began
//                "level": {…}},                            and as its level was built ({}: from the seed)
//     "start": {"frame": 12, "buildings": [["First", 10], ["Neutral", 5], …]},
//     "commands": [{"frame": 140, "side": "Second", "from": [3, 4], "to": 7}, …],
//     "end": {"frame": 5000, "result": "win", "forced": false, "inFrame": false,
//             "summary": {…}, "state": {…}} }
//
// Every field is required and range-checked; an unknown field is an error. Errors
// name the file and the field ("replay.json: commands[3].from[0]: …").
#include <stdexcept>
#include <string>

#include "game/Replay.h"

struct ReplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ReplayFile {
 public:
  static constexpr const char* FORMAT = "tarvo-replay";
  // Bounds of what a replay may hold: a day of frames at 60 a second and so on.
  static constexpr int MAX_FRAME = 60 * 60 * 60 * 24;
  static constexpr size_t MAX_COMMANDS = 1000000;
  static constexpr size_t MAX_BUILDINGS = 4096;
  static constexpr size_t MAX_SOURCES = 4096;
  static constexpr size_t MAX_PREFS = 100000;
  static constexpr size_t MAX_TEXT = 1 << 20;
  static constexpr float MIN_STEP = 1.f / 1000;
  static constexpr float MAX_STEP = 1;
  static constexpr int MAX_POPULATION = 1000000000;
  static constexpr int MAX_LEVEL_POSITION = 1000000;
  static constexpr int MAX_STAGE = 10000;
  // Long matches of busy sides stay far below; the file is read whole only below this.
  static constexpr size_t MAX_BYTES = size_t{64} << 20;
  static constexpr int MAX_DEPTH = 32;

  // `name` is used in messages. Throws ReplayError.
  static Replay Parse(const std::string& text, const std::string& name);
  static Replay Load(const std::string& path);
  static nlohmann::ordered_json ToJson(const Replay& replay);
  // Written whole or not at all (a temporary file renamed over the target).
  // Returns an error message, empty on success.
  static std::string Save(const std::string& path, const Replay& replay);
};
