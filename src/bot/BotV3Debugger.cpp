/*
 * Turns the planner's callbacks into scene objects and score records, kept in two lists with one
 * entry per candidate command. SetNewState opens an entry, and the marker, step and score calls
 * after it write to the newest one, so they must come before the next candidate is opened.
 * SetActive then picks one entry by index and hides the others. Initialize destroys the tree and
 * empties both lists, while the Show methods only switch existing objects on and off.
 */
#include "bot/BotV3Debugger.h"

#include <fmt/format.h>

#include "battle/Building.h"
#include "bot/BotV3.h"
#include "bot/BuildingDebug.h"
#include "bot/VisualSegment.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::Bot::V3 {

namespace {

// The text becomes part of a state's object name; a value outside the listed cases falls through
// to "Unknown".
const char* CommandTypeName(DecisionType type) {
  switch (type) {
    case DecisionType::Upgrade: return "Upgrade";
    case DecisionType::MakeTower: return "MakeTower";
    case DecisionType::MakeBuilding: return "MakeBuilding";
    case DecisionType::Wait: return "Wait";
    case DecisionType::Move: return "Move";
  }
  return "Unknown";
}

// Plain white, used for segments when no palette was resolved.
const engine::Color NO_PALETTE{1, 1, 1, 1};

}  // namespace

// Only the templates are copied. The copy starts disabled, with no tree and no records, so two
// debuggers never share scene objects.
BotV3Debugger::BotV3Debugger(const BotV3Debugger& other)
    : ComponentT(other),
      _target(other._target),
      _source(other._source),
      _visualSegment(other._visualSegment),
      _buildingDebug(other._buildingDebug) {
  SetHooks(0);
}

void BotV3Debugger::Inject(engine::Container& container) { _skinManager = container.Resolve<ISidePalette>(); }

void BotV3Debugger::Awake() { _logic = GetComponent<BotV3>(); }

void BotV3Debugger::SetTemplates(engine::Ref<engine::GameObject> target, engine::Ref<engine::GameObject> source,
                                 engine::Ref<engine::GameObject> visualSegment,
                                 engine::Ref<engine::GameObject> buildingDebug) {
  _target = std::move(target);
  _source = std::move(source);
  _visualSegment = std::move(visualSegment);
  _buildingDebug = std::move(buildingDebug);
}

// Neutral stands for having no bot on this object.
PlayerType BotV3Debugger::Owner() const { return _logic ? _logic->Owner() : PlayerType::Neutral; }

// Cleanup comes before the enabled check, so switching off also removes the old tree. The
// calculation counter is left alone, because a view compares it across rebuilds.
void BotV3Debugger::Initialize(bool isEnabled) {
  _isEnabled = isEnabled;
  if (_container && scene()) scene()->Destroy(*_container);
  _container.Reset();
  _states.clear();
  _commands.clear();
  _active = -1;
  if (!_isEnabled) return;
  engine::GameObject& root = gameObject().CreateChild(ROOT_NAME);
  // A view that hid the tree keeps it hidden when the next calculation rebuilds it.
  root.SetActive(_shown);
  _container = &root;
}

// Null until the first SetNewState after a rebuild; callers use that to ignore calls that come too
// early.
engine::GameObject* BotV3Debugger::LastState() const {
  return _states.empty() ? nullptr : _states.back().Container.Get();
}

void BotV3Debugger::SetNewState(const Command& command) {
  if (!_isEnabled || !_container) return;
  // The size is read before the push, so the first command is named "0 Move" and the number equals
  // its index in the lists.
  std::string name = fmt::format("{} {}", _states.size(), CommandTypeName(command.Type));
  StateInfo info;
  info.Container = &_container->CreateChild(name);
  _states.push_back(info);
  // Both lists grow together, which keeps a command and its state at the same index.
  _commands.push_back(command);
}

// Never returns null: without a template or a scene it makes a bare child. Such a child has no
// label or segment component, so DrawStep leaves it empty.
engine::GameObject* BotV3Debugger::Make(const engine::Ref<engine::GameObject>& original, engine::GameObject& parent) {
  if (!original || !scene()) return &parent.CreateChild("(no template)");
  return &scene()->Instantiate(*original, &parent);
}

// An id outside the bot's building array, or an empty slot in it, places nothing. The pose is
// copied once, so the marker does not follow the building afterwards.
void BotV3Debugger::PlaceMarker(const engine::Ref<engine::GameObject>& marker, int buildingId, const char* name) {
  engine::GameObject* state = LastState();
  if (!state || !_logic) return;
  const auto& buildings = _logic->GetBuildings();
  if (buildingId < 0 || buildingId >= static_cast<int>(buildings.size()) || !buildings[static_cast<size_t>(buildingId)])
    return;
  const Building& building = *buildings[static_cast<size_t>(buildingId)];
  engine::GameObject* object = Make(marker, *state);
  object->SetName(name);
  object->transform().SetPosition(building.transform().position());
  object->transform().SetRotation(building.transform().rotation());
}

void BotV3Debugger::SetTarget(int buildingId) {
  // ShowStep and StepCount tell markers from steps by the exact names "Target" and "Source", so a
  // change here must be made there too.
  if (_isEnabled) PlaceMarker(_target, buildingId, "Target");
}

