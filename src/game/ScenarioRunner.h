#pragma once
// Plays a scenario script against a game world and prints one JSON line per query.
#include <ostream>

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
  // Throws ScenarioError naming the step for bad steps.
  void Run();
  // Screenshots are the window's business; headless runs skip them.
  void SetScreenshotHandler(std::function<void(const std::string&)> handler) { _screenshot = std::move(handler); }

 private:
  void WaitForFirstLevel();
  void Execute(const ScenarioStep& step);
  void Advance(float seconds);
  void Send(const ScenarioStep& step);
  void Set(const ScenarioStep& step);
  void Touch(const ScenarioStep& step);
  void Query(const ScenarioStep& step);
  engine::Ref<Building> BuildingAt(int index, int stepNumber) const;

  GameWorld& _world;
  const ScenarioScript& _script;
  std::ostream& _out;
  StateReport _report;
  std::function<void(const std::string&)> _screenshot;
};
