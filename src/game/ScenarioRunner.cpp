/*
 * Plays parsed steps against a running world, with at most one world step per Update call. Update
 * first waits for the level through Loading, then runs script steps while no frames are owed, then
 * pays one owed frame. _framesToRun links the two halves: a step that needs time adds to it
 * through Advance or StepOnce, while one that does not, such as a query or a send, lets the next
 * step run before the same frame. A step that cannot be carried out throws ScenarioError with its
 * number, but a blocked tap or a missing ad is only reported to standard error.
 */
#include "game/ScenarioRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <iostream>
#include <optional>

#include "battle/Building.h"
#include "battle/Population.h"
#include "battle/SendCommandQueue.h"
#include "engine/Camera.h"
#include "engine/EventUIDispatcher.h"
#include "engine/UICanvas.h"
#include "engine/UIElementList.h"
#include "engine/UIHitTest.h"
#include "game/ActiveScreens.h"
#include "game/DebugToolDriver.h"
#include "game/GameWorld.h"
#include "game/PlanReport.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"
#include "ui/MatchPause.h"

// The script is kept by reference, so it must outlive the runner. The world is kept as a pointer
// because Restart puts another one in its place.
ScenarioRunner::ScenarioRunner(GameWorld& world, const ScenarioScript& script, std::ostream& out)
    : _world(&world), _script(script), _out(out), _report(std::make_unique<StateReport>(world)) {
  _report->SetWithDebugTool(true);
}

void ScenarioRunner::Run() {
  while (Update()) {
  }
}

bool ScenarioRunner::Update() {
  if (_world->QuitRequested()) return false;  // the game asked to end (wipe-all-data)
  if (!_loaded) return Loading();
  while (_framesToRun == 0 && _next < _script.steps.size()) Execute(_script.steps[_next++]);
  // The loop above stops for owed frames or at the end of the script, so with none owed the script
  // is done.
  if (_framesToRun == 0) return false;
  --_framesToRun;
  _world->Step(_script.dt);
  return true;
}

// Frames until the first level is built, then a short settle (first frames of its
// buildings, owner pulses) before the first step.
bool ScenarioRunner::Loading() {
  // _loadFrames is 0 only before the first loading step, so the picture is taken once, before the
  // world has moved.
  if (_loadFrames == 0 && _screenshot && !_script.loadingScreenshot.empty()) _screenshot(_script.loadingScreenshot);
  if (_world->Levels().CurrentLevel()) {
    _loaded = true;
    // At 1/60 s the settle is 30 frames; they are only owed here, and the following Update calls
    // pay them.
    Advance(SETTLE_SECONDS);
    return true;
  }
  // Allows 600 world steps; the next call without a level throws, so a broken level cannot keep
  // Run looping for ever.
  if (++_loadFrames > MAX_LOAD_FRAMES) throw ScenarioError("the level was not built; see the errors above");
  _world->Step(_script.dt);
  return true;
}

// For steps whose effect shows on the next frame: the script goes on only after one world step has
// run.
void ScenarioRunner::StepOnce() { _framesToRun += 1; }

void ScenarioRunner::Execute(const ScenarioStep& step) {
  using Kind = ScenarioStep::Kind;
  switch (step.kind) {
    case Kind::Raise: _world->GetContainer().Resolve<EventUIDispatcher>()->Raise(step.name); break;
    case Kind::Wait: Advance(step.seconds); break;
    case Kind::Send: Send(step); break;
    case Kind::Set: Set(step); break;
    case Kind::Touch: Touch(step); break;
    case Kind::Query: Query(step); break;
    case Kind::Press: Press(step); break;
    case Kind::Clock: MoveClock(step); break;
    case Kind::Ad: EndAd(step); break;
    case Kind::Advertise: Advertise(step); break;
    case Kind::App:
      // ParseStep admits only "pause" and "resume", so any name but "pause" means resume;
      // PauseMatch relies on the same check.
      _world->GetScene().SetApplicationPaused(step.name == "pause");
      StepOnce();
      break;
    case Kind::Match:
      PauseMatch(step);
      StepOnce();
      break;
    case Kind::Restart: Restart(step); break;
    case Kind::Key:
      _world->GetScene().input().PressKeyPending(step.name);
      StepOnce();
      break;
    case Kind::Debug:
      // ParseStep fills step.debug for this kind, so it can be dereferenced without a test.
      DebugToolDriver::Apply(*_world, *step.debug, step.number);
      StepOnce();  // the tool's views move on the next frame
      break;
    case Kind::Screenshot:
      if (_screenshot) _screenshot(step.name);
      StepOnce();  // drawn before the next step runs, in the window and headless alike
      break;
  }
}

