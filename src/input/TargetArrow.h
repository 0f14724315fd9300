#pragma once
// The aim arrows of the current gesture: one per selected source, aimed every frame
// at the finger (snapping) or, once a target is chosen, at that target (easing),
// faded out when the gesture ends. Lives on the InputManager's object.
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "input/ArrowInfo.h"
#include "match/StopType.h"

class Building;
class GameplayController;
namespace engine {
class TemplateFieldReader;
}

class TargetArrow : public engine::ComponentT<TargetArrow> {
 public:
  static constexpr float DESTROY_DELAY = 0.5f;
  static constexpr float SIZE = 5.12f;
  static constexpr float DEFAULT_SPEED = 15;

  TargetArrow() { SetHooks(engine::HOOK_UPDATE); }
  TargetArrow(const TargetArrow& other);

  void Inject(engine::Container& container) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void CreateArrow(Building& source);
  void HideArrow(const Building& source);
  void RemoveAim();
  // While set, the arrows aim at this object instead of the finger.
  void SetAim(engine::Ref<engine::GameObject> target) { _priorTarget = std::move(target); }
  const engine::Ref<engine::GameObject>& PriorTarget() const { return _priorTarget; }
  void OnGameStopped(StopType type);

  const std::vector<std::shared_ptr<ArrowInfo>>& Arrows() const { return _arrowInfos; }

  // Scene configuration.
  void SetArrowTemplate(engine::Ref<engine::GameObject> arrowTemplate) { _arrowTemplate = std::move(arrowTemplate); }
  void SetSpeed(float speed) { _speed = speed; }
  void SetCamera(engine::Ref<engine::Camera> camera) { _cam = std::move(camera); }

 private:
  bool FindAimPoint(engine::Vec3& aim, bool& fast) const;
  void Forget(const ArrowInfo* arrow);

  engine::Ref<engine::GameObject> _arrowTemplate;
  float _speed = DEFAULT_SPEED;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<engine::GameObject> _priorTarget;
  engine::Ref<engine::Camera> _cam;
  float _scale = 1;
  std::vector<std::shared_ptr<ArrowInfo>> _arrowInfos;
  engine::Subscription _gameStoppedSubscription;
};
