/*
 * Moves up to two bars and a percentage text to the progress of the injected Fillbox. Start
 * subscribes to it and shows the current value without animation; later updates go through
 * UpdateProgress, which tweens _progress and redraws with Show at each step. _progress is what is
 * displayed, not what the box holds, and SetRawProgress can set it beforehand to choose where the
 * next tween begins.
 */
#include "ui/UIFillbox.h"

#include <cmath>

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"
#include "skins/Fillbox.h"
#include "ui/UIScreenButton.h"

UIFillbox::UIFillbox(const UIFillbox& other)
    : ComponentT(other),
      _bar(other._bar),
      _slidingBar(other._slidingBar),
      _text(other._text),
      _fillTime(other._fillTime),
      _openRewardButton(other._openRewardButton),
      _noThanksButton(other._noThanksButton),
      _divider3(other._divider3),
      _divider4(other._divider4),
      _updateManually(other._updateManually) {
  SetHooks(0);
}

void UIFillbox::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_bar);
  map.RemapInPlace(_slidingBar);
  map.RemapInPlace(_text);
  map.RemapInPlace(_openRewardButton);
  map.RemapInPlace(_noThanksButton);
  map.RemapInPlace(_divider3);
  map.RemapInPlace(_divider4);
}

void UIFillbox::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_bar", _bar)
      .Field("_slidingBar", _slidingBar)
      .Field("_text", _text)
      .Field("_fillTime", _fillTime)
      .Field("_openRewardButton", _openRewardButton)
      .Field("_noThanksButton", _noThanksButton)
      .Field("_divider3", _divider3)
      .Field("_divider4", _divider4)
      .Field("_updateManually", _updateManually);
}

void UIFillbox::Inject(engine::Container& container) { _fillbox = container.Resolve<Fillbox>(); }

void UIFillbox::Start() {
  if (!_fillbox) return;
  engine::Ref<UIFillbox> self(this);
  // In manual mode progress events are not followed and the owner calls UpdateProgress itself; a
  // changed target still refreshes the dividers.
  if (!_updateManually)
    _subscriptions.push_back(_fillbox->ProgressUpdated.Subscribe([self] {
      if (self) self->UpdateProgress();
    }));
  _subscriptions.push_back(_fillbox->TargetProgressChanged.Subscribe([self] {
    if (self) self->SetUp();
  }));
  SetUp();
  _progress = _fillbox->Progress();
  Show(_progress);
}

void UIFillbox::OnDestroy() {
  _subscriptions.clear();
  if (scene()) scene()->tweens().Kill(InstanceId());
}

std::string UIFillbox::Percent(float progress) {
  // For example, 0.667 becomes 66.7 and shows as 67%.
  return std::to_string(engine::mathf::RoundToInt(progress * 100.f)) + "%";
}

void UIFillbox::SetUp() {
  if (!_fillbox) return;
  // Only a count of three shows _divider3; any other count falls to _divider4.
  bool three = _fillbox->FillTimesToComplete() == 3;
  if (_divider3) _divider3->SetActive(three);
  if (_divider4) _divider4->SetActive(!three);
  if (_openRewardButton) _openRewardButton->SetActive(_fillbox->IsFull());
}

void UIFillbox::Show(float progress) {
  if (_bar) _bar->OnValueChanged(progress);
  if (_slidingBar) _slidingBar->OnValueChanged(progress);
  if (_text) _text->SetText(Percent(progress));
}

void UIFillbox::SetRawProgress(float progress) {
  _progress = progress;
  // Unlike Show, this leaves the text as it is until the next tween step writes it.
  if (_bar) _bar->OnValueChanged(progress);
  if (_slidingBar) _slidingBar->OnValueChanged(progress);
}

void UIFillbox::UpdateProgress() {
  SetUp();
  if (!_fillbox || !scene()) return;
  scene()->tweens().Kill(InstanceId());
  engine::Ref<UIFillbox> self(this);
  scene()->tweens()
      .To([self] { return self ? self->_progress : 0.f; },
          [self](float v) {
            if (!self) return;
            self->_progress = v;
            self->Show(v);
          },
          _fillbox->Progress(), _fillTime, Life())
      .SetId(InstanceId())
      .OnComplete([self] {
        // Fullness is asked for when the tween ends, not when it starts, since the box may change
        // while the bar moves.
        if (self && self->_fillbox && self->_fillbox->IsFull() && self->_openRewardButton)
          UIScreenButton::Start(self->_noThanksButton);
      });
}

void UIFillbox::OnUseClick() {
  if (!_fillbox) return;
  _fillbox->ReceiveReward();
  if (_openRewardButton) _openRewardButton->SetActive(false);
  // The reward is taken first, while the box still has the state it was filled to.
  _fillbox->Reset();
}
