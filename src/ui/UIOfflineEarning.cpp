/*
 * Offers the offline reward, plain or multiplied, and pays it into the soft currency once per
 * show. Start waits for the earning's Rewarded event; ShowReward then resets the state, collects
 * the sections and sets the needle going, which Update sweeps. Tapping the multiplier button
 * freezes the needle, picks the section under it and plays an ad; only its success brings up the
 * continue button. Continue and no thanks both end in Pay, which guards against a second payment
 * and hides the view.
 */
#include "ui/UIOfflineEarning.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "economy/CurrencyManager.h"
#include "economy/OfflineEarning.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIView.h"
#include "match/AdPlacements.h"
#include "match/IAdvertisement.h"
#include "ui/UIScreenButton.h"

// A copy takes the template's references and sweep time; the pay state, services and subscriptions
// start fresh.
UIOfflineEarning::UIOfflineEarning(const UIOfflineEarning& other)
    : ComponentT(other),
      _game(other._game),
      _needle(other._needle),
      _timeText(other._timeText),
      _rewardText(other._rewardText),
      _multButton(other._multButton),
      _continueButton(other._continueButton),
      _noThanksButton(other._noThanksButton),
      _sweepSeconds(other._sweepSeconds) {
  SetHooks(engine::HOOK_UPDATE);
}

void UIOfflineEarning::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_game);
  map.RemapInPlace(_needle);
  map.RemapInPlace(_timeText);
  map.RemapInPlace(_rewardText);
  map.RemapInPlace(_multButton);
  map.RemapInPlace(_continueButton);
  map.RemapInPlace(_noThanksButton);
}

// Update divides by the sweep time, hence the check that it is above 0.
void UIOfflineEarning::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_game", _game)
      .Field("_needle", _needle)
      .Field("_timeText", _timeText)
      .Field("_rewardText", _rewardText)
      .Field("_multButton", _multButton)
      .Field("_continueButton", _continueButton)
      .Field("_noThanksButton", _noThanksButton)
      .Field("_sweepSeconds", _sweepSeconds)
      .Check("_sweepSeconds", _sweepSeconds > 0, "must be above 0");
}

void UIOfflineEarning::Inject(engine::Container& container) {
  _earning = container.Resolve<OfflineEarning>();
  _currencies = container.Resolve<Quarnel::Currency::CurrencyManager>();
  _advertisement = container.Resolve<IAdvertisement>();
}

void UIOfflineEarning::Awake() {
  _view = GetComponent<engine::UIView>();
  if (_view) _view->Hide(true);  // hidden until there is something to pay; it keeps listening
  engine::Ref<UIOfflineEarning> self(this);
  if (_view)
    _subscriptions.push_back(_view->Shown.Subscribe([self] {
      if (self) self->OnShowed();
    }));
  _subscriptions.push_back(UIScreenButton::OnClick(_multButton, this, &UIOfflineEarning::OnMultClick));
  _subscriptions.push_back(UIScreenButton::OnClick(_continueButton, this, &UIOfflineEarning::OnContinueClick));
  _subscriptions.push_back(UIScreenButton::OnClick(_noThanksButton, this, &UIOfflineEarning::OnNoThanksClick));
}

void UIOfflineEarning::Start() {
  if (!_earning) return;
  engine::Ref<UIOfflineEarning> self(this);
  _subscriptions.push_back(_earning->Rewarded.Subscribe([self] {
    if (self) self->ShowReward();
  }));
  // A reward granted before the subscription would go unnoticed, so the state is checked as well.
  if (_earning->IsRewarded()) ShowReward();
}

// Stops the sweep only; the next ShowReward, or a failed ad while still unpaid, sets it going
// again.
void UIOfflineEarning::OnDisable() { _needleRunning = false; }
void UIOfflineEarning::OnDestroy() { _subscriptions.clear(); }

// Hours are not wrapped into days: 19812 seconds give 05H:30M:12S and 90000 give 25H:00M:00S.
std::string UIOfflineEarning::TimeCaption(engine::TimeSpan span) {
  auto total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  return fmt::format("<sprite=0>{:02}H:{:02}M:{:02}S", total / 3600, total / 60 % 60, total % 60);
}

