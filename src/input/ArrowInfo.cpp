/*
 * Spans a sprite between a source and an aim point by placing it at the midpoint, turning it and
 * setting its length. Create comes first, as it makes the sprite and starts the fade-in;
 * SetupDirection then follows the aim, and RemoveAim swaps the running fade for a fade-out that
 * ends in destruction. A missing sprite is allowed throughout, and the end callback still runs.
 */
#include "input/ArrowInfo.h"

#include <cmath>

#include "battle/Building.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "input/TargetArrow.h"

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float DEGREES_PER_RADIAN = 57.29578f;

// The sprite must be in a scene, whose tween manager runs the fade. The callbacks hold a bare
// pointer, so the sprite's Life() is passed along with them.
engine::TweenHandle FadeSprite(engine::SpriteRenderer& sprite, float alpha, float seconds) {
  engine::SpriteRenderer* target = &sprite;
  return sprite.scene()->tweens().Fade([target] { return target->color; },
                                       [target](engine::Color c) { target->color = c; }, alpha, seconds, sprite.Life());
}

}  // namespace

void ArrowInfo::Create(engine::GameObject& parent, Building& sourceBuilding,
                       const engine::Ref<engine::GameObject>& arrowTemplate, Vec3 source, float scale, float speed,
                       uint64_t tweenId) {
  _source = engine::Ref<Building>(sourceBuilding);
  // The geometry is set before the early returns, so Start and End are valid even without a
  // sprite.
  Start = source;
  End = source;
  _scale = scale;
  _speed = speed;
  _tweenId = tweenId;
  engine::Scene* scene = parent.scene();
  if (!scene || !arrowTemplate) return;
  engine::GameObject& instance = scene->Instantiate(*arrowTemplate, &parent);
  _instance = engine::Ref<engine::GameObject>(instance);
  ArrowRenderer = instance.GetComponentInChildren<engine::SpriteRenderer>(true);
  if (!ArrowRenderer) return;
  _fade = FadeSprite(*ArrowRenderer, SHOWN_ALPHA, SHOW_SECONDS);
  _fade.SetId(_tweenId);
}

// From (0, 0) to (0, 2) gives 90; two equal points give 0.
float ArrowInfo::GetAngle(Vec2 a, Vec2 b) { return std::atan2(b.y - a.y, b.x - a.x) * DEGREES_PER_RADIAN; }

// The width is twice the distance: 3 units apart gives 6. The height depends on the scale alone.
Vec2 ArrowInfo::TargetSize(float distance) const { return {2 * distance, _scale * TargetArrow::SIZE}; }

void ArrowInfo::SetupDirection(Vec3 target, bool fast) {
  End = target;
  if (!ArrowRenderer) return;
  // The sprite stays at z 0 whatever the two ends have: (0, 0) to (4, 2) puts it at (2, 1, 0).
  Vec3 mid{Start.x + (target.x - Start.x) * 0.5f, Start.y + (target.y - Start.y) * 0.5f, 0};
  float distance = (End - Start).Magnitude();
  float angle = GetAngle(Start.xy(), End.xy());
  engine::Transform& sprite = ArrowRenderer->transform();
  if (fast) Snap(sprite, mid, angle, distance);
  else Ease(sprite, mid, angle, distance);
}

void ArrowInfo::Snap(engine::Transform& sprite, Vec3 mid, float angle, float distance) {
  sprite.SetPosition(mid);
  sprite.SetRotation(Quat::Euler(0, 0, angle));
  ArrowRenderer->size = TargetSize(distance);
}

void ArrowInfo::Ease(engine::Transform& sprite, Vec3 mid, float angle, float distance) {
  float step = _scale * _speed * ArrowRenderer->time().deltaTime;
  // The share of the remaining way covered in this call: scale 1, speed 15 and a frame of 0.02 s
  // give 0.3. Clamping stops a long frame from overshooting.
  float k = engine::mathf::Clamp01(step);
  sprite.SetPosition(Vec3::Lerp(sprite.position(), mid, k));
  ArrowRenderer->size = Vec2::Lerp(ArrowRenderer->size, TargetSize(distance), k);
  // Equal ends have no direction, so the sprite keeps its rotation instead of turning to 0.
  if (Start != End) sprite.SetRotation(Quat::Slerp(sprite.rotation(), Quat::Euler(0, 0, angle), k));
}

void ArrowInfo::RemoveAim(float delay, std::function<void()> onComplete) {
  _isFading = true;
  // A fade-in still running would write the same color as the fade-out, so it ends first.
  _fade.Kill();
  if (!ArrowRenderer) {  // nothing to fade: gone at once
    DestroySprite(_instance);
    if (onComplete) onComplete();
    return;
  }
  // The callback keeps no pointer to this record: its owner may drop it mid-fade.
  _fade = FadeSprite(*ArrowRenderer, 0, delay);
  // The instance is captured by value, and onComplete runs after the sprite's destruction has been
  // requested.
  _fade.SetId(_tweenId).OnComplete([instance = _instance, onComplete = std::move(onComplete)] {
    DestroySprite(instance);
    if (onComplete) onComplete();
  });
}

void ArrowInfo::DestroySprite(const engine::Ref<engine::GameObject>& instance) {
  if (instance && instance->scene()) instance->scene()->Destroy(*instance);
}
