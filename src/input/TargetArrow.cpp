/*
 * Keeps a list of arrows and gives them one shared aim point per frame. CreateArrow adds an arrow
 * for a source, Update gets the point from FindAimPoint, and HideArrow or RemoveAim begin the
 * removal. The two differ: HideArrow takes its arrow off the list at once, while RemoveAim leaves
 * the arrows listed, and still aimed, until their completion callback reaches Forget.
 */
#include "input/TargetArrow.h"

#include <algorithm>

#include "battle/Building.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"
#include "input/TouchProjection.h"
#include "match/GameplayController.h"

// Copies the configuration only; the clone starts with no arrows, no chosen target and no
// subscription.
TargetArrow::TargetArrow(const TargetArrow& other)
    : ComponentT(other), _arrowTemplate(other._arrowTemplate), _speed(other._speed), _cam(other._cam) {
  SetHooks(engine::HOOK_UPDATE);
}

void TargetArrow::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_arrowTemplate);
  map.RemapInPlace(_cam);
}

void TargetArrow::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_arrowTemplate", _arrowTemplate).Field("_speed", _speed);
}

void TargetArrow::Inject(engine::Container& container) {
  _gameplayController = container.Resolve<GameplayController>();
  // A camera set beforehand or carried over by cloning wins over the container's; Start searches
  // the scene only if both are absent.
  if (!_cam) _cam = container.Resolve<engine::Camera>();
}

void TargetArrow::Start() {
  if (_gameplayController)
    _gameStoppedSubscription = _gameplayController->GameStopped.Subscribe([this](StopType t) { OnGameStopped(t); });
  if (!_cam) _cam = scene()->FindObjectOfType<engine::Camera>();
  RemoveAim();
}

void TargetArrow::OnDestroy() {
  _gameStoppedSubscription.Reset();
  if (scene()) scene()->tweens().Kill(gameObject().InstanceId());
}

void TargetArrow::OnGameStopped(StopType) { RemoveAim(); }

void TargetArrow::CreateArrow(Building& source) {
  if (!_arrowTemplate) engine::Log::Warning("TargetArrow", "no arrow template: the arrow stays invisible");
  _scale = source.transform().localScale().x;
  auto arrow = std::make_shared<ArrowInfo>();
  engine::Vec3 position = source.transform().position();
  // The arrow gets the game object's InstanceId, the same id under which OnDestroy kills tweens.
  arrow->Create(gameObject(), source, _arrowTemplate, position, _scale, _speed, gameObject().InstanceId());
  // The first aim is the source's own position, used until Update finds a real aim point.
  arrow->SetupDirection(position, true);
  _arrowInfos.push_back(std::move(arrow));
}

void TargetArrow::HideArrow(const Building& source) {
  auto it = std::find_if(_arrowInfos.begin(), _arrowInfos.end(),
                         [&source](const auto& arrow) { return arrow->Source() == &source; });
  if (it == _arrowInfos.end()) return;
  // Holds the arrow through the erase, which drops the list's pointer before RemoveAim is called
  // on it.
  std::shared_ptr<ArrowInfo> arrow = *it;
  _arrowInfos.erase(it);
  arrow->RemoveAim(DESTROY_DELAY, nullptr);
}

void TargetArrow::RemoveAim() {
  // A copy: an arrow without a sprite completes, and leaves the list, at once.
  auto arrows = _arrowInfos;
  // The callback can run after this component is gone, so it tests a Ref instead of using this,
  // and its weak pointer does not keep the arrow alive.
  engine::Ref<TargetArrow> self(this);
  for (auto& arrow : arrows) {
    std::weak_ptr<ArrowInfo> faded = arrow;
    arrow->RemoveAim(DESTROY_DELAY, [self, faded] {
      if (!self) return;
      self->Forget(faded.lock().get());
      // The target stays set until a removal completes, so fading arrows keep pointing at it
      // rather than jumping to the finger.
      self->_priorTarget.Reset();
    });
  }
}

void TargetArrow::Forget(const ArrowInfo* arrow) {
  if (!arrow) return;
  auto it = std::find_if(_arrowInfos.begin(), _arrowInfos.end(), [arrow](const auto& a) { return a.get() == arrow; });
  if (it != _arrowInfos.end()) _arrowInfos.erase(it);
}

void TargetArrow::Update() {
  if (_arrowInfos.empty()) return;
  engine::Vec3 aim;
  bool fast = false;
  if (!FindAimPoint(aim, fast)) return;
  auto arrows = _arrowInfos;
  for (auto& arrow : arrows) arrow->SetupDirection(aim, fast);
}

// A chosen target takes precedence over the finger, and only the first finger counts. With
// neither, or with no camera for the finger, it returns false and the arrows keep their last
// direction.
bool TargetArrow::FindAimPoint(engine::Vec3& aim, bool& fast) const {
  if (_priorTarget) {
    aim = _priorTarget->transform().position();
    fast = false;
    return true;
  }
  const auto& fingers = scene()->input().Fingers();
  if (fingers.empty() || !_cam) return false;
  aim = TouchProjection::ToMapPlane(*_cam, fingers.front().screenPosition);
  fast = true;
  return true;
}
