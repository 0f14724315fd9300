#include "battle/BuildingVisual.h"

#include "engine/Scene.h"
#include "engine/TweenManager.h"

using engine::Quat;
using engine::Vec3;

namespace {
constexpr float FULL_TURN_DEGREES = 360;
}

BuildingVisual::BuildingVisual(const BuildingVisual& other)
    : ComponentT(other), _effectDuration(other._effectDuration), _isVisible(other._isVisible) {
  SetHooks(0);
}

void BuildingVisual::Awake() { _startScale = transform().localScale(); }

void BuildingVisual::OnDestroy() { KillTweens(); }

void BuildingVisual::KillTweens() {
  if (scene()) scene()->tweens().Kill(TweenId());
}

void BuildingVisual::Show(bool isInstant) {
  if (_isVisible) return;
  KillTweens();
  _isVisible = true;
  engine::Transform& t = transform();
  if (isInstant || !scene()) {
    t.SetLocalScale(_startScale);
    return;
  }
  engine::TweenManager& tweens = scene()->tweens();
  tweens.To([&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, _startScale, _effectDuration, Life())
      .SetEase(engine::Ease::OutBack)
      .SetId(TweenId());
  tweens.Rotate([&t] { return t.localRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); },
                Vec3(0, 0, FULL_TURN_DEGREES), _effectDuration, engine::RotateMode::FastBeyond360, Life())
      .SetRelative()
      .SetId(TweenId());
}

void BuildingVisual::Hide(bool isInstant) {
  if (!_isVisible) return;
  KillTweens();
  _isVisible = false;
  engine::Transform& t = transform();
  if (isInstant || !scene()) {
    t.SetLocalScale({0, 0, 0});
    return;
  }
  engine::TweenManager& tweens = scene()->tweens();
  tweens.To([&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, Vec3(0, 0, 0), _effectDuration, Life())
      .SetEase(engine::Ease::InBack)
      .SetId(TweenId());
}
