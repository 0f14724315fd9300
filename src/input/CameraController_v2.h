#pragma once
// Frames the battle camera by authored settings: the default framing when created,
// the level's framing when a level is loaded and when a match ends, the stage's
// framing when a match starts. Changes after creation glide over _cameraMoveTime.
// Each framing is fitted to the screen's shape (CameraSettings::ForAspect), and fitted
// again at once when the shape changes.
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "match/CameraSettings.h"
#include "match/StopType.h"

class GameplayController;
class ILevelLoader;
class LevelInfo;
namespace engine {
class TemplateFieldReader;
}

class CameraController_v2 : public engine::ComponentT<CameraController_v2> {
 public:
  static constexpr float DEFAULT_CAMERA_MOVE_TIME = 1;

  // Below this change of aspect a window is taken as the same shape.
  static constexpr float ASPECT_TOLERANCE = 1e-3f;

  CameraController_v2() { SetHooks(engine::HOOK_LATE_UPDATE); }
  CameraController_v2(const CameraController_v2& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void OnLevelChanged(LevelInfo& level);
  void OnGameStarted();
  void OnGameStopped(StopType type);

  // Scene configuration.
  void SetDefaultSettings(const CameraSettings& settings) { _defaultSettings = settings; }
  const CameraSettings& DefaultSettings() const { return _defaultSettings; }
  void SetCameraMoveTime(float seconds) { _cameraMoveTime = seconds; }

 private:
  void ApplyCameraSettings(const CameraSettings& settings, bool isInstant);
  float Aspect() const;

  CameraSettings _defaultSettings;
  CameraSettings _framing;  // the settings last applied, before fitting
  float _framedAspect = CameraSettings::REFERENCE_ASPECT;
  float _cameraMoveTime = DEFAULT_CAMERA_MOVE_TIME;
  engine::Ref<ILevelLoader> _levelController;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<engine::Camera> _cam;
  engine::Subscription _gameStartedSubscription;
  engine::Subscription _levelChangedSubscription;
  engine::Subscription _gameStoppedSubscription;
};