// The match's state is checked before the call, so a script whose match ended earlier than
// expected stops with an error and does not play on with a pause that had no effect.
void ScenarioRunner::PauseMatch(const ScenarioStep& step) {
  auto pause = _world->GetScene().FindObjectOfType<MatchPause>(true);
  if (!pause) throw ScenarioError(fmt::format("step {}: the screens have no MatchPause", step.number));
  if (step.name == "pause") {
    if (!pause->InMatch()) throw ScenarioError(fmt::format("step {}: no match is running to pause", step.number));
    pause->Pause();
  } else {
    if (!pause->IsPaused()) throw ScenarioError(fmt::format("step {}: the match is not paused", step.number));
    pause->Resume();
  }
}

// Rounds up to whole frames: at 1/60 s a wait of 0.02 s is 1.2 steps and becomes 2, while 0 s adds
// none. Without the tolerance a quotient of 210.00001 would become 211.
void ScenarioRunner::Advance(float seconds) {
  // Whole fixed steps; a hair of tolerance so 3.5 s at 1/60 s is exactly 210 steps.
  _framesToRun += static_cast<int>(std::ceil(seconds / _script.dt - 1e-3f));
}

// With 5 buildings, 0 to 4 are valid. The index is tested while it is still an int, since a
// negative one cast to size_t would become a huge number.
engine::Ref<Building> ScenarioRunner::BuildingAt(int index, int stepNumber) const {
  auto buildings = _world->Levels().CurrentLevel()->Buildings();
  if (index < 0 || index >= static_cast<int>(buildings.size()))
    throw ScenarioError(fmt::format("step {}: building index {} is out of range (the stage has {})", stepNumber,
                                    index, buildings.size()));
  return buildings[static_cast<size_t>(index)];
}

// One command of the side that owns the first source, carried out in the next frame's
// battle step; the battle may still refuse it (the state line counts refusals).
void ScenarioRunner::Send(const ScenarioStep& step) {
  SendCommand command;
  command.Target = BuildingAt(step.target, step.number);
  for (int from : step.from) {
    auto source = BuildingAt(from, step.number);
    if (source == command.Target)
      throw ScenarioError(fmt::format("step {}: building {} cannot send to itself", step.number, from));
    command.Sources.push_back(source);
  }
  if (command.Sources.empty()) throw ScenarioError(fmt::format("step {}: \"from\" names no building", step.number));
  // The side comes from the first source alone; the other sources are passed on whoever owns them.
  command.Side = command.Sources.front()->Owner();
  auto commands = _world->GetContainer().Resolve<SendCommandQueue>();
  if (!commands) throw ScenarioError(fmt::format("step {}: the scene has no SendCommandQueue", step.number));
  commands->Submit(std::move(command));
}

void ScenarioRunner::Set(const ScenarioStep& step) {
  auto building = BuildingAt(step.target, step.number);
  if (step.owner) {
    // The side's name is checked here and not by ParseSet, so an unknown one fails only when the
    // step is reached.
    auto owner = ParsePlayerType(*step.owner);
    if (!owner) throw ScenarioError(fmt::format("step {}: unknown side \"{}\"", step.number, *step.owner));
    building->SetStartOwner(*owner);
  }
  auto population = building->GetPopulation();
  // The cap goes before the population, so that a step giving both has its new limit in place when
  // the number is set.
  if (step.cap) population->SetPopulationLimit(*step.cap);
  if (step.rate) population->SetPopulationRate(*step.rate);
  if (step.population) population->SetCurrentPopulation(*step.population);
}

void ScenarioRunner::Touch(const ScenarioStep& step) {
  auto camera = _world->GetContainer().Resolve<engine::Camera>();
  if (!camera) throw ScenarioError(fmt::format("step {}: touch needs a camera in the scene", step.number));
  engine::Finger finger;
  finger.index = 0;
  finger.screenPosition = camera->WorldToScreenPoint(step.world);
  // Each phase uses finger 0, so touch steps in a row form one gesture. "move" leaves down and up
  // false with the finger active; "up" makes it inactive.
  finger.down = step.phase == "down";
  finger.up = step.phase == "up";
  finger.isActive = step.phase != "up";
  _world->GetScene().input().SetFingerPending(finger);
  StepOnce();  // the input reads each phase on its own frame
}

// The answer is written at once and owes no frame, so it shows the world as the steps before it
// left it.
void ScenarioRunner::Query(const ScenarioStep& step) {
  if (step.name == "state") {
    _out << _report->State().dump() << '\n';
    return;
  }
  auto side = ParsePlayerType(step.side);
  if (!side || !IsBot(*side))
    throw ScenarioError(fmt::format("step {}: \"{}\" is not a bot side (Second to Eighth)", step.number, step.side));
  // Only "state" and "plan" pass ParseStep, so what is left here is the plan.
  _out << PlanReport::Make(*_world, *side).dump() << '\n';
}

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string all;
  for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
  return all.empty() ? "none" : all;
}

// Where a finger would touch the element: the centre of its drawn rectangle.
std::optional<engine::Vec2> ScreenCentreOf(const engine::Scene& scene, const engine::GameObject& object) {
  // Empty when the object is not among the collected elements or has no canvas; Press reports both
  // as "not drawn".
  for (const auto& element : engine::CollectUIElements(scene))
    if (element.object.Get() == &object && element.canvas) {
      return element.canvas->CanvasToScreen(element.displayRect.center());
    }
  return std::nullopt;
}

