#include "game/SimCommands.h"

#include <fmt/format.h>

#include <iostream>

#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "engine/Random.h"
#include "game/ContentValidator.h"
#include "game/GameWorld.h"
#include "game/MatchRunner.h"
#include "game/ScenarioRunner.h"
#include "match/LevelController.h"

namespace {

std::unique_ptr<engine::Prefs> OpenPrefs(const SimOptions& options) {
  if (options.prefsPath.empty() || !options.openPrefs) return nullptr;  // a fresh in-memory one
  return options.openPrefs(options.prefsPath);
}

void PrintErrors(const std::vector<std::string>& errors) {
  for (const auto& e : errors) std::cerr << e << '\n';
}

}  // namespace

int RunValidate(const SimOptions& options) {
  engine::Log::SetQuiet(true);
  auto paths = options.paths;
  if (paths.empty()) paths.push_back(options.contentDir);
  auto errors = ContentValidator::ValidatePaths(paths, options.contentDir);
  PrintErrors(errors);
  if (errors.empty()) std::cout << "content is valid\n";
  return errors.empty() ? 0 : 1;
}

int RunScenario(const SimOptions& options, const std::string& file) {
  engine::Log::SetQuiet(true);
  ScenarioScript script;
  try {
    script = ScenarioScript::Load(file);
  } catch (const ScenarioError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  if (!script.hasSeed) script.seed = options.seed;
  if (!script.hasDt) script.dt = options.dt;
  engine::Random::InitState(script.seed);
  LevelController::ResetFirstLoaded();

  GameWorldOptions world;
  world.contentDir = options.contentDir;
  world.prefs = OpenPrefs(options);
  if (!world.prefs) world.prefs = std::make_unique<engine::MemoryPrefs>();
  script.WritePrefs(*world.prefs);
  world.forcedLevel = script.level;
  world.botsEnabled = script.bots;
  world.deterministicBots = true;
  world.seed = script.seed;
  GameWorld game(std::move(world));
  if (!game.Ok()) {
    PrintErrors(game.Errors());
    return 1;
  }
  try {
    ScenarioRunner runner(game, script, std::cout);
    runner.Run();
  } catch (const ScenarioError& e) {
    std::cout.flush();
    std::cerr << file << ": " << e.what() << '\n';
    return 2;
  }
  return 0;
}

int RunMatch(const SimOptions& options) {
  engine::Log::SetQuiet(true);
  auto summary = MatchRunner::Play(options, OpenPrefs(options));
  if (!summary.errors.empty()) {
    PrintErrors(summary.errors);
    return 1;
  }
  std::cout << summary.json.dump() << '\n';
  return 0;
}

int RunLadder(const SimOptions& options) {
  engine::Log::SetQuiet(true);
  std::vector<std::string> errors;
  auto table = MatchRunner::Ladder(options, errors);
  if (!errors.empty()) {
    PrintErrors(errors);
    return 1;
  }
  std::cout << table.dump() << '\n';
  return 0;
}

int RunDemo(const SimOptions& options) {
  engine::Log::SetQuiet(true);
  SimOptions demo = options;
  demo.firstBot = "auto";
  return MatchRunner::Tell(demo, std::cout);
}
