/*
 * Turns the first finger's press, drag and release into a list of source buildings, a target
 * candidate and finally one send command. Update runs the three steps in that order, and each
 * finds its building through GetBuildingUnderTouch, which also refreshes _projectedPoint for the
 * multiselect timer. _activeSources and _lastSelectedTargetBuilding carry the gesture from frame
 * to frame, while the hit of the last frame and _wasBuildingInteracted limit a resting finger to
 * one change per visit. Occupied buildings leave the source list, and a new level empties it.
 */
#include "input/InputManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "battle/Building.h"
#include "battle/FighterLayers.h"
#include "battle/IMatchState.h"
#include "battle/IVibrationManager.h"
#include "battle/SendCommandQueue.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "input/TargetArrow.h"
#include "input/TouchProjection.h"
#include "match/ILevelLoader.h"
#include "match/LevelInfo.h"

namespace {
// Kept per scene through Scene::Local, so a release in one scene doesn't notify listeners of
// another.
struct InputEvents {
  engine::Event<> sent;
};
}  // namespace

engine::Event<>& InputManager::Sent(engine::Scene& scene) { return scene.Local<InputEvents>().sent; }

using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

// Buildings are everything but the fighters unless the scene says otherwise.
constexpr engine::LayerMask DEFAULT_BUILDING_MASK = engine::ALL_LAYERS & ~FighterLayers::AllFighters();

}  // namespace

InputManager::InputManager() : _buildingMask(DEFAULT_BUILDING_MASK) {
  SetHooks(engine::HOOK_UPDATE);
  _hitResults.reserve(HIT_RESULTS_SIZE);
}

// A gesture under way isn't copied, only configuration and the camera reference, which RemapRefs
// then passes through the clone map.
InputManager::InputManager(const InputManager& other)
    : ComponentT(other),
      _buildingMask(other._buildingMask),
      _multiselectRange(other._multiselectRange),
      _timeForMultiselectAdding(other._timeForMultiselectAdding),
      _cam(other._cam) {
  SetHooks(engine::HOOK_UPDATE);
  _hitResults.reserve(HIT_RESULTS_SIZE);
}

void InputManager::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_cam); }

void InputManager::ReadFields(engine::TemplateFieldReader& reader) {
  // Seeded with the current mask, so it stays the same if the reader leaves the int alone.
  int mask = static_cast<int>(_buildingMask);
  reader.Field("_buildingMask", mask)
      .Field("_multiselectRange", _multiselectRange)
      .Field("_timeForMultiselectAdding", _timeForMultiselectAdding);
  _buildingMask = static_cast<engine::LayerMask>(mask);
}

void InputManager::Inject(engine::Container& container) {
  _levelController = container.Resolve<ILevelLoader>();
  _vibrationManager = container.Resolve<IVibrationManager>();
  _gameplayController = container.Resolve<IMatchState>();
  _commands = container.Resolve<SendCommandQueue>();
  // A camera set beforehand wins over the container's; Awake searches the scene only if both are
  // missing.
  if (!_cam) _cam = container.Resolve<engine::Camera>();
}

void InputManager::Awake() {
  if (!_cam) _cam = scene()->FindObjectOfType<engine::Camera>();
  _targetArrow = GetComponent<TargetArrow>();
  if (!_cam) engine::Log::Warning("InputManager", "no camera: touches find no buildings");
  if (!_targetArrow) engine::Log::Warning("InputManager", "no TargetArrow on the object: no aim arrows");
  if (!_commands) engine::Log::Warning("InputManager", "no SendCommandQueue: releases send nothing");
}

void InputManager::Start() {
  if (_levelController)
    _levelChangedSubscription = _levelController->FollowLevels([this](LevelInfo& level) { OnLevelChanged(level); });
  _buildingOccupiedSubscription =
      Building::BuildingOccupied(*scene()).Subscribe([this](Building& b, PlayerType p) { OnBuildingOccupied(b, p); });
}

