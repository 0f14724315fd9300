#pragma once
// The human side's only way to give orders: press on an own building (a source),
// drag over the map (the building under the finger becomes the target candidate),
// rest the finger on further own buildings to add or remove them as sources, and
// release: every source sends to the candidate. Only the first finger counts, and
// only while a match runs. Drives the aim arrows on the same object. A release
// issues one send command for the side First; the battle's SendCommandQueue carries
// it out later in the same frame.
#include <vector>

#include "battle/PlayerType.h"
#include "engine/Camera.h"
#include "engine/ColliderId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "input/BuildingColliderIndex.h"

class Building;
class IMatchState;
class SendCommandQueue;
class ILevelLoader;
class IVibrationManager;
class LevelInfo;
class TargetArrow;
namespace engine {
class TemplateFieldReader;
}

class InputManager : public engine::ComponentT<InputManager> {
 public:
  static constexpr int HIT_RESULTS_SIZE = 10;
  static constexpr float DEFAULT_MULTISELECT_RANGE = 1;
  static constexpr float DEFAULT_TIME_FOR_MULTISELECT_ADDING = 0.25f;

  // Once per release in the world `scene` is that had a source and a target
  // candidate, after the sends.
  static engine::Event<>& Sent(engine::Scene& scene);

  InputManager();
  InputManager(const InputManager& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void OnLevelChanged(LevelInfo& level);
  void OnBuildingOccupied(Building& building, PlayerType player);

  // The building under a screen point; none over empty ground or a retired building.
  engine::Ref<Building> GetBuildingUnderTouch(engine::Vec2 screenPosition);
  engine::Ref<Building> GetClosestBuilding(engine::Vec2 screenPosition) {
    return GetBuildingUnderTouch(screenPosition);
  }

  const std::vector<engine::Ref<Building>>& ActiveSources() const { return _activeSources; }
  const engine::Ref<Building>& TargetCandidate() const { return _lastSelectedTargetBuilding; }

  // Scene configuration.
  void SetBuildingMask(engine::LayerMask mask) { _buildingMask = mask; }
  void SetMultiselectRange(float range) { _multiselectRange = range; }
  void SetTimeForMultiselectAdding(float seconds) { _timeForMultiselectAdding = seconds; }
  void SetCamera(engine::Ref<engine::Camera> camera) { _cam = std::move(camera); }

 private:
  enum class MultiselectAction { Add, Remove };

  void HandleTapDown(engine::Vec2 screenPosition);
  void HandleDrag(engine::Vec2 screenPosition);
  void HandleTapUp();
  void DragOverSource(Building& building);
  void DragOverOther(Building& building);
  void RunMultiselectTimer(Building& building, MultiselectAction action);
  void ClearTargetCandidate();
  void MakeTargetCandidate(Building& building);
  void SendFromSources();
  void SelectAsSource(Building& building);
  void RemoveBuilding(Building& building);
  void DeselectLast();
  bool IsSource(const Building& building) const;
  void Vibrate();
  bool IsGameStarted() const;

  engine::LayerMask _buildingMask;
  float _multiselectRange = DEFAULT_MULTISELECT_RANGE;
  float _timeForMultiselectAdding = DEFAULT_TIME_FOR_MULTISELECT_ADDING;
  engine::Ref<ILevelLoader> _levelController;
  engine::Ref<IVibrationManager> _vibrationManager;
  engine::Ref<IMatchState> _gameplayController;
  engine::Ref<SendCommandQueue> _commands;
  engine::Ref<engine::Camera> _cam;
  std::vector<engine::Ref<Building>> _activeSources;
  engine::Ref<Building> _lastSelectedTargetBuilding;
  engine::Ref<Building> _buildingHitThisFrame;
  engine::Ref<Building> _buildingHitLastFrame;
  bool _isTouchStartedOnBuilding = false;
  bool _wasBuildingInteracted = false;
  engine::Vec3 _projectedPoint;
  int _currentFingerId = 0;
  float _multiselectTimer = 0;
  engine::Ref<TargetArrow> _targetArrow;
  std::vector<engine::ColliderId> _hitResults;
  BuildingColliderIndex _colliderIndex;
  engine::Subscription _levelChangedSubscription;
  engine::Subscription _buildingOccupiedSubscription;
};
