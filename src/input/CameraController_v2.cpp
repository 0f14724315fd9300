/*
 * Turns match and level events into camera framings. Each handler picks the settings that apply
 * and hands them to ApplyCameraSettings, which fits them to the current aspect and either places
 * the camera or starts tweens for position and size. _framing and _framedAspect remember the last
 * request, so that LateUpdate can fit it again when the aspect differs. Awake frames before Start
 * subscribes, so there is a framing to start from.
 */
#include "input/CameraController_v2.h"

#include <cmath>

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "match/GameplayController.h"
#include "match/ILevelLoader.h"
#include "match/LevelInfo.h"
#include "match/MatchComponents.h"
#include "match/Stage.h"

// Only the configuration is copied; the copy's own Awake sets its framing.
CameraController_v2::CameraController_v2(const CameraController_v2& other)
    : ComponentT(other), _defaultSettings(other._defaultSettings), _cameraMoveTime(other._cameraMoveTime) {
  SetHooks(engine::HOOK_LATE_UPDATE);
}

void CameraController_v2::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_defaultSettings", _defaultSettings).Field("_cameraMoveTime", _cameraMoveTime);
}

void CameraController_v2::Inject(engine::Container& container) {
  _levelController = container.Resolve<ILevelLoader>();
  _gameplayController = container.Resolve<GameplayController>();
}

void CameraController_v2::Awake() {
  _cam = GetComponent<engine::Camera>();
  if (!_cam) engine::Log::Warning("CameraController_v2", "no Camera on the object: only its position is framed");
  ApplyCameraSettings(_defaultSettings, true);
}

void CameraController_v2::Start() {
  if (_gameplayController) {
    _gameStartedSubscription = _gameplayController->GameStarted.Subscribe([this] { OnGameStarted(); });
    _gameStoppedSubscription = _gameplayController->GameStopped.Subscribe([this](StopType t) { OnGameStopped(t); });
  }
  if (_levelController)
    _levelChangedSubscription = _levelController->FollowLevels([this](LevelInfo& level) { OnLevelChanged(level); });
}

void CameraController_v2::LateUpdate() {
  // A change from 0.5625 to 0.5630 is within the tolerance, one to 0.75 is not. Refitting is
  // instant, so it also cuts short a glide under way and puts the camera at its end.
  if (std::fabs(Aspect() - _framedAspect) > ASPECT_TOLERANCE) ApplyCameraSettings(_framing, true);
}

float CameraController_v2::Aspect() const { return _cam ? _cam->Aspect() : CameraSettings::REFERENCE_ASPECT; }

void CameraController_v2::OnDestroy() {
  _gameStartedSubscription.Reset();
  _levelChangedSubscription.Reset();
  _gameStoppedSubscription.Reset();
  if (scene()) scene()->tweens().Kill(gameObject().InstanceId());
}

void CameraController_v2::OnLevelChanged(LevelInfo& level) {
  ApplyCameraSettings(level.CurrentCameraSettings(), false);
}

void CameraController_v2::OnGameStarted() {
  engine::Ref<LevelInfo> level = _levelController ? _levelController->CurrentLevel() : engine::Ref<LevelInfo>();
  // Without a current stage the framing stays as it is.
  if (!level || !level->CurrentStage()) return;
  ApplyCameraSettings(level->CurrentStage()->CurrentCameraSettings(), false);
}

void CameraController_v2::OnGameStopped(StopType) {
  engine::Ref<LevelInfo> level = _levelController ? _levelController->CurrentLevel() : engine::Ref<LevelInfo>();
  ApplyCameraSettings(level ? level->CurrentCameraSettings() : _defaultSettings, false);
}

// Both tweens carry the object's id, so a new framing replaces the one under way
// entirely, the size included.
void CameraController_v2::ApplyCameraSettings(const CameraSettings& authored, bool isInstant) {
  // Kept unfitted, so a later change of aspect starts from the authored values and not from an
  // earlier fit. LateUpdate passes _framing itself, which makes this a plain self-assignment.
  _framing = authored;
  _framedAspect = Aspect();
  CameraSettings settings = authored.ForAspect(_framedAspect);
  engine::TweenManager& tweens = scene()->tweens();
  uint64_t id = gameObject().InstanceId();
  // Killed before the branch, as an older glide would otherwise pull an instantly placed camera
  // away again.
  tweens.Kill(id);
  engine::Transform& t = transform();
  if (isInstant) {  // placed now, not at the next tween step
    t.SetPosition(settings.Position);
    if (_cam) _cam->orthographicSize = settings.Size;
    return;
  }
  tweens
      .To([&t] { return t.position(); }, [&t](engine::Vec3 p) { t.SetPosition(p); }, settings.Position, _cameraMoveTime,
          Life())
      .SetId(id);
  if (!_cam) return;
  engine::Camera* cam = _cam.Get();
  // The lambdas hold a raw camera pointer, so this tween is given the camera's Life(), while the
  // position tween gets this component's.
  tweens
      .To([cam] { return cam->orthographicSize; }, [cam](float s) { cam->orthographicSize = s; }, settings.Size,
          _cameraMoveTime, cam->Life())
      .SetId(id);
}
