/*
 * Carries out the headless runner's commands: checking content, playing a scenario, a match or a
 * replay, and telling a demo. Each quiets the log and sets up an ErrorEcho before any work, so
 * that errors still reach stderr while results go to stdout. The scenario and match commands open
 * their store through OpenPrefs, put a SaveWatch on it before the game takes it over, and pass
 * their final exit code through that watch.
 */
#include "game/SimCommands.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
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

// --prefs: the file's store, or none for a fresh one in memory. A file that would not
// be saved to is refused (the store has logged why): a headless run that says it
// played must have kept what it played.
bool OpenPrefs(const SimOptions& options, std::unique_ptr<engine::Prefs>& store) {
  // True with `store` still null means no file was asked for, and the caller settles what to play
  // on.
  if (options.prefsPath.empty() || !options.openPrefs) return true;
  auto opening = options.openPrefs(options.prefsPath);
  if (!opening.Saving()) {
    std::cerr << "--prefs " << options.prefsPath << ": refused, nothing would be saved\n";
    return false;
  }
  store = std::move(opening.Store);
  return true;
}

// Notes a write that did not commit during the run (the store logs it): the exit code says so.
class SaveWatch {
 public:
  explicit SaveWatch(engine::Prefs* prefs) {
    // The handler keeps `this`, so the watch must stay where it is once subscribed. Without a
    // store there is nothing to watch and ExitCode hands its argument back.
    if (prefs) _stopped = prefs->SavingStopped.Subscribe([this](const std::string&) { _failed = true; });
  }
  // A failed save only turns success into 1; a code that already tells of a failure is kept.
  int ExitCode(int code) const { return code == 0 && _failed ? 1 : code; }

 private:
  bool _failed = false;
  engine::Subscription _stopped;
};

// The run's errors on stderr, each once: logged ones as they happen, and the ones a
// command hands back unless a logged line has said the same already.
class ErrorEcho {
 public:
  ErrorEcho() {
    // The sink also holds `this`, hence no copying. The sink it replaces is kept for the
    // destructor to put back.
    _previous = engine::Log::SetSink([this](const engine::LogRecord& record) { Take(record); });
  }
  ~ErrorEcho() { engine::Log::SetSink(std::move(_previous)); }
  ErrorEcho(const ErrorEcho&) = delete;
  ErrorEcho& operator=(const ErrorEcho&) = delete;

  void Print(const std::vector<std::string>& errors) const {
    // The mutex is not recursive: nothing done while it is held may log an error, as Take would
    // lock it again.
    std::lock_guard<std::mutex> lock(_mutex);
    // A substring is enough: a logged "a.json: bad level" silences a returned "bad level", but not
    // the other way round.
    for (const auto& e : errors)
      if (std::none_of(_logged.begin(), _logged.end(), [&e](const std::string& l) { return l.find(e) != std::string::npos; }))
        std::cerr << e << '\n';
  }

 private:
  void Take(const engine::LogRecord& record) {
    if (record.level != engine::LogLevel::Error) return;  // quiet runs keep info and warnings to themselves
    std::lock_guard<std::mutex> lock(_mutex);
    std::cerr << "error: " << record.text << '\n';
    _logged.push_back(record.text);
  }

  mutable std::mutex _mutex;
  std::vector<std::string> _logged;
  engine::Log::Sink _previous;
};

