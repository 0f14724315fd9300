#include "WindowHosts.h"

#include <iostream>

#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "engine/Random.h"
#include "frontend/sdl/FrontendApp.h"
#include "frontend/sdl/GameHost.h"
#include "game/ScenarioRunner.h"
#include "match/LevelController.h"

namespace {

void PrintErrors(const GameWorld& world) {
  for (const auto& e : world.Errors()) std::cerr << e << '\n';
}

class PlayHost : public frontend::GameHost {
 public:
  explicit PlayHost(GameWorld& world) : _world(world) {}
  engine::Scene& GetScene() override { return _world.GetScene(); }
  void Step(float dt) override { _world.Step(dt); }
  bool WantsQuit() override { return false; }

 private:
  GameWorld& _world;
};

// Plays the script one frame per drawn frame; screenshots are taken by the window.
class ScenarioHost : public frontend::GameHost {
 public:
  ScenarioHost(GameWorld& world, ScenarioRunner& runner) : _world(world), _runner(runner) {}
  engine::Scene& GetScene() override { return _world.GetScene(); }
  void Step(float) override {
    try {
      _done = _done || !_runner.Update();
    } catch (const ScenarioError& e) {
      std::cerr << e.what() << '\n';
      _failed = _done = true;
    }
  }
  bool WantsQuit() override { return _done; }
  bool Failed() const { return _failed; }

 private:
  GameWorld& _world;
  ScenarioRunner& _runner;
  bool _done = false;
  bool _failed = false;
};

}  // namespace

int RunGameInWindow(frontend::FrontendApp& app, GameWorldOptions options) {
  engine::Random::InitState(options.seed);
  GameWorld world(std::move(options));
  if (!world.Ok()) {
    PrintErrors(world);
    return 1;
  }
  PlayHost host(world);
  return app.Run(host);
}

int RunScenarioInWindow(frontend::FrontendApp& app, GameWorldOptions options, const std::string& file) {
  ScenarioScript script;
  try {
    script = ScenarioScript::Load(file);
  } catch (const ScenarioError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  engine::Random::InitState(script.seed);
  LevelController::ResetFirstLoaded();
  options.prefs = std::make_unique<engine::MemoryPrefs>();  // a scenario starts from a fresh store
  options.prefsNotice.clear();                              // and the profile's news do not apply
  script.WritePrefs(*options.prefs);
  options.forcedLevel = script.level;
  options.botsEnabled = script.bots;
  options.tutorial = options.tutorial || script.tutorial;
  options.deterministicBots = true;
  options.seed = script.seed;
  GameWorld world(std::move(options));
  if (!world.Ok()) {
    PrintErrors(world);
    return 1;
  }
  ScenarioRunner runner(world, script, std::cout);
  runner.SetScreenshotHandler([&app](const std::string& name) { app.RequestScreenshot(name); });
  ScenarioHost host(world, runner);
  int code = app.Run(host);
  return host.Failed() ? 2 : code;
}