void BotV3Debugger::SetSource(int buildingId) {
  if (_isEnabled) PlaceMarker(_source, buildingId, "Source");
}

void BotV3Debugger::DrawStep(float timestamp, const std::vector<GroupModel>& groups,
                             const std::vector<BuildingModel>& models) {
  engine::GameObject* state = LastState();
  if (!_isEnabled || !state) return;
  engine::GameObject& step = state->CreateChild(fmt::format("{}", timestamp));
  for (const auto& model : models)
    if (auto label = Make(_buildingDebug, step)->GetComponent<BuildingDebug>()) label->Set(model);
  // Segments are cut by the bot's preset; without a bot or a preset the size falls back to 1.
  int fightersInSegment = _logic && _logic->Preset() ? _logic->Preset()->FightersInSegment() : 1;
  for (const auto& group : groups) {
    engine::Color color = _skinManager ? _skinManager->SideColor(group.Owner) : NO_PALETTE;
    for (const auto& segment : group.GenerateSegments(fightersInSegment))
      if (auto visual = Make(_visualSegment, step)->GetComponent<VisualSegment>())
        visual->Set(segment.Center, segment.Angle, segment.Height, segment.Width, segment.Amount, color);
  }
}

void BotV3Debugger::SetReachTime(float targetReachTime, float boost, float boostSum) {
  if (!_isEnabled || _states.empty()) return;
  StateInfo& info = _states.back();
  info.TargetReachTime = targetReachTime;
  info.Boost = boost;
  info.BoostSum = boostSum;
}

// The raw differences are stored for inspection only; Sum adds the three weighted ones. Weighted
// values of 0.5, 0.2 and -0.1 give 0.6, whatever the raw ones are.
void BotV3Debugger::SetScores(float deltaForce, float deltaForceWithFactor, float deltaBuildings,
                              float deltaBuildingsWithFactor, float deltaSpawn, float deltaSpawnWithFactor) {
  if (!_isEnabled || _states.empty()) return;
  StateInfo& info = _states.back();
  info.DeltaForce = deltaForce;
  info.DeltaForceWithFactor = deltaForceWithFactor;
  info.DeltaBuildings = deltaBuildings;
  info.DeltaBuildingsWithFactor = deltaBuildingsWithFactor;
  info.DeltaSpawn = deltaSpawn;
  info.DeltaSpawnWithFactor = deltaSpawnWithFactor;
  info.Sum = deltaForceWithFactor + deltaBuildingsWithFactor + deltaSpawnWithFactor;
}

void BotV3Debugger::SetFullScore(float score) {
  engine::GameObject* state = LastState();
  if (!_isEnabled || !state) return;
  // The score is appended to the existing name, so "0 Move" with 0.12341 becomes "0 Move 0.1234";
  // a second call for the same state would append another number. The record keeps the unrounded
  // value.
  state->SetName(state->name() + fmt::format(" {:.4f}", score));
  _states.back().Score = score;
}

void BotV3Debugger::SetActive(int commandIndex) {
  if (!_isEnabled) return;
  _active = commandIndex;
  // Raised even when the index matches no state, so a view also notices a calculation that chose
  // nothing.
  ++_calculations;
  ShowState(commandIndex);
  if (commandIndex >= 0 && commandIndex < static_cast<int>(_states.size()))
    if (auto& chosen = _states[static_cast<size_t>(commandIndex)].Container) chosen->SetName(chosen->name() + " ACTIVE");
  engine::Log::Info(_isEnabled, TypeName(), "Calculation Done");
}

// An index outside the list, such as -1, hides every command.
void BotV3Debugger::ShowState(int index) {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].Container) _states[i].Container->SetActive(static_cast<int>(i) == index);
}

void BotV3Debugger::ShowStep(int step) {
  for (const auto& state : _states) {
    if (!state.Container) continue;
    int i = 0;
    for (const auto& child : state.Container->children()) {
      bool isStep = child->name() != "Target" && child->name() != "Source";
      // The counter moves only on step children. With children Target, Source, "0.5" and "1", step
      // 1 shows "1" and leaves the markers as they are. A negative step shows all and never
      // advances the counter.
      if (isStep) child->SetActive(step < 0 || i++ == step);
    }
  }
}

// Counts the first command's steps only, so commands with a different number of steps are not
// reflected.
int BotV3Debugger::StepCount() const {
  if (_states.empty() || !_states.front().Container) return 0;
  int steps = 0;
  for (const auto& child : _states.front().Container->children())
    if (child->name() != "Target" && child->name() != "Source") ++steps;
  return steps;
}

void BotV3Debugger::SetShown(bool shown) {
  // Remembered even while no tree exists, for Initialize to apply to the next one.
  _shown = shown;
  if (_container) _container->SetActive(shown);
}

// Binds the same four templates that SetTemplates sets from code; the strings are the keys the
// reader is given.
void BotV3Debugger::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_target", _target)
      .Field("_source", _source)
      .Field("_visualSegment", _visualSegment)
      .Field("_buildingDebug", _buildingDebug);
}

}  // namespace Quarnel::Bot::V3
