/*
 * Poses an object's children by one scale and one turn, either at once or through tweens. Awake
 * records the children's rest poses, and PoseLook derives each pose from them. Show and Hide first
 * kill running tweens, then continue from the current scale, so they can interrupt each other.
 */
#include "battle/BuildingVisual.h"

#include "engine/Scene.h"
#include "engine/TweenManager.h"

using engine::Quat;
using engine::Vec3;

namespace {
constexpr float FULL_TURN_DEGREES = 360;
}

// The rest poses are not copied, since they refer to the source's children; the clone's Awake
// records its own.
BuildingVisual::BuildingVisual(const BuildingVisual& other)
    : ComponentT(other), _effectDuration(other._effectDuration), _isVisible(other._isVisible) {
  SetHooks(0);
}

void BuildingVisual::Awake() {
  for (auto& child : gameObject().children()) {
    const engine::Transform& t = child->transform();
    _rest.push_back({engine::Ref<engine::GameObject>(*child), t.localPosition(), t.localRotation(), t.localScale()});
  }
}

void BuildingVisual::OnDestroy() { KillTweens(); }

void BuildingVisual::KillTweens() {
  if (scene()) scene()->tweens().Kill(TweenId());
}

void BuildingVisual::PoseLook(float scale, float turnDegrees) {
  _lookScale = scale;
  _lookTurn = turnDegrees;
  Quat turn = Quat::Euler(0, 0, turnDegrees);
  for (const ChildRest& rest : _rest) {
    if (!rest.child) continue;
    engine::Transform& t = rest.child->transform();
    // Scaled first, then turned about the origin: a child at (2, 0, 0) with scale 0.5 and turn 90
    // lands at (0, 1, 0).
    t.SetLocalPosition(turn * (rest.position * scale));
    t.SetLocalRotation(turn * rest.rotation);
    t.SetLocalScale(rest.scale * scale);
  }
}

void BuildingVisual::Show(bool isInstant) {
  if (_isVisible) return;
  KillTweens();
  _isVisible = true;
  if (isInstant || !scene()) {
    PoseLook(1, 0);
    return;
  }
  engine::TweenManager& tweens = scene()->tweens();
  // Scale and turn travel as the parts of one Vec3 each: (scale, scale, scale), (turn, 0, 0).
  tweens
      .To([this] { return Vec3(_lookScale, _lookScale, _lookScale); }, [this](Vec3 s) { PoseLook(s.x, _lookTurn); },
          Vec3::One(), _effectDuration, Life())
      .SetEase(engine::Ease::OutBack)
      .SetId(TweenId());
  // Held by value so the start stays fixed while PoseLook changes the turn: 0 runs to 360, and the
  // next full Show runs from 360 to 720.
  float from = _lookTurn;
  tweens
      .To([from] { return Vec3(from, 0, 0); }, [this](Vec3 a) { PoseLook(_lookScale, a.x); },
          Vec3(from + FULL_TURN_DEGREES, 0, 0), _effectDuration, Life())
      .SetId(TweenId());
}

void BuildingVisual::Hide(bool isInstant) {
  if (!_isVisible) return;
  KillTweens();
  _isVisible = false;
  if (isInstant || !scene()) {
    PoseLook(0, _lookTurn);
    return;
  }
  engine::TweenManager& tweens = scene()->tweens();
  tweens
      .To([this] { return Vec3(_lookScale, _lookScale, _lookScale); }, [this](Vec3 s) { PoseLook(s.x, _lookTurn); },
          Vec3(0, 0, 0), _effectDuration, Life())
      .SetEase(engine::Ease::InBack)
      .SetId(TweenId());
}