// Walks up through the parents, starting with the object itself, so an object counts as inside
// itself.
bool IsInside(const engine::GameObject& object, const engine::GameObject& top) {
  for (const engine::GameObject* g = &object; g; g = g->parent())
    if (g == &top) return true;
  return false;
}

}  // namespace

// A tap on the button: pressed and released over it, so its click handlers run as
// they would for a finger. A button covered by another screen (an ad card) takes no tap.
void ScenarioRunner::Press(const ScenarioStep& step) {
  auto& scene = _world->GetScene();
  ActiveScreens screens(scene);
  auto button = screens.FindButton(step.name);
  if (!button)
    throw ScenarioError(fmt::format("step {}: no button \"{}\" on the active screens ({})", step.number, step.name,
                                    Joined(screens.Names())));
  auto centre = ScreenCentreOf(scene, button->gameObject());
  if (!centre) throw ScenarioError(fmt::format("step {}: button \"{}\" is not drawn", step.number, step.name));
  engine::UIHit hit = engine::UIHitTest(scene, *centre);
  auto ownScreen = screens.ScreenOf(button->gameObject());
  // Covered takes all three: something was hit, it is neither the button nor a child such as its
  // label, and it belongs to another screen. An element of the button's own screen lying on top
  // does not stop the tap.
  bool covered = hit && !IsInside(*hit.object, button->gameObject()) && screens.ScreenOf(*hit.object) != ownScreen;
  if (covered) {
    std::cerr << fmt::format("step {}: button \"{}\" is covered by \"{}\"; the tap does nothing\n", step.number,
                             step.name, hit.object->name());
  } else if (!button->IsInteractable()) {
    std::cerr << fmt::format("step {}: button \"{}\" is not interactable; the tap does nothing\n", step.number,
                             step.name);
  } else {
    auto canvas = button->gameObject().GetComponentInParent<engine::Canvas>();
    // The hit test works in screen coordinates, the pointer handlers in those of the canvas.
    engine::Vec2 point = canvas ? canvas->ScreenToCanvas(*centre) : *centre;
    button->OnPointerDown(point);
    button->OnPointerUp(point);
    // The down and up handlers may destroy or disable the button, so both are tested again before
    // the click.
    if (button && button->IsInteractable()) button->OnPointerClick(point);
  }
  // A tap that did nothing takes a frame too, so the script's timing is the same either way.
  StepOnce();
}

// Owes no frame, so the step after it already runs against the moved clock.
void ScenarioRunner::MoveClock(const ScenarioStep& step) {
  auto* clock = _world->Services().FixedClock();
  if (!clock) throw ScenarioError(fmt::format("step {}: the wall clock is the device's and cannot be moved", step.number));
  clock->Advance(step.clockSeconds);
}

// The viewer ends the ad on screen; with none there the step only says so.
void ScenarioRunner::EndAd(const ScenarioStep& step) {
  auto& network = _world->Services().AdNetwork();
  bool ended = step.name == "watch" ? network.Watch() : network.Close();
  if (!ended) std::cerr << fmt::format("step {}: no ad on screen to {}\n", step.number, step.name);
  StepOnce();
}

void ScenarioRunner::Advertise(const ScenarioStep& step) {
  auto& ads = _world->Services().Ads();
  auto& records = _report->AdRequests();
  // The record is added before the call, so that a callback fired during it has something to count
  // on. A banner takes no callbacks; its record only notes the request.
  records.push_back({step.adType, step.name});
  AdRequestRecord* record = &records.back();
  if (step.adType == "interstitial")
    ads.TryShowInterstitial([record] { ++record->Act; }, step.name, step.level);
  else if (step.adType == "rewarded")
    ads.ShowRewardedVideo([record] { ++record->Success; }, [record] { ++record->Fail; },
                          [record] { ++record->Completion; }, step.name);
  else
    ads.ShowBanner(step.name);
  StepOnce();
}

// The old world goes first, as a closed app does; its store lives on into the new one.
void ScenarioRunner::Restart(const ScenarioStep& step) {
  if (!_relauncher) throw ScenarioError(fmt::format("step {}: \"restart\" needs the headless runner", step.number));
  // The time and the store are taken out first, because the relauncher ends the world they come
  // from.
  engine::DateTime now = _world->Services().Clock().Now();
  auto prefs = _world->TakePrefs();
  // The report was made for the old world, so it goes before that world does.
  _report.reset();
  _world = &_relauncher(std::move(prefs), now);
  if (!_world->Ok()) throw ScenarioError(fmt::format("step {}: the new world did not start", step.number));
  _report = std::make_unique<StateReport>(*_world);
  _report->SetWithDebugTool(true);
  _loaded = false;
  _loadFrames = 0;
}
