#pragma once
// Showing ("start": with its authored animation, if any) and shrinking away a result screen's button: a shrunk button is
// out of the way of taps as well as of sight.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIButton.h"
#include "ui/TweenUIElementAnimation.h"

class UIScreenButton {
 public:
  static void Start(const engine::Ref<engine::UIButton>& button) {
    if (!button) return;
    button->gameObject().SetActive(true);
    button->transform().SetLocalScale(engine::Vec3::One());
    button->interactable = true;
    if (auto animation = button->gameObject().GetComponent<TweenUIElementAnimation>()) animation->Run();
  }
  // The button stays as it is, only its authored animation holds.
  static void Stop(const engine::Ref<engine::UIButton>& button) {
    if (!button) return;
    if (auto animation = button->gameObject().GetComponent<TweenUIElementAnimation>()) animation->Stop();
  }
  static void Shrink(const engine::Ref<engine::UIButton>& button) {
    if (!button) return;
    Stop(button);
    button->transform().SetLocalScale(engine::Vec3{0, 0, 0});
    button->gameObject().SetActive(false);
  }
  template <typename Owner, typename Handler>
  static engine::Subscription OnClick(const engine::Ref<engine::UIButton>& button, Owner* owner, Handler handler) {
    if (!button) return {};
    engine::Ref<Owner> self(owner);
    return button->OnClick.Subscribe([self, handler] {
      if (self) (self.Get()->*handler)();
    });
  }
};
