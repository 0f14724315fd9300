/*
 * Runs a GameWorld under the window's loop, in free play or driven by a script. Both entry points
 * build the world, return 1 if it is not Ok, arrange the recording, wrap the world in a GameHost
 * and pass that to app.Run. The hosts hold references only, so the world and the runner are
 * declared before the host and outlive it.
 */
#include "WindowHosts.h"

#include <iostream>

#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "frontend/sdl/FrontendApp.h"
#include "frontend/sdl/GameHost.h"
#include "game/ReplayFile.h"
#include "game/ScenarioRunner.h"

namespace {

void PrintErrors(const GameWorld& world) {
  for (const auto& e : world.Errors()) std::cerr << e << '\n';
}

// With no paths nothing is recorded. The callback keeps its own copy of the paths because the
// world holds it after this call returns. A failed save is logged as a warning and the remaining
// paths are still tried.
void RecordTo(GameWorld& world, float step, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  world.StartRecording(step, [paths](const Replay& replay) {
    for (const auto& path : paths)
      if (auto error = ReplayFile::Save(path, replay); !error.empty()) engine::Log::Warning("Replay", error);
  });
}

class PlayHost : public frontend::GameHost {
 public:
  explicit PlayHost(GameWorld& world) : _world(world) {}
  engine::Scene& GetScene() override { return _world.GetScene(); }
  void Step(float dt) override { _world.Step(dt); }
  bool WantsQuit() override { return _world.QuitRequested(); }
  void OnLoopEnded() override { _world.FinishRecording(); }  // a match left running is kept too

 private:
  GameWorld& _world;
};

// Plays the script one frame per drawn frame; screenshots are taken by the window.
class ScenarioHost : public frontend::GameHost {
 public:
  ScenarioHost(GameWorld& world, ScenarioRunner& runner) : _world(world), _runner(runner) {}
  engine::Scene& GetScene() override { return _world.GetScene(); }
  // The frame time is ignored; one call is one Update of the runner. Once `_done` is set the `||`
  // stops short, so a finished or failed script is not updated again. An error sets both flags:
  // `_done` ends the loop and `_failed` changes the exit code.
  void Step(float) override {
    try {
      _done = _done || !_runner.Update();
    } catch (const ScenarioError& e) {
      std::cerr << e.what() << '\n';
      _failed = _done = true;
    }
  }
  bool WantsQuit() override { return _done; }
  void OnLoopEnded() override { _world.FinishRecording(); }
  bool Failed() const { return _failed; }

 private:
  GameWorld& _world;
  ScenarioRunner& _runner;
  bool _done = false;
  bool _failed = false;
};

}  // namespace

int RunGameInWindow(frontend::FrontendApp& app, GameWorldOptions options, float step,
                    const std::vector<std::string>& replayPaths) {
  GameWorld world(std::move(options));
  if (!world.Ok()) {
    PrintErrors(world);
    return 1;
  }
  RecordTo(world, step, replayPaths);
  PlayHost host(world);
  int code = app.Run(host);
  // Wiping all data means a fresh start: what the closing pause wrote goes too.
  if (world.QuitRequested()) {
    world.GetPrefs().DeleteAll();
    world.GetPrefs().Flush();
  }
  return code;
}

int RunScenarioInWindow(frontend::FrontendApp& app, GameWorldOptions options, const std::string& file,
                        const std::vector<std::string>& replayPaths) {
  ScenarioScript script;
  try {
    script = ScenarioScript::Load(file);
  } catch (const ScenarioError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  options.prefs = std::make_unique<engine::MemoryPrefs>();  // a scenario starts from a fresh store
  script.WritePrefs(*options.prefs);
  // Comes before the two platform lines so that they have the last word over anything the script
  // sets, and all of it comes before `options` is moved into the world.
  script.Configure(options);
  options.platform.openUrl = nullptr;        // a scripted press opens no browser
  options.platform.analyticsFile.clear();    // nor writes to the player's analytics
  GameWorld world(std::move(options));
  if (!world.Ok()) {
    PrintErrors(world);
    return 1;
  }
  RecordTo(world, script.dt, replayPaths);
  ScenarioRunner runner(world, script, std::cout);
  runner.SetScreenshotHandler([&app](const std::string& name) { app.RequestScreenshot(name); });
  ScenarioHost host(world, runner);
  int code = app.Run(host);
  // A script error wins over the loop's own code: if Run returns 0 after a failed step, the result
  // is still 2, the same as for a script that could not be loaded.
  return host.Failed() ? 2 : code;
}
