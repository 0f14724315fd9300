#include "game/ScenarioRunner.h"

#include <fmt/format.h>

#include <cmath>

#include "battle/Building.h"
#include "battle/Population.h"
#include "engine/Camera.h"
#include "engine/EventUIDispatcher.h"
#include "game/GameWorld.h"
#include "game/PlanReport.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"

ScenarioRunner::ScenarioRunner(GameWorld& world, const ScenarioScript& script, std::ostream& out)
    : _world(world), _script(script), _out(out), _report(world) {}

void ScenarioRunner::Run() {
  while (Update()) {
  }
}

bool ScenarioRunner::Update() {
  if (!_loaded) return Loading();
  while (_framesToRun == 0 && _next < _script.steps.size()) Execute(_script.steps[_next++]);
  if (_framesToRun == 0) return false;
  --_framesToRun;
  _world.Step(_script.dt);
  return true;
}

// Frames until the first level is built, then a short settle (first frames of its
// buildings, owner pulses) before the first step.
bool ScenarioRunner::Loading() {
  if (_loadFrames == 0 && _screenshot && !_script.loadingScreenshot.empty()) _screenshot(_script.loadingScreenshot);
  if (_world.Levels().CurrentLevel()) {
    _loaded = true;
    Advance(SETTLE_SECONDS);
    return true;
  }
  if (++_loadFrames > MAX_LOAD_FRAMES) throw ScenarioError("the level was not built; see the errors above");
  _world.Step(_script.dt);
  return true;
}

void ScenarioRunner::StepOnce() { _framesToRun += 1; }

void ScenarioRunner::Execute(const ScenarioStep& step) {
  using Kind = ScenarioStep::Kind;
  switch (step.kind) {
    case Kind::Raise: _world.GetContainer().Resolve<EventUIDispatcher>()->Raise(step.name); break;
    case Kind::Wait: Advance(step.seconds); break;
    case Kind::Send: Send(step); break;
    case Kind::Set: Set(step); break;
    case Kind::Touch: Touch(step); break;
    case Kind::Query: Query(step); break;
    case Kind::Key:
      _world.GetScene().input().PressKeyPending(step.name);
      StepOnce();
      break;
    case Kind::Screenshot:
      if (_screenshot) _screenshot(step.name);
      StepOnce();  // drawn before the next step runs, in the window and headless alike
      break;
  }
}

void ScenarioRunner::Advance(float seconds) {
  // Whole fixed steps; a hair of tolerance so 3.5 s at 1/60 s is exactly 210 steps.
  _framesToRun += static_cast<int>(std::ceil(seconds / _script.dt - 1e-3f));
}

engine::Ref<Building> ScenarioRunner::BuildingAt(int index, int stepNumber) const {
  auto buildings = _world.Levels().CurrentLevel()->Buildings();
  if (index < 0 || index >= static_cast<int>(buildings.size()))
    throw ScenarioError(fmt::format("step {}: building index {} is out of range (the stage has {})", stepNumber,
                                    index, buildings.size()));
  return buildings[static_cast<size_t>(index)];
}

void ScenarioRunner::Send(const ScenarioStep& step) {
  auto target = BuildingAt(step.target, step.number);
  for (int from : step.from) {
    auto source = BuildingAt(from, step.number);
    if (source == target) throw ScenarioError(fmt::format("step {}: building {} cannot send to itself", step.number, from));
    source->SendTo(*target);
  }
}

void ScenarioRunner::Set(const ScenarioStep& step) {
  auto building = BuildingAt(step.target, step.number);
  if (step.owner) {
    auto owner = ParsePlayerType(*step.owner);
    if (!owner) throw ScenarioError(fmt::format("step {}: unknown side \"{}\"", step.number, *step.owner));
    building->SetStartOwner(*owner);
  }
  auto population = building->GetPopulation();
  if (step.cap) population->SetPopulationLimit(*step.cap);
  if (step.rate) population->SetPopulationRate(*step.rate);
  if (step.population) population->SetCurrentPopulation(*step.population);
}

void ScenarioRunner::Touch(const ScenarioStep& step) {
  auto camera = _world.GetContainer().Resolve<engine::Camera>();
  if (!camera) throw ScenarioError(fmt::format("step {}: touch needs a camera in the scene", step.number));
  engine::Finger finger;
  finger.index = 0;
  finger.screenPosition = camera->WorldToScreenPoint(step.world);
  finger.down = step.phase == "down";
  finger.up = step.phase == "up";
  finger.isActive = step.phase != "up";
  _world.GetScene().input().SetFingerPending(finger);
  StepOnce();  // the input reads each phase on its own frame
}

void ScenarioRunner::Query(const ScenarioStep& step) {
  if (step.name == "state") {
    _out << _report.State().dump() << '\n';
    return;
  }
  auto side = ParsePlayerType(step.side);
  if (!side || !IsBot(*side))
    throw ScenarioError(fmt::format("step {}: \"{}\" is not a bot side (Second to Eighth)", step.number, step.side));
  _out << PlanReport::Make(_world, *side).dump() << '\n';
}
