/*
 * Moves and zooms an orthographic camera from touch calls. A press stores the map point under the
 * finger, drags shift the camera so that this point stays there, and a release lets LateUpdate
 * glide on with the last drag's step. _released decides whether the drag calls or the glide move
 * the camera, and presses, drags and releases first stop a running position tween. Position
 * targets pass through ClampPosition.
 */
#include "input/CameraController.h"

#include <algorithm>

#include "battle/Building.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"
#include "match/ILevelLoader.h"
#include "match/LevelInfo.h"

using engine::Vec2;
using engine::Vec3;

// Copies the configuration only. The camera, the level loader and the subscription come from the
// copy's own Inject, Awake and Start, and its touch state starts fresh.
CameraController::CameraController(const CameraController& other)
    : ComponentT(other),
      _xLimit(other._xLimit),
      _yLimit(other._yLimit),
      _sizeLimit(other._sizeLimit),
      _dump(other._dump),
      _cornersPercent(other._cornersPercent) {
  SetHooks(engine::HOOK_LATE_UPDATE);
}

void CameraController::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_xLimit", _xLimit)
      .Field("_yLimit", _yLimit)
      .Field("_sizeLimit", _sizeLimit)
      .Field("_dump", _dump)
      .Field("_cornersPercent", _cornersPercent);
}

void CameraController::SetLimits(Vec2 xLimit, Vec2 yLimit, Vec2 sizeLimit) {
  _xLimit = xLimit;
  _yLimit = yLimit;
  _sizeLimit = sizeLimit;
}

void CameraController::Inject(engine::Container& container) { _levelController = container.Resolve<ILevelLoader>(); }

void CameraController::Awake() {
  _cam = GetComponent<engine::Camera>();
  if (_cam) _startZoom = _cam->orthographicSize;
  else engine::Log::Warning("CameraController", "no Camera on the object: touches and zoom do nothing");
}

void CameraController::Start() {
  if (_levelController)
    _levelChangedSubscription = _levelController->FollowLevels([this](LevelInfo& level) { OnLevelChanged(level); });
}

void CameraController::OnDestroy() {
  // The callback captures this, so it goes first: no level change can start another move after the
  // tweens are killed.
  _levelChangedSubscription.Reset();
  if (!scene()) return;
  KillPositionTweens();
  if (_cam) scene()->tweens().Kill(_cam->InstanceId());
}

// ---- limits and conversions

Vec3 CameraController::ClampPosition(Vec3 position, float offset) const {
  // A positive offset widens the range on both sides: with x limits -7 to 7 and offset 1, x = 9
  // becomes 8. The lower bound must not exceed the upper one, or std::clamp is undefined.
  return {std::clamp(position.x, _xLimit.x - offset, _xLimit.y + offset),
          std::clamp(position.y, _yLimit.x - offset, _yLimit.y + offset), CAMERA_Z};
}

Vec3 CameraController::GetTouchPosition(Vec3 screenPosition) const {
  if (!_cam) return {};
  Vec3 world = _cam->ScreenToWorldPoint(screenPosition.xy());
  return {world.x, world.y, 0};
}

bool CameraController::IsNearScreenCorner(Vec3 screenPosition) const {
  if (!_cam) return false;
  Vec2 screen = _cam->ScreenSize();
  float x = screenPosition.x / screen.x;
  float y = screenPosition.y / screen.y;
  // Any edge counts, not just the corners: with 0.1 on a screen 1000 wide, x up to 100 or from 900
  // on is near.
  float band = _cornersPercent;
  return x <= band || x >= 1 - band || y <= band || y >= 1 - band;
}

// ---- moving

void CameraController::KillPositionTweens() { scene()->tweens().Kill(gameObject().InstanceId()); }

void CameraController::MoveTo(Vec3 position, float seconds) {
  engine::Transform& t = transform();
  scene()
      ->tweens()
      .To([&t] { return t.position(); }, [&t](Vec3 p) { t.SetPosition(p); }, position, seconds, Life())
      .SetId(gameObject().InstanceId());
}

void CameraController::SetPositionKeepingZ(Vec3 position) {
  position.z = transform().position().z;
  transform().SetPosition(position);
}

void CameraController::OnLevelChanged(LevelInfo& level) {
  KillPositionTweens();
  engine::Ref<Building> start = level.GetPlayerStartBuilding();
  if (!start) return;
  MoveTo(ClampPosition(start->transform().position(), 0), LEVEL_MOVE_SECONDS);
}

// ---- touches

void CameraController::HandleTapDown(Vec3 screenPosition) {
  KillPositionTweens();
  _startTap = GetTouchPosition(screenPosition);
  _released = false;
}

void CameraController::HandleDragWithoutBuilding(Vec3 screenPosition) {
  if (_released) return;
  KillPositionTweens();
  Vec3 touch = GetTouchPosition(screenPosition);
  // Moving by start minus touch brings the start point back under the finger: pressed at x = 2 and
  // now over 1.5, the camera goes 0.5 to the right.
  SetPositionKeepingZ(ClampPosition(_startTap - touch + transform().position(), 0));
  _lastDelta = {_startTap.x - touch.x, _startTap.y - touch.y, 0};
  // The camera moved, so the same screen point now lies elsewhere on the map.
  _startTap = GetTouchPosition(screenPosition);
}

void CameraController::HandleDragWithBuilding(const Building&, Vec3 screenPosition) {
  _released = false;
  KillPositionTweens();
  Vec3 touch = GetTouchPosition(screenPosition);
  // The pan starts anew with each call from where the camera is now. Once the finger leaves the
  // border band it ends, as the tween was killed above.
  if (IsNearScreenCorner(screenPosition)) MoveTo(ClampPosition(touch, 0), EDGE_PAN_SECONDS);
  _lastDelta = {};
  _startTap = touch;
}

void CameraController::HandleTapUp() {
  _released = true;
  KillPositionTweens();
}

void CameraController::LateUpdate() {
  if (!_released) return;
  float dt = time().deltaTime;
  Vec3 position = transform().position();
  Vec3 target = ClampPosition(position + _lastDelta, 0);
  // With _dump 10 and a frame of 0.02 s the camera moves by 0.2 of _lastDelta, which then shrinks
  // by 0.08 to 92%. Clamp01 keeps a long frame from overshooting the target.
  transform().SetPosition(Vec3::Lerp(position, target, engine::mathf::Clamp01(_dump * dt)));
  _lastDelta -= _lastDelta * (dt * GLIDE_DECAY);
}

// ---- zoom

void CameraController::ZoomCamera(float delta) {
  if (!_cam) return;
  float size = std::clamp(_cam->orthographicSize * delta, _sizeLimit.x, _sizeLimit.y);
  _startZoom = size;
  _cam->orthographicSize = size;
}

void CameraController::Zoom(float size) {
  if (!_cam) return;
  engine::TweenManager& tweens = scene()->tweens();
  // The size tween carries the camera's id, not the object's, so a new zoom replaces the old one
  // while drags, which kill by the object's id, leave it running.
  tweens.Kill(_cam->InstanceId());
  engine::Camera* cam = _cam.Get();
  tweens
      .To([cam] { return cam->orthographicSize; }, [cam](float s) { cam->orthographicSize = s; },
          std::clamp(size, _sizeLimit.x, _sizeLimit.y), ZOOM_SECONDS, cam->Life())
      .SetId(cam->InstanceId());
}
