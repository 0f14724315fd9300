/*
 * Each frame Update compares the building's owner and population with the sign's state, then shows
 * or hides the holder and switches between the floating plus and the pause object. Awake records
 * the plus's authored place and colour, which StopEffect puts back, so it has to run before
 * StartEffect animates them. The float sequence and the level moves share one tween id, which lets
 * OnDestroy end them together.
 */
#include "battle/GrowthInformer.h"

#include <algorithm>

#include "battle/Building.h"
#include "battle/Population.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"

using engine::Color;
using engine::Vec3;

// Copies only the authored references and positions; the tween handle, flags and cached components
// start at their defaults, and the clone's own Awake looks its components up again.
GrowthInformer::GrowthInformer(const GrowthInformer& other)
    : ComponentT(other),
      _holder(other._holder),
      _plusObject(other._plusObject),
      _pauseObject(other._pauseObject),
      _levelPositions(other._levelPositions) {}

void GrowthInformer::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_holder);
  map.RemapInPlace(_plusObject);
  map.RemapInPlace(_pauseObject);
}

void GrowthInformer::Awake() {
  if (_plusObject) {
    _plusRenderer = _plusObject->GetComponentInChildren<engine::SpriteRenderer>(true);
    _plusStartPos = _plusObject->transform().localPosition();
  }
  if (_plusRenderer) _plusStartColor = _plusRenderer->color;
  _population = gameObject().GetComponentInParent<Population>();
  _building = gameObject().GetComponentInParent<Building>();
}

void GrowthInformer::Start() { StartEffect(); }

void GrowthInformer::OnDestroy() {
  if (scene()) scene()->tweens().Kill(TweenId());
}

bool GrowthInformer::PopulationSwitchedOn() const {
  // Retired (inactive) populations still count: only a missing or disabled one is off.
  return _population && _population->enabled();
}

void GrowthInformer::Update() {
  if (!_building || !_building->IsFirstPlayer()) {
    SetHolderShown(false);
    return;
  }
  SetHolderShown(true);
  bool full = _population && _population->IsFull();
  bool on = PopulationSwitchedOn();
  if ((full && _isGrowingEffectOn) || !on)
    StopEffect();
  else if (!full && !_isGrowingEffectOn && on)
    StartEffect();
}

void GrowthInformer::SetHolderShown(bool shown) {
  if (!_holder || _holder->activeSelf() == shown) return;
  _holder->SetActive(shown);
  // The plus floats under the holder: while it is hidden the float only keeps time.
  _growthSequence.SetUnseen(!shown);
}

void GrowthInformer::StartEffect() {
  _isGrowingEffectOn = true;
  if (_plusObject) _plusObject->SetActive(true);
  if (_pauseObject) _pauseObject->SetActive(false);
  // The flag is already set here, so without a scene or plus Update does not retry every frame.
  if (!scene() || !_plusObject) return;
  engine::TweenManager& tweens = scene()->tweens();
  // Ends the earlier loop first, or two sequences would drive the same plus.
  _growthSequence.Kill();
  engine::Transform& plus = _plusObject->transform();
  auto sequence = tweens.Sequence(Life());
  sequence.Append(tweens.To([&plus] { return plus.localPosition().y; },
                            [&plus](float y) {
                              Vec3 p = plus.localPosition();
                              plus.SetLocalPosition({p.x, y, p.z});
                            },
                            FLOAT_TO_Y, FLOAT_SECONDS, _plusObject->Life()));
  // Joined, so it runs alongside the float. With the cubic ease, one second into the two only
  // 0.5^3 = 0.125 of the fade is done.
  if (engine::SpriteRenderer* sprite = _plusRenderer.Get())
    // Fading late keeps the plus readable for most of its way up.
    sequence.Join(tweens.Fade([sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, 0,
                              FLOAT_SECONDS, sprite->Life())
                      .SetEase(engine::Ease::InCubic));
  // SetHolderShown reports only changes, so a sequence built while the holder is hidden must be
  // told here.
  sequence.SetLoops(-1, engine::LoopType::Restart).SetId(TweenId()).SetUnseen(_holder && !_holder->activeSelf());
  _growthSequence = sequence;
}

void GrowthInformer::StopEffect() {
  _isGrowingEffectOn = false;
  // Killed before the reset below, so the tween cannot overwrite the restored place and colour.
  _growthSequence.Kill();
  if (_plusObject) {
    _plusObject->transform().SetLocalPosition(_plusStartPos);
    _plusObject->SetActive(false);
  }
  if (_plusRenderer) _plusRenderer->color = _plusStartColor;
  if (_pauseObject) _pauseObject->SetActive(true);
}

void GrowthInformer::MoveToLevel(int level) {
  _currentLevel = level;
  if (!_holder || _levelPositions.empty() || !scene()) return;
  // With three positions, level 5 gives index 2 and level -1 gives 0; _currentLevel keeps the
  // unclamped value. The clamp needs the non-empty list checked above.
  size_t index = static_cast<size_t>(std::clamp(level, 0, static_cast<int>(_levelPositions.size()) - 1));
  engine::Transform& holder = _holder->transform();
  auto move = scene()->tweens().To([&holder] { return holder.localPosition(); },
                                   [&holder](Vec3 p) { holder.SetLocalPosition(p); }, _levelPositions[index],
                                   MOVE_SECONDS, _holder->Life());
  move.SetId(TweenId());
}
