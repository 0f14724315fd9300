/*
 * RunScenarioText parses the text, builds a GameWorld with in-memory prefs and turns the runner's
 * output into one JSON value per line. A ScenarioError from parsing or running ends up in
 * ScenarioRun::error instead of reaching the test, and the lines printed before a failing step are
 * kept.
 */
#pragma once
// A whole game on the shipped content, driven by scenario text, for flow tests.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "game/GameWorld.h"
#include "game/ScenarioRunner.h"
#include "match/LevelController.h"

inline std::string ContentDir() { return std::string(TARVO_SOURCE_DIR) + "/content"; }

struct ScenarioRun {
  std::vector<nlohmann::json> lines;
  std::string error;
};

// Runs `text` on a fresh world the way tarvo-sim does.
inline ScenarioRun RunScenarioText(const std::string& text) {
  ScenarioRun run;
  ScenarioScript script;
  try {
    script = ScenarioScript::Parse(text);
  } catch (const ScenarioError& e) {
    run.error = e.what();
    return run;
  }
  GameWorldOptions options;
  options.contentDir = ContentDir();
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  // Has to happen before the options, and the prefs with them, are moved into the world.
  script.WritePrefs(*options.prefs);
  script.Configure(options);
  GameWorld world(std::move(options));
  EXPECT_TRUE(world.Ok()) << (world.Errors().empty() ? "" : world.Errors().front());
  std::ostringstream out;
  try {
    ScenarioRunner runner(world, script, out);
    runner.Run();
  } catch (const ScenarioError& e) {
    run.error = e.what();
  }
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) run.lines.push_back(nlohmann::json::parse(line));
  return run;
}
