#pragma once
// Frames the battle camera by authored settings: the default framing when created,
// the level's framing when a level is loaded and when a match ends, the stage's
// framing when a match starts. Changes after creation glide over _cameraMoveTime.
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

  CameraController_v2() { SetHooks(0); }
  CameraController_v2(const CameraController_v2& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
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

  CameraSettings _defaultSettings;
  float _cameraMoveTime = DEFAULT_CAMERA_MOVE_TIME;
  engine::Ref<ILevelLoader> _levelController;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<engine::Camera> _cam;
  engine::Subscription _gameStartedSubscription;
  engine::Subscription _levelChangedSubscription;
  engine::Subscription _gameStoppedSubscription;
};
