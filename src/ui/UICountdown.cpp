/*
 * Runs a timed sequence on the scene's tween manager that ends by hiding the parent view and
 * raising the start event. StartCountdown builds the whole sequence up front: ScaleTimer supplies
 * the two pulse steps, and callbacks set the caption and call Finish. It needs a scene, and Inject
 * and Awake must have run for Finish to have its dispatcher and view.
 */
#include "ui/UICountdown.h"

#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"

void UICountdown::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_timerView);
  map.RemapInPlace(_text);
}

void UICountdown::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_timerView", _timerView).Field("_text", _text).Field("_countdown", _countdown);
}

void UICountdown::Inject(engine::Container& container) { _dispatcher = container.Resolve<EventUIDispatcher>(); }

void UICountdown::Awake() { _view = gameObject().GetComponentInParent<engine::UIView>(); }

void UICountdown::OnEnable() { SetCaption(""); }

void UICountdown::OnDestroy() {
  // The countdown sequence carries this id, so destroying the component cancels one still running.
  if (scene()) scene()->tweens().Kill(InstanceId());
}

void UICountdown::SetCaption(const std::string& caption) {
  if (_text) _text->SetText(caption);
}

void UICountdown::StartCountdown() {
  SetCaption("");
  float half = _countdown * 0.5f;
  engine::Ref<UICountdown> self(this);
  auto sequence = scene()->tweens().Sequence(Life());
  // With the default 3 seconds: 1.5 of waiting, 0.1 growing, the caption at 1.6, 0.1 shrinking,
  // 1.5 more, then Finish at 3.2, as the pulses add to the set time.
  sequence.AppendInterval(half)
      .Append(ScaleTimer(PULSE_SCALE))
      .AppendCallback([self] {
        if (self) self->SetCaption(GO_TEXT);
      })
      .Append(ScaleTimer(1))
      .AppendInterval(half)
      .AppendCallback([self] {
        if (self) self->Finish();
      })
      .SetId(InstanceId());
}

// Without a timer visual the pulse still takes its time, so the match starts on cue.
engine::TweenHandle UICountdown::ScaleTimer(float scale) {
  engine::TweenManager& tweens = scene()->tweens();
  if (!_timerView) return tweens.Sequence(Life()).AppendInterval(PULSE_SECONDS);
  engine::Transform& t = _timerView->transform();
  return tweens.To([&t] { return t.localScale(); }, [&t](engine::Vec3 s) { t.SetLocalScale(s); },
                   engine::Vec3::One() * scale, PULSE_SECONDS, _timerView->Life());
}

void UICountdown::Finish() {
  if (_view) _view->Hide();
  if (_dispatcher) _dispatcher->Raise(STARTED_EVENT);
  else engine::Log::Warning("UICountdown", "no EventUIDispatcher: the match is not started");
}