void InputManager::OnDestroy() {
  _levelChangedSubscription.Reset();
  _buildingOccupiedSubscription.Reset();
}

bool InputManager::IsGameStarted() const { return _gameplayController && _gameplayController->IsGameStarted(); }

// ---- the frame

void InputManager::Update() {
  if (!IsGameStarted()) return;
  const auto& fingers = scene()->input().Fingers();
  if (fingers.empty()) return;
  const engine::Finger finger = fingers.front();
  if (finger.down && !finger.isOverUI) {
    _currentFingerId = finger.index;
    HandleTapDown(finger.screenPosition);
  }
  // A finger with another index than the last accepted press neither drags nor releases. The drag
  // runs before the release, so the target is the building under the final position.
  if (finger.index != _currentFingerId) return;
  if (finger.isActive && !finger.isOverUI) HandleDrag(finger.screenPosition);
  if (finger.up) HandleTapUp();
}

// Of the hits on active buildings, the one whose collider object lies closest to the touched point
// wins: at squared distances 0.25 and 1 the first is taken. On a tie the earlier hit stays.
Ref<Building> InputManager::GetBuildingUnderTouch(Vec2 screenPosition) {
  if (!_cam) return {};
  _projectedPoint = TouchProjection::ToMapPlane(*_cam, screenPosition);
  engine::Physics2D& physics = scene()->physics();
  int count = std::min(physics.OverlapPoint(_projectedPoint.xy(), _buildingMask, _hitResults), HIT_RESULTS_SIZE);
  Ref<Building> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i) {
    uint64_t tag = physics.UserTag(_hitResults[static_cast<size_t>(i)]);
    BuildingColliderIndex::Entry hit = _colliderIndex.Find(*scene(), tag);
    if (!hit.building || hit.building->IsInactive()) continue;
    float distance = (hit.object->transform().position() - _projectedPoint).SqrMagnitude();
    if (distance < bestDistance) {
      bestDistance = distance;
      best = hit.building;
    }
  }
  return best;
}

// ---- gestures

void InputManager::HandleTapDown(Vec2 screenPosition) {
  _buildingHitThisFrame = GetBuildingUnderTouch(screenPosition);
  Building* building = _buildingHitThisFrame.Get();
  if (!building || !building->IsFirstPlayer()) return;
  _isTouchStartedOnBuilding = true;
  if (!building->IsSelected()) SelectAsSource(*building);
}

void InputManager::HandleDrag(Vec2 screenPosition) {
  if (_activeSources.empty() || !_isTouchStartedOnBuilding) return;
  Ref<Building> hit = GetBuildingUnderTouch(screenPosition);
  if (hit != _buildingHitLastFrame) _wasBuildingInteracted = false;
  if (!hit) {
    ClearTargetCandidate();
    if (_targetArrow) _targetArrow->SetAim({});
  } else {
    if (IsSource(*hit)) DragOverSource(*hit);
    else DragOverOther(*hit);
    // This runs for sources too: DragOverSource has just emptied the candidate, so the source
    // under the finger becomes the target again and a release here sends the others to it.
    if (hit != _lastSelectedTargetBuilding) MakeTargetCandidate(*hit);
  }
  // Stored last, because the timer above compares against the previous frame's building to notice
  // that the finger has just arrived.
  _buildingHitLastFrame = GetBuildingUnderTouch(screenPosition);
}

void InputManager::DragOverSource(Building& building) {
  // With at least two sources required, resting on a source can't empty the list.
  if (building.IsFirstPlayer() && _activeSources.size() >= 2 && !_wasBuildingInteracted)
    RunMultiselectTimer(building, MultiselectAction::Remove);
  ClearTargetCandidate();
}

void InputManager::DragOverOther(Building& building) {
  if (building.IsFirstPlayer() && !_wasBuildingInteracted) RunMultiselectTimer(building, MultiselectAction::Add);
}