// A golden run: the lines printed against the lines kept beside the scenario.
int CompareWithExpected(const std::string& scenarioFile, const std::string& expectPath, const std::string& printed) {
  std::error_code notFile;
  std::ifstream file(expectPath);
  // On some platforms a directory opens as a stream, so the file type is checked too; the error
  // code keeps that check from throwing.
  if (!file || !std::filesystem::is_regular_file(expectPath, notFile)) {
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
  ErrorEcho echo;
  auto paths = options.paths;
  // With no paths given, the whole content directory is checked.
  if (paths.empty()) paths.push_back(options.contentDir);
  auto report = ContentValidator::Validate(paths, options.contentDir);
  // Warnings are shown but leave the exit code at 0.
  for (const auto& w : report.Warnings) std::cerr << "warning: " << w << '\n';
  echo.Print(report.Errors);
  if (report.Errors.empty()) std::cout << "content is valid\n";
  return report.Errors.empty() ? 0 : 1;
}

int RunScenario(const SimOptions& options, const std::string& file) {
  engine::Log::SetQuiet(true);
  ErrorEcho echo;
  ScenarioScript script;
  try {
    script = ScenarioScript::Load(file);
  } catch (const ScenarioError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  // A seed or step written in the script wins over the command line's.
  if (!script.hasSeed) script.seed = options.seed;
  if (!script.hasDt) script.dt = options.dt;

  // Shared by the first launch and each relaunch, so both worlds get the same content and script
  // settings and differ only in store and clock.
  auto makeOptions = [&](std::unique_ptr<engine::Prefs> prefs) {
    GameWorldOptions world;
    world.contentDir = options.contentDir;
    world.prefs = std::move(prefs);
    script.Configure(world);
    return world;
  };
  std::unique_ptr<engine::Prefs> prefs;
  if (!OpenPrefs(options, prefs)) return 1;
  // The script's prefs are written before the world exists, so a store is needed here even without
  // --prefs.
  if (!prefs) prefs = std::make_unique<engine::MemoryPrefs>();
  SaveWatch saves(prefs.get());  // the store lives on through relaunches
  script.WritePrefs(*prefs);
  auto game = std::make_unique<GameWorld>(makeOptions(std::move(prefs)));
  if (!game->Ok()) {
    echo.Print(game->Errors());
    return 1;
  }
  std::string recordError;
  // Tells a replay that was saved without error from one that never came: `recordError` is empty
  // in both cases.
  bool recorded = false;
  if (!options.recordPath.empty())
    game->StartRecording(script.dt, [&](const Replay& replay) {
      recorded = true;
      recordError = ReplayFile::Save(options.recordPath, replay);
    });
  // A golden run holds its lines back for the comparison; otherwise they go to stdout as they
  // come.
  std::ostringstream printed;
  bool golden = !options.expectPath.empty();
  bool relaunched = false;
  try {
    ScenarioRunner runner(*game, script, golden ? printed : std::cout);
    runner.SetRelauncher([&](std::unique_ptr<engine::Prefs> kept, engine::DateTime now) -> GameWorld& {
      // A replay covers one world: a relaunch ends it with the first launch.
      if (!relaunched) game->FinishRecording();
      relaunched = true;
      // The old world must be gone before the next one starts on the same store. The runner's
      // reference dies with it, so the new world is returned.
      game.reset();
      auto world = makeOptions(std::move(kept));
      // Set after Configure, which puts the clock at the script's start; the relaunch has to go on
      // from the time the run had reached.
      world.platform.fixedNow = now;
      game = std::make_unique<GameWorld>(std::move(world));
      if (!game->Ok()) echo.Print(game->Errors());
      return *game;
    });
    runner.Run();
  } catch (const ScenarioError& e) {
    // Puts the state lines already printed ahead of the error when both streams share a terminal.
    std::cout.flush();
    std::cerr << file << ": " << e.what() << '\n';
    return 2;
  }
  if (!relaunched) game->FinishRecording();
  if (!options.recordPath.empty() && !recorded)
    recordError = "--record " + options.recordPath + ": nothing recorded, the scenario played no match that replays";
  // A recording that failed ends the command here, before any golden comparison.
  if (!recordError.empty()) {
    std::cerr << recordError << '\n';
    return 1;
  }
  return saves.ExitCode(golden ? CompareWithExpected(file, options.expectPath, printed.str()) : 0);
}

int RunMatch(const SimOptions& options) {
  engine::Log::SetQuiet(true);
  ErrorEcho echo;
  std::unique_ptr<engine::Prefs> prefs;
  if (!OpenPrefs(options, prefs)) return 1;
  // Taken before the move below, which leaves `prefs` null.
  SaveWatch saves(prefs.get());
  auto summary = MatchRunner::Play(options, std::move(prefs));
  if (!summary.errors.empty()) {
    echo.Print(summary.errors);
    return 1;
  }
  std::cout << summary.json.dump() << '\n';
  if (options.printState) std::cout << summary.state.dump() << '\n';
  return saves.ExitCode(0);
}

int RunReplay(const SimOptions& options, const std::string& file) {
  engine::Log::SetQuiet(true);
  ErrorEcho echo;
  Replay replay;
  // Loading and playing are tried apart because their exit codes differ: 2 for the file, 1 for the
  // playing.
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
    echo.Print(outcome.errors);
    return 1;
  }
  std::cout << outcome.summary.dump() << '\n';
  if (options.printState) std::cout << outcome.state.dump() << '\n';
  return 0;
}

int RunDemo(const SimOptions& options) {
  engine::Log::SetQuiet(true);
  ErrorEcho echo;
  SimOptions demo = options;
  // Replaces whatever bot the options named, in a copy, as the caller's options are const.
  demo.firstBot = "auto";
  return MatchRunner::Tell(demo, std::cout, std::cerr);
}
