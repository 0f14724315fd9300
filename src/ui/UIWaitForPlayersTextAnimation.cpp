/*
 * Builds the caption with one white dot and steps that dot along in an endless tween, which
 * OnEnable starts once and OnDestroy kills by instance id.
 */
#include "ui/UIWaitForPlayersTextAnimation.h"

#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"

// _started is not copied, so a clone runs a loop of its own.
UIWaitForPlayersTextAnimation::UIWaitForPlayersTextAnimation(const UIWaitForPlayersTextAnimation& other)
    : ComponentT(other), _text(other._text), _delay(other._delay), TEXT(other.TEXT) {
  SetHooks(0);
}

void UIWaitForPlayersTextAnimation::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_text); }

void UIWaitForPlayersTextAnimation::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_text", _text).Field("_delay", _delay).Field("TEXT", TEXT);
}

void UIWaitForPlayersTextAnimation::Awake() {
  if (!_text) _text = GetComponent<engine::UIText>();
}

void UIWaitForPlayersTextAnimation::OnEnable() {
  if (!_started) StartLoop();
}

void UIWaitForPlayersTextAnimation::OnDestroy() {
  if (scene()) scene()->tweens().Kill(InstanceId());
}

std::string UIWaitForPlayersTextAnimation::Caption(int whiteDot) const {
  std::string caption = TEXT;
  // Caption(1) gives a plain, a white and a plain dot; an index outside 0..2 leaves all three
  // plain.
  for (int dot = 0; dot < DOTS; ++dot) caption += dot == whiteDot ? "<color=white>.</color>" : ".";
  return caption;
}

void UIWaitForPlayersTextAnimation::Show(int whiteDot) {
  if (_text) _text->SetText(Caption(whiteDot));
}

// A looping tween sequence, not a routine: it keeps going while the object sleeps.
void UIWaitForPlayersTextAnimation::StartLoop() {
  _started = true;
  auto sequence = scene()->tweens().Sequence(Life());
  // Each step shows its dot, then waits: at 0.1 s a full round takes 0.3 s.
  for (int dot = 0; dot < DOTS; ++dot) sequence.AppendCallback([this, dot] { Show(dot); }).AppendInterval(_delay);
  sequence.SetLoops(-1).SetId(InstanceId());
}
