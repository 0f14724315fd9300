#pragma once
// A screen or panel that is shown and hidden with an animation: a fade of the
// CanvasGroup on its object and/or a scale from hiddenScale. A hidden view's object
// is inactive, so the screen's own components sleep while it is away. The
// animations run on the scene's tweens in real time (they play while the game is
// paused). Without a scene, or with zero durations, the change is instant.
//
// Events: ShowStarted when Show begins (bind "when the screen is shown" here),
// Shown when fully shown, HideStarted, Hidden when gone.
#include <functional>

#include "engine/Component.h"
#include "engine/TweenEase.h"
#include "engine/UIFreshEvent.h"

namespace engine {

class CanvasGroup;
class TemplateFieldReader;

enum class UIViewState { Hidden, Showing, Shown, Hiding };

class UIView : public ComponentT<UIView> {
 public:
  UIView() { SetHooks(0); }

  bool fade = true;
  // Off: a hidden view stays active (invisible, not hit), so the components under
  // it keep listening to the game, as a HUD that counts sides from the first frame must.
  bool deactivateWhenHidden = true;
  bool scale = false;
  float hiddenScale = 0.85f;
  float showDuration = 0.25f;
  float hideDuration = 0.2f;

  UIFreshEvent<> ShowStarted;
  UIFreshEvent<> Shown;
  UIFreshEvent<> HideStarted;
  UIFreshEvent<> Hidden;

  // Showing an already shown (or showing) view does nothing; a view in the middle
  // of hiding turns back from where it is. Hide mirrors it.
  void Show(bool instant = false);
  void Hide(bool instant = false);
  bool IsShown() const { return State() == UIViewState::Shown || State() == UIViewState::Showing; }
  bool IsVisible() const { return State() != UIViewState::Hidden; }
  // Until the view is first used its object's active flag says whether it is shown.
  UIViewState State() const;

  void Awake() override;
  void OnDestroy() override;

  void ReadFields(TemplateFieldReader& reader);

 private:
  CanvasGroup& Group();
  void KillTweens();
  void EnsureState();
  void Animate(float alphaTo, float scaleTo, float duration, Ease ease, std::function<void()> done);
  void FinishShow();
  void FinishHide();

  UIViewState _state = UIViewState::Shown;
  bool _stateKnown = false;
};

}  // namespace engine
