#pragma once
// A free battle camera: kept inside fixed limits, centred on the player's start
// building when a level is loaded, panned by dragging (gliding on with damping after
// release), zoomed within limits, and edge-panned while the player aims from a
// building near the screen's border. The touch operations are for an input layer to
// call; the camera's z stays at CAMERA_Z.
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

class Building;
class ILevelLoader;
class LevelInfo;
namespace engine {
class TemplateFieldReader;
}

class CameraController : public engine::ComponentT<CameraController> {
 public:
  static constexpr float CAMERA_Z = -10;
  static constexpr float LEVEL_MOVE_SECONDS = 1;
  static constexpr float EDGE_PAN_SECONDS = 1;
  static constexpr float ZOOM_SECONDS = 0.5f;
  static constexpr float GLIDE_DECAY = 4;

  CameraController() { SetHooks(engine::HOOK_LATE_UPDATE); }
  CameraController(const CameraController& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void OnLevelChanged(LevelInfo& level);
  void HandleTapDown(engine::Vec3 screenPosition);
  void HandleDragWithoutBuilding(engine::Vec3 screenPosition);
  void HandleDragWithBuilding(const Building& lastSelectedSourceBuilding, engine::Vec3 screenPosition);
  void HandleTapUp();
  // Multiplies the size by delta, within the size limits, at once.
  void ZoomCamera(float delta);
  // Glides the size to `size` (within the limits).
  void Zoom(float size);

  bool IsNearScreenCorner(engine::Vec3 screenPosition) const;
  engine::Vec3 GetTouchPosition(engine::Vec3 screenPosition) const;
  engine::Vec3 ClampPosition(engine::Vec3 position, float offset) const;

  bool IsReleased() const { return _released; }
  engine::Vec3 LastDelta() const { return _lastDelta; }
  float StartZoom() const { return _startZoom; }

  // Scene configuration.
  void SetLimits(engine::Vec2 xLimit, engine::Vec2 yLimit, engine::Vec2 sizeLimit);
  void SetDump(float dump) { _dump = dump; }
  void SetCornersPercent(float percent) { _cornersPercent = percent; }

 private:
  void KillPositionTweens();
  void MoveTo(engine::Vec3 position, float seconds);
  void SetPositionKeepingZ(engine::Vec3 position);

  engine::Vec2 _xLimit{-7, 7};
  engine::Vec2 _yLimit{-13, 13};
  engine::Vec2 _sizeLimit{14, 25};
  float _dump = 10;
  engine::Ref<ILevelLoader> _levelController;
  engine::Ref<engine::Camera> _cam;
  float _startZoom = 0;
  engine::Vec3 _startTap;
  engine::Vec3 _lastDelta;
  bool _released = true;
  float _cornersPercent = 0.1f;
  engine::Subscription _levelChangedSubscription;
};
