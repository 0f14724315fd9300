/*
 * Plays an endless loop in which three fighters walk between two buildings, and dresses the images
 * in whatever skins it is handed. OnEnable starts a repeating tween whose value is the time within
 * the loop; at each step ApplyPose asks PoseAt, which depends on the time alone, for the pose and
 * writes it to the images and areas. SelectSkin changes only sprites and colours, so looks can
 * change mid-walk without restarting it.
 */
#include "ui/UIPreviewer.h"

#include <algorithm>

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Transform.h"
#include "engine/TweenManager.h"
#include "engine/UIRectTransform.h"
#include "skins/BuildingSkin.h"
#include "skins/ColorSkin.h"
#include "skins/FighterSkin.h"
#include "skins/SkinSystem.h"

namespace {

// The last share the area reached among (time, share) steps, or `before` until the first.
template <size_t N>
float StepAt(float t, float before, const std::array<std::pair<float, float>, N>& steps) {
  // Later matches overwrite earlier ones, so the steps must be in ascending order of time.
  float share = before;
  for (const auto& step : steps)
    if (t >= step.first) share = step.second;
  return share;
}

}  // namespace

// Each fighter's place is its way out minus its way back, both clamped to 0..1 and started 0.3 s
// later per fighter. For the third at t = 1.1 the delay is 0.6, so out is 0.5, back is 0 and it
// stands halfway. It is home again at 4.6, which leaves a second's rest before the loop ends at
// 5.6.
UIPreviewer::Pose UIPreviewer::PoseAt(float t) {
  Pose pose;
  for (size_t i = 0; i < 3; ++i) {
    float delay = NEXT_FIGHTER_DELAY * static_cast<float>(i);
    float out = std::clamp((t - delay) / WALK_SECONDS, 0.f, 1.f);
    float back = std::clamp((t - TURN_BACK_AT - delay) / WALK_SECONDS, 0.f, 1.f);
    pose.progress[i] = out - back;
  }
  // All three turn at the same moment, even those whose own delay has not yet passed.
  pose.angle = t < TURN_BACK_AT ? -90.f : 90.f;
  // These times follow the walk: the left share drops as each fighter sets off (0, 0.3, 0.6) and
  // rises as each returns (4, 4.3, 4.6). Changing the walk constants means changing both tables
  // too.
  static constexpr std::array<std::pair<float, float>, 6> LEFT{
      {{0.f, 0.66f}, {0.3f, 0.33f}, {0.6f, 0.f}, {4.f, 0.33f}, {4.3f, 0.66f}, {4.6f, 1.f}}};
  static constexpr std::array<std::pair<float, float>, 6> RIGHT{
      {{1.f, 0.33f}, {1.3f, 0.66f}, {1.6f, 1.f}, {3.f, 0.66f}, {3.3f, 0.33f}, {3.6f, 0.f}}};
  pose.leftIntensity = StepAt(t, 1.f, LEFT);
  pose.rightIntensity = StepAt(t, 0.f, RIGHT);
  return pose;
}

// The tween handle and the shown shares are not copied, so a clone starts its own walk and sets
// both areas afresh.
UIPreviewer::UIPreviewer(const UIPreviewer& other)
    : ComponentT(other),
      _leftBuilding(other._leftBuilding),
      _rightBuilding(other._rightBuilding),
      _fighters(other._fighters),
      _leftCountry(other._leftCountry),
      _rightCountry(other._rightCountry) {
  SetHooks(0);
}

void UIPreviewer::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_leftBuilding);
  map.RemapInPlace(_rightBuilding);
  for (auto& fighter : _fighters) map.RemapInPlace(fighter);
  map.RemapInPlace(_leftCountry);
  map.RemapInPlace(_rightCountry);
}

void UIPreviewer::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_leftBuilding", _leftBuilding)
      .Field("_rightBuilding", _rightBuilding)
      .Field("_fighter0", _fighters[0])
      .Field("_fighter1", _fighters[1])
      .Field("_fighter2", _fighters[2])
      .Field("_leftCountry", _leftCountry)
      .Field("_rightCountry", _rightCountry);
}

void UIPreviewer::Inject(engine::Container& container) {
  _skinSystem = container.Resolve<Quarnel::SkinSystem::SkinSystem>();
}

// The walk runs while the preview is on screen.
void UIPreviewer::OnEnable() { StartWalk(); }

// The order of the current skins doesn't matter, since buildings and fighters set sprites while
// colours set tints.
void UIPreviewer::FillDefault() {
  if (!_skinSystem) return;
  for (auto* skin : _skinSystem->Current()) SelectSkin(*skin);
}

void UIPreviewer::SelectSkin(const Quarnel::SkinSystem::Skin& skin) {
  if (auto* building = dynamic_cast<const BuildingSkin*>(&skin)) {
    for (auto* image : {&_leftBuilding, &_rightBuilding})
      if (*image) (*image)->sprite = building->SpawnerLevel0Skin();
  } else if (auto* fighter = dynamic_cast<const FighterSkin*>(&skin)) {
    for (auto& image : _fighters)
      if (image) image->sprite = fighter->Skin();
  } else if (auto* color = dynamic_cast<const ColorSkin*>(&skin)) {
    const ColorPalette& palette = color->Palette();
    for (auto* image : {&_leftBuilding, &_rightBuilding})
      if (*image) (*image)->color = palette.SpawnerLevel2.Color;
    for (auto* country : {&_leftCountry, &_rightCountry})
      if (*country) (*country)->SetPalette(palette);
    for (auto& image : _fighters)
      if (image) image->color = palette.Fighter.Color;
  }
}

engine::Vec2 UIPreviewer::PositionOf(const engine::Ref<engine::UIImage>& image) const {
  auto rect = image ? image->GetComponent<engine::RectTransform>() : engine::Ref<engine::RectTransform>();
  return rect ? rect->anchoredPosition : engine::Vec2{};
}

void UIPreviewer::StartWalk() {
  if (!scene()) return;
  // Without this a second call would leave two tweens moving the same fighters.
  _walk.Kill();
  engine::Ref<UIPreviewer> self(this);
  // The value runs from 0 to LOOP_SECONDS in LOOP_SECONDS, so with linear easing it equals the
  // elapsed seconds that PoseAt expects.
  _walk = scene()->tweens()
              .To([] { return 0.f; }, [self](float t) { if (self) self->ApplyPose(t); }, LOOP_SECONDS, LOOP_SECONDS,
                  Life())
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1);
  ApplyPose(0);
}

void UIPreviewer::ApplyPose(float t) {
  Pose pose = PoseAt(t);
  // Read at every step, so the fighters follow if the layout moves a building.
  engine::Vec2 left = PositionOf(_leftBuilding), right = PositionOf(_rightBuilding);
  for (size_t i = 0; i < _fighters.size(); ++i) {
    if (!_fighters[i]) continue;
    if (auto rect = _fighters[i]->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = engine::Vec2::Lerp(left, right, pose.progress[i]);
    _fighters[i]->transform().SetLocalRotation(engine::Quat::Euler(0, 0, pose.angle));
  }
  // Only a change of share starts the area's tint.
  if (_leftCountry && pose.leftIntensity != _shownLeft) _leftCountry->SetIntensity(_shownLeft = pose.leftIntensity);
  if (_rightCountry && pose.rightIntensity != _shownRight) _rightCountry->SetIntensity(_shownRight = pose.rightIntensity);
}
