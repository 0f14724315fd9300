#pragma once
// One aim arrow of a selected source: a stretched sprite from the source towards the
// aim point. It fades in when made and fades out before its sprite is destroyed.
// Its tweens carry the id it is given at creation (its TargetArrow's), so the owner
// can kill them all at once.
#include <cstdint>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenHandle.h"

class Building;

class ArrowInfo {
 public:
  static constexpr float SHOWN_ALPHA = 0.5f;
  static constexpr float SHOW_SECONDS = 0.5f;

  engine::Ref<engine::SpriteRenderer> ArrowRenderer;
  engine::Vec3 Start;
  engine::Vec3 End;

  // Without a template the arrow has no sprite and only keeps its geometry.
  void Create(engine::GameObject& parent, Building& sourceBuilding,
              const engine::Ref<engine::GameObject>& arrowTemplate, engine::Vec3 source, float scale, float speed,
              uint64_t tweenId);
  // fast: snap onto the aim line; otherwise ease towards it at the arrow's speed.
  void SetupDirection(engine::Vec3 target, bool fast);
  // Fades out over `delay`, then destroys the sprite and calls onComplete (if given).
  void RemoveAim(float delay, std::function<void()> onComplete);
  // atan2 of b - a, in degrees.
  static float GetAngle(engine::Vec2 a, engine::Vec2 b);

  const engine::Ref<Building>& Source() const { return _source; }
  bool IsFading() const { return _isFading; }

 private:
  engine::Vec2 TargetSize(float distance) const;
  void Snap(engine::Transform& sprite, engine::Vec3 mid, float angle, float distance);
  void Ease(engine::Transform& sprite, engine::Vec3 mid, float angle, float distance);
  static void DestroySprite(const engine::Ref<engine::GameObject>& instance);

  float _scale = 1;
  float _speed = 15;
  engine::Ref<Building> _source;
  engine::Ref<engine::GameObject> _instance;
  engine::TweenHandle _fade;
  uint64_t _tweenId = 0;
  bool _isFading = false;
};
