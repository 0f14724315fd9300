#pragma once
// Plays a scenario script against a game world and prints one JSON line per query.
#include <functional>
#include <memory>
#include <ostream>

#include "engine/DateTime.h"
#include "engine/Prefs.h"

#include "engine/Ref.h"
#include "game/ScenarioScript.h"
#include "game/StateReport.h"

class Building;
class GameWorld;

class ScenarioRunner {
 public:
  // A level that is not built after this many frames is a content error.
  static constexpr int MAX_LOAD_FRAMES = 600;
  // After the level appears, before the first step.
  static constexpr float SETTLE_SECONDS = 0.5f;

  ScenarioRunner(GameWorld& world, const ScenarioScript& script, std::ostream& out);
  // Plays the whole script at once (headless). Throws ScenarioError naming the step.
  void Run();
  // One frame of the script: steps run until one needs frames to pass. False once
  // the script is done. The window calls this once per drawn frame.
  bool Update();
  // Screenshots are the window's business; headless runs skip them.
  void SetScreenshotHandler(std::function<void(const std::string&)> handler) { _screenshot = std::move(handler); }
  // Ends the given world and starts a new one on these preferences, with the wall clock
  // at that moment; without one, "restart" steps are an error.
  using Relauncher = std::function<GameWorld&(std::unique_ptr<engine::Prefs> prefs, engine::DateTime now)>;
  void SetRelauncher(Relauncher relauncher) { _relauncher = std::move(relauncher); }

 private:
  bool Loading();
  void Execute(const ScenarioStep& step);
  void Advance(float seconds);
  void StepOnce();
  void PauseMatch(const ScenarioStep& step);
  void Send(const ScenarioStep& step);
  void Set(const ScenarioStep& step);
  void Touch(const ScenarioStep& step);
  void Query(const ScenarioStep& step);
  void Press(const ScenarioStep& step);
  void MoveClock(const ScenarioStep& step);
  void EndAd(const ScenarioStep& step);
  void Advertise(const ScenarioStep& step);
  void Restart(const ScenarioStep& step);
  engine::Ref<Building> BuildingAt(int index, int stepNumber) const;

  GameWorld* _world;
  const ScenarioScript& _script;
  std::ostream& _out;
  std::unique_ptr<StateReport> _report;
  Relauncher _relauncher;
  std::function<void(const std::string&)> _screenshot;
  size_t _next = 0;         // the next step to run
  int _framesToRun = 0;     // frames owed to the last wait
  int _loadFrames = 0;
  bool _loaded = false;
};
