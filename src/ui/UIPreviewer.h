#pragma once
// The store's preview: two buildings and three fighters in the current looks, the
// fighters walking from the left building to the right one and back, the ground under
// each building taking the side's colour as they arrive.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TweenHandle.h"
#include "engine/UIImage.h"
#include "ui/UICountryPreviewer.h"

namespace Quarnel::SkinSystem {
class Skin;
class SkinSystem;
}
namespace engine {
class TemplateFieldReader;
}

class UIPreviewer : public engine::ComponentT<UIPreviewer> {
 public:
  static constexpr float LOOP_SECONDS = 5.6f;
  static constexpr float WALK_SECONDS = 1;
  static constexpr float NEXT_FIGHTER_DELAY = 0.3f;
  static constexpr float TURN_BACK_AT = 3;

  // Where the walk stands at `t` seconds into a loop: how far each fighter is from the
  // left building (0) to the right one (1), which way they face, and the areas' shares.
  struct Pose {
    std::array<float, 3> progress{};
    float angle = -90;
    float leftIntensity = 1;
    float rightIntensity = 0;
  };
  static Pose PoseAt(float t);

  UIPreviewer() { SetHooks(0); }
  UIPreviewer(const UIPreviewer& other);

  void Inject(engine::Container& container) override;
  void OnEnable() override;
  void OnDisable() override { _walk.Kill(); }
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void FillDefault();
  void SelectSkin(const Quarnel::SkinSystem::Skin& skin);

 private:
  void StartWalk();
  void ApplyPose(float t);
  engine::Vec2 PositionOf(const engine::Ref<engine::UIImage>& image) const;

  engine::Ref<engine::UIImage> _leftBuilding, _rightBuilding;
  std::array<engine::Ref<engine::UIImage>, 3> _fighters;  // _fighter0.._fighter2
  engine::Ref<UICountryPreviewer> _leftCountry, _rightCountry;
  engine::Ref<Quarnel::SkinSystem::SkinSystem> _skinSystem;
  engine::TweenHandle _walk;
  float _shownLeft = -1, _shownRight = -1;
};
