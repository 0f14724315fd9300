/*
 * Takes a view through its hidden, showing, shown and hiding states. Show and Hide set the new
 * state, raise their started event, and then either finish at once or start a tween whose
 * completion finishes the change. Each kills the view's running tween first, so that two never
 * drive the alpha and scale against each other.
 */
#include "engine/UIView.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"
#include "engine/UICanvasGroup.h"

namespace engine {

void UIView::Awake() { EnsureState(); }

UIViewState UIView::State() const {
  if (_stateKnown) return _state;
  return gameObject().activeSelf() ? UIViewState::Shown : UIViewState::Hidden;
}

// Reads the active flag just once. Afterwards it would mislead: a view that is hiding is still
// active, and so is a hidden one with deactivateWhenHidden off.
void UIView::EnsureState() {
  if (_stateKnown) return;
  _stateKnown = true;
  _state = gameObject().activeSelf() ? UIViewState::Shown : UIViewState::Hidden;
}

void UIView::Show(bool instant) {
  EnsureState();
  if (IsShown()) return;
  // Must be read before _state changes. Only a fully hidden view gets starting values; one caught
  // while hiding continues from its current alpha and scale.
  bool fromHidden = _state == UIViewState::Hidden;
  KillTweens();
  _state = UIViewState::Showing;
  CanvasGroup& group = Group();
  if (fromHidden) {
    group.alpha = fade ? 0.f : 1.f;
    if (scale) transform().SetLocalScale(Vec3::One() * hiddenScale);
  }
  group.blocksRaycasts = true;
  // EnsureState has already run, so an Awake triggered by this activation cannot overwrite the
  // Showing state.
  gameObject().SetActive(true);
  ShowStarted.Invoke();
  if (_state != UIViewState::Showing) return;  // a listener changed its mind
  if (instant || showDuration <= 0 || !scene()) FinishShow();
  else Animate(1, 1, showDuration, Ease::OutQuad, [this] { FinishShow(); });
}

void UIView::Hide(bool instant) {
  EnsureState();
  if (!IsShown()) return;
  KillTweens();
  _state = UIViewState::Hiding;
  Group().blocksRaycasts = false;
  HideStarted.Invoke();
  // A HideStarted listener may have called Show, which then owns the state and the tween.
  if (_state != UIViewState::Hiding) return;
  bool animate = !instant && hideDuration > 0 && scene() && gameObject().activeInHierarchy();
  // Without fade the target is the present alpha, so the alpha holds still while the tween runs.
  if (!animate) FinishHide();
  else Animate(fade ? 0.f : Group().alpha, scale ? hiddenScale : 1.f, hideDuration, Ease::InQuad, [this] { FinishHide(); });
}

void UIView::FinishShow() {
  Group().alpha = 1;
  if (scale) transform().SetLocalScale(Vec3::One());
  _state = UIViewState::Shown;
  Shown.Invoke();
}

void UIView::FinishHide() {
  // Set before deactivation and the event, so code run by either sees the view as hidden.
  _state = UIViewState::Hidden;
  // A view that stays active is made invisible by alpha 0 instead; Hide has already stopped it
  // blocking raycasts.
  if (deactivateWhenHidden) gameObject().SetActive(false);
  else Group().alpha = 0;
  Hidden.Invoke();
}

// One tween of a 0..1 progress drives the alpha and the scale together, so the two
// always end at once and one completion finishes the change.
void UIView::Animate(float alphaTo, float scaleTo, float duration, Ease ease, std::function<void()> done) {
  CanvasGroup* group = &Group();
  Ref<CanvasGroup> groupRef(group);
  float alphaFrom = group->alpha;
  // One axis is enough, as this class sets only uniform scales.
  float scaleFrom = transform().localScale().x;
  // The tween's getter and setter share this value, which must outlive this call.
  auto progress = std::make_shared<float>(0.f);
  bool scales = scale;
  scene()->tweens()
      .To([progress] { return *progress; },
          [this, progress, groupRef, alphaFrom, alphaTo, scaleFrom, scaleTo, scales](float t) {
            *progress = t;
            if (groupRef) groupRef->alpha = mathf::Lerp(alphaFrom, alphaTo, t);
            if (scales) transform().SetLocalScale(Vec3::One() * mathf::Lerp(scaleFrom, scaleTo, t));
          },
          1.f, duration, Life())
      .SetEase(ease)
      .SetUpdate(true)
      .SetId(InstanceId())
      .OnComplete(std::move(done));
}

void UIView::KillTweens() {
  // Animate tags its tween with the same id.
  if (scene()) scene()->tweens().Kill(InstanceId());
}

// The tween's callbacks hold a raw this pointer, so they must not outlast the view.
void UIView::OnDestroy() { KillTweens(); }

// Adds the group on first need, so callers get a reference and no null case.
CanvasGroup& UIView::Group() {
  if (auto group = GetComponent<CanvasGroup>()) return *group;
  return gameObject().AddComponent<CanvasGroup>();
}

void UIView::ReadFields(TemplateFieldReader& reader) {
  reader.Field("fade", fade)
      .Field("scale", scale)
      .Field("hiddenScale", hiddenScale)
      .FieldInRange("showDuration", showDuration, 0.f, 60.f)
      .FieldInRange("hideDuration", hideDuration, 0.f, 60.f)
      .Field("deactivateWhenHidden", deactivateWhenHidden);
}

}  // namespace engine