// Order matters where sections overlap, as the first match wins. A position in a gap takes the
// last section's multiplier, and an empty list or a null last entry gives 1.
float UIOfflineEarning::MultAt(const std::vector<engine::Ref<Section>>& sections, float p) {
  for (const auto& section : sections)
    if (section && section->Holds(p)) return section->Mult();
  return sections.empty() || !sections.back() ? 1.f : sections.back()->Mult();
}

void UIOfflineEarning::ShowReward() {
  // Opens the way for one payment in this new show.
  _paid = false;
  _mult = 0;
  if (_timeText) _timeText->SetText(TimeCaption(_earning->TimeDiff()));
  if (_rewardText) {
    // The range is only set here; the text runs through it in OnShowed, on the view's Shown event.
    _rewardText->SetFrom(0);
    _rewardText->SetTo(_earning->Reward());
  }
  // Continue pays the multiplied amount, so it stays shrunk until OnMultiplied starts it.
  UIScreenButton::Shrink(_continueButton);
  UIScreenButton::Start(_multButton);
  UIScreenButton::Start(_noThanksButton);
  // Emptied first, or repeated shows would collect the same sections again.
  _sections.clear();
  if (_game)
    for (auto& section : _game->GetComponentsInChildren<Section>(true)) _sections.push_back(section);
  _needleRunning = true;
  if (_view) _view->Show();
}

void UIOfflineEarning::OnShowed() {
  if (_rewardText) _rewardText->Run();
}

// A back-and-forth sweep over 0..1 in scene time, so a run repeats.
void UIOfflineEarning::Update() {
  if (!_needleRunning) return;
  // One pass takes _sweepSeconds: with 1.2 and a frame of 0.06 s the step is 0.05. From 0.98 that
  // gives 1.03, held at 1, and the next such frame moves back to 0.95.
  float p = _needlePosition + _needleDirection * time().deltaTime / _sweepSeconds;
  if (p >= 1) {
    p = 1;
    _needleDirection = -1;
  } else if (p <= 0) {
    p = 0;
    _needleDirection = 1;
  }
  MoveNeedle(p);
}

void UIOfflineEarning::MoveNeedle(float p) {
  // Stored before the null check, because OnMultClick reads it even when there is no needle to
  // draw.
  _needlePosition = p;
  if (!_needle || !_game) return;
  auto track = _game->GetComponent<engine::RectTransform>();
  float width = track ? track->sizeDelta.x : 0.f;
  // The middle of the sweep is x 0: on a track 400 wide, p 0.25 gives -100 and p 1 gives 200.
  _needle->anchoredPosition.x = (p - 0.5f) * width;
}

void UIOfflineEarning::OnMultClick() {
  if (!_earning || _paid) return;
  // The needle stops before the ad starts, so it stays at the place that chose the multiplier.
  _needleRunning = false;
  _mult = MultAt(_sections, _needlePosition);
  engine::Ref<UIOfflineEarning> self(this);
  auto fail = [self] {
    if (self && !self->_paid) self->_needleRunning = true;  // try again or decline
  };
  if (_advertisement)
    _advertisement->ShowRewardedVideo([self] { if (self) self->OnMultiplied(); }, fail, nullptr,
                                      AdPlacements::OFFLINE_EARNING_MULTIPLY);
  else fail();
}

void UIOfflineEarning::OnMultiplied() {
  if (_rewardText) {
    _rewardText->SetFrom(_earning->Reward());
    // Rounds to the nearest whole, in the default mode with ties to even: 2.5 times 5 is 12.5 and
    // shows as 12.
    _rewardText->SetTo(static_cast<int>(std::nearbyint(_mult * static_cast<float>(_earning->Reward()))));
    _rewardText->Run();
  }
  UIScreenButton::Shrink(_noThanksButton);
  UIScreenButton::Shrink(_multButton);
  UIScreenButton::Start(_continueButton);
}

void UIOfflineEarning::OnContinueClick() { Pay(_mult * static_cast<float>(_earning ? _earning->Reward() : 0)); }
void UIOfflineEarning::OnNoThanksClick() { Pay(static_cast<float>(_earning ? _earning->Reward() : 0)); }

// Once per show, however often the buttons are tapped.
void UIOfflineEarning::Pay(float amount) {
  if (_paid) return;
  // Set before earning and hiding, so a further tap while the view closes returns above.
  _paid = true;
  _needleRunning = false;
  if (auto* soft = _currencies ? _currencies->GetCurrency(SOFT_ID) : nullptr) soft->Earn(amount);
  if (_view) _view->Hide();
}