// Needs _projectedPoint from this frame's hit test. With 0.25 s to wait and frames of 0.1 s, the
// arrival frame sets the timer to 0, the next two reach 0.1 and 0.2, and the fourth passes the
// limit and acts.
void InputManager::RunMultiselectTimer(Building& building, MultiselectAction action) {
  float distance = (building.transform().position() - _projectedPoint).SqrMagnitude();
  if (distance >= _multiselectRange * _multiselectRange) return;  // outside: the time so far is kept
  if (_buildingHitLastFrame != &building) {
    _multiselectTimer = 0;
    return;
  }
  _multiselectTimer += time().deltaTime;
  if (_multiselectTimer < _timeForMultiselectAdding) return;
  if (action == MultiselectAction::Add) SelectAsSource(building);
  else RemoveBuilding(building);
  // Blocks a second change until HandleDrag sees a different hit; otherwise a building just added
  // would be removed again after the same wait.
  _wasBuildingInteracted = true;
  _multiselectTimer = 0;
}

void InputManager::ClearTargetCandidate() {
  if (_lastSelectedTargetBuilding) _lastSelectedTargetBuilding->Deselect();
  _lastSelectedTargetBuilding.Reset();
}

void InputManager::MakeTargetCandidate(Building& building) {
  if (_lastSelectedTargetBuilding) _lastSelectedTargetBuilding->Deselect();
  _lastSelectedTargetBuilding = Ref<Building>(building);
  building.SelectAsTarget();
}

void InputManager::HandleTapUp() {
  if (!_activeSources.empty() && _lastSelectedTargetBuilding) {
    SendFromSources();
    // Fires even if no command was submitted, as when the only source is also the target.
    Sent(*scene()).Invoke();
    DeselectLast();
  }
  // _buildingHitThisFrame is what the press met, so a gesture begun on a building ends without
  // sources even when released over empty ground.
  if (_buildingHitThisFrame) DeselectLast();
  if (_targetArrow) _targetArrow->RemoveAim();
  if (_lastSelectedTargetBuilding) {
    if (_targetArrow) _targetArrow->SetAim(Ref<engine::GameObject>(_lastSelectedTargetBuilding->gameObject()));
    ClearTargetCandidate();
  }
}

void InputManager::SendFromSources() {
  // Releasing over one of the sources makes the others send to it, not it to itself.
  SendCommand command{PlayerType::First, {}, _lastSelectedTargetBuilding};
  for (auto& source : _activeSources)
    if (source && source != _lastSelectedTargetBuilding) command.Sources.push_back(source);
  if (!command.Sources.empty() && _commands) _commands->Submit(std::move(command));
}

// ---- the source list

void InputManager::SelectAsSource(Building& building) {
  _activeSources.emplace_back(building);
  building.SelectAsSource();
  if (_targetArrow) _targetArrow->CreateArrow(building);
  Vibrate();
}

void InputManager::RemoveBuilding(Building& building) {
  auto it = std::find(_activeSources.begin(), _activeSources.end(), &building);
  // Not being a source is a normal case: OnBuildingOccupied passes in whatever building changed
  // hands.
  if (it == _activeSources.end()) return;
  _activeSources.erase(it);
  if (_targetArrow) _targetArrow->HideArrow(building);
  Vibrate();
}

void InputManager::DeselectLast() {
  // The list is emptied before the loop, so code reached from Deselect already sees no sources and
  // can't disturb the iteration.
  auto sources = std::exchange(_activeSources, {});
  for (auto& source : sources)
    if (source) source->Deselect();
}

bool InputManager::IsSource(const Building& building) const {
  return std::find(_activeSources.begin(), _activeSources.end(), &building) != _activeSources.end();
}

void InputManager::Vibrate() {
  if (_vibrationManager) _vibrationManager->VibratePeek();
}

// ---- news from elsewhere

void InputManager::OnBuildingOccupied(Building& building, PlayerType) { RemoveBuilding(building); }

void InputManager::OnLevelChanged(LevelInfo&) {
  _activeSources.clear();
  // The entries hold references to the previous level's objects; the index fills itself again at
  // the first tag it doesn't know.
  _colliderIndex.Clear();
}
