#include "game/SimCommands.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "game/ContentValidator.h"
#include "game/GameWorld.h"
#include "game/MatchRunner.h"
#include "game/ReplayFile.h"
#include "game/ReplayPlayer.h"
#include "game/ScenarioRunner.h"
#include "game/StateLineDiff.h"

namespace {

std::unique_ptr<engine::Prefs> OpenPrefs(const SimOptions& options) {
  if (options.prefsPath.empty() || !options.openPrefs) return nullptr;  // a fresh in-memory one
  return options.openPrefs(options.prefsPath);
}

void PrintErrors(const std::vector<std::string>& errors) {
  for (const auto& e : errors) std::cerr << e << '\n';
}

// A golden run: the lines printed against the lines kept beside the scenario.
int CompareWithExpected(const std::string& scenarioFile, const std::string& expectPath, const std::string& printed) {
  std::ifstream file(expectPath);
  if (!file) {
    std::cerr << expectPath << ": cannot be read (scripts/update-golden writes it)\n";
    return 1;
  }
  std::stringstream kept;
  kept << file.rdbuf();
  auto expected = StateLineDiff::SplitLines(kept.str());
  auto actual = StateLineDiff::SplitLines(printed);
  auto differences = StateLineDiff::Compare(expected, actual);
  if (differences.empty()) {
    std::cout << scenarioFile << ": " << actual.size() << " state lines as expected\n";
    return 0;
  }
  std::cerr << scenarioFile << ": the state lines differ from " << expectPath << "\n"
            << StateLineDiff::Describe(differences)
            << "If the change is intended, rewrite the expected lines with scripts/update-golden.\n";
  return 1;
}

}  // namespace

int RunValidate(const SimOptions& options) {
  engine::Log::SetQuiet(true);
  auto paths = options.paths;
  if (paths.empty()) paths.push_back(options.contentDir);
  auto report = ContentValidator::Validate(paths, options.contentDir);
  for (const auto& w : report.Warnings) std::cerr << "warning: " << w << '\n';
  PrintErrors(report.Errors);
  if (report.Errors.empty()) std::cout << "content is valid\n";
  return report.Errors.empty() ? 0 : 1;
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
  std::string recordError;
  if (!options.recordPath.empty())
    game->StartRecording(script.dt, [&](const Replay& replay) { recordError = ReplayFile::Save(options.recordPath, replay); });
  std::ostringstream printed;
  bool golden = !options.expectPath.empty();
  bool relaunched = false;
  try {
    ScenarioRunner runner(*game, script, golden ? printed : std::cout);
    runner.SetRelauncher([&](std::unique_ptr<engine::Prefs> kept, engine::DateTime now) -> GameWorld& {
      // A replay covers one world: a relaunch ends it with the first launch.
      if (!relaunched) game->FinishRecording();
      relaunched = true;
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
  if (!relaunched) game->FinishRecording();
  if (!recordError.empty()) {
    std::cerr << recordError << '\n';
    return 1;
  }
  return golden ? CompareWithExpected(file, options.expectPath, printed.str()) : 0;
}

int RunMatch(const SimOptions& options) {
  engine::Log::SetQuiet(true);
  auto summary = MatchRunner::Play(options, OpenPrefs(options));
  if (!summary.errors.empty()) {
    PrintErrors(summary.errors);
    return 1;
  }
  std::cout << summary.json.dump() << '\n';
  if (options.printState) std::cout << summary.state.dump() << '\n';
  return 0;
}

int RunReplay(const SimOptions& options, const std::string& file) {
  engine::Log::SetQuiet(true);
  Replay replay;
  try {
    replay = ReplayFile::Load(file);
  } catch (const ReplayError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  ReplayOutcome outcome;
  try {
    outcome = ReplayPlayer::Play(replay, options.contentDir, file, options.workers);
  } catch (const ReplayError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  if (!outcome.errors.empty()) {
    PrintErrors(outcome.errors);
    return 1;
  }
  std::cout << outcome.summary.dump() << '\n';
  if (options.printState) std::cout << outcome.state.dump() << '\n';
  return 0;
}

int RunDemo(const SimOptions& options) {
  engine::Log::SetQuiet(true);
  SimOptions demo = options;
  demo.firstBot = "auto";
  return MatchRunner::Tell(demo, std::cout);
}
