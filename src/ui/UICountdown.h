#pragma once
// The pre-match countdown: half the time in silence, a pulse of the timer with "GO!",
// the other half, then the countdown screen hides and "Started" goes out, which
// starts the match. It does not guard against being started twice.
#include "engine/Component.h"
#include "engine/TweenHandle.h"
#include "engine/UIText.h"
#include "engine/UIView.h"

class EventUIDispatcher;
namespace engine {
class TemplateFieldReader;
}

class UICountdown : public engine::ComponentT<UICountdown> {
 public:
  static constexpr const char* STARTED_EVENT = "Started";
  static constexpr const char* GO_TEXT = "GO!";
  static constexpr float DEFAULT_COUNTDOWN = 3;
  static constexpr float PULSE_SCALE = 1.1f;
  static constexpr float PULSE_SECONDS = 0.1f;

  UICountdown() { SetHooks(0); }

  void Inject(engine::Container& container) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void StartCountdown();

  void SetTimerView(engine::Ref<engine::GameObject> view) { _timerView = std::move(view); }
  void SetText(engine::Ref<engine::UIText> text) { _text = std::move(text); }
  void SetCountdown(float seconds) { _countdown = seconds; }

 private:
  engine::TweenHandle ScaleTimer(float scale);
  void SetCaption(const std::string& caption);
  void Finish();

  engine::Ref<engine::GameObject> _timerView;
  engine::Ref<engine::UIText> _text;
  float _countdown = DEFAULT_COUNTDOWN;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Ref<engine::UIView> _view;
};
