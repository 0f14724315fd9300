#pragma once
// What the headless runner was asked to do.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/PrefsOpening.h"
#include "engine/WorkerPool.h"
#include "game/ScenarioScript.h"

struct SimOptions {
  // The fixed step of scenarios; a run of MAX_SECONDS at MIN_DT is 3.6 million frames.
  static constexpr float MIN_DT = ScenarioScript::MIN_DT;
  static constexpr float MAX_DT = ScenarioScript::MAX_DT;
  static constexpr float MAX_SECONDS = 3600;
  static constexpr int MAX_MATCHES = 1000;

  std::string contentDir = "content";
  std::string prefsPath;      // empty: a fresh in-memory store
  uint64_t seed = 1;
  float dt = 1.f / 60.f;
  bool deterministic = false;  // plan on the main thread; matches come out the same either way
  // match / ladder
  int level = 1;               // 1-based catalogue position
  std::string firstBot;        // preset playing the human side; "auto" = the ladder's reference
  int ladderLevel = -1;        // force a ladder level; -1 = what the store says
  int stage = -1;              // force the stage to play; -1 = what the store says
  int matches = 3;
  float maxSeconds = 600;      // a match still running after this long is a stalemate
  std::vector<std::string> paths;
  std::string recordPath;      // match / scenario: write the (last) match's replay here
  bool printState = false;     // match / replay: print the final state line after the summary
  // scenario: compare the state lines with this file instead of printing them
  std::string expectPath;
  // path: a grid route between two buildings of a stage (indices as in the state line)
  int from = -1;
  int to = -1;
  float cellSize = 0.25f;  // world units per grid cell
  float margin = 1.5f;     // world units of open ground around the stage's buildings

  // Supplied by the program: the SQLite store and the threaded pool live outside the game library.
  std::function<engine::PrefsOpening(const std::string& path)> openPrefs;
  engine::WorkerPool* workers = nullptr;  // null: the scene's serial pool
  std::ostream* narration = nullptr;      // demo: captures are told as they happen
};
