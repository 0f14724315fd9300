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

  auto makeOptions = [&](std::unique_ptr<engine::Prefs> prefs) {
    GameWorldOptions world;
    world.contentDir = options.contentDir;
    world.prefs = std::move(prefs);
    script.Configure(world);
    return world;
  };
  auto prefs = OpenPrefs(options);
  if (!prefs) prefs = std::make_unique<engine::MemoryPrefs>();
  script.WritePrefs(*prefs);
  auto game = std::make_unique<GameWorld>(makeOptions(std::move(prefs)));
  if (!game->Ok()) {
    PrintErrors(game->Errors());
    return 1;
  }
  try {
    ScenarioRunner runner(*game, script, std::cout);
    runner.SetRelauncher([&](std::unique_ptr<engine::Prefs> kept, engine::DateTime now) -> GameWorld& {
      game.reset();
      auto world = makeOptions(std::move(kept));
      world.platform.fixedNow = now;
      game = std::make_unique<GameWorld>(std::move(world));
      if (!game->Ok()) PrintErrors(game->Errors());
      return *game;
    });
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
  auto table = MatchRunner::Ladder(options);
  std::cout << table.dump() << '\n';
  return 0;
}

int RunDemo(const SimOptions& options) {
  engine::Log::SetQuiet(true);
  SimOptions demo = options;
  demo.firstBot = "auto";
  return MatchRunner::Tell(demo, std::cout);
}
