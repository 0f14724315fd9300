/*
 * Runs one show of the screen from reward display to payout. ShowStarted leads to OnStartShow,
 * which resets the flags and fixes the level number that later reward lookups use. The rewarded
 * video's callback only sets _isIncreased, swaps the buttons and runs the counter up; the money is
 * paid in OnClaimClick, reached from both the no-thanks and the continue button. Analytics go out
 * before the event that leaves the screen on either path.
 */
#include "ui/UIWin.h"

#include <cmath>

#include <fmt/format.h>

#include "economy/CurrencyManager.h"
#include "economy/MetaController.h"
#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/TemplateFieldReader.h"
#include "engine/GameObject.h"
#include "engine/UIView.h"
#include "match/AdPlacements.h"
#include "match/GameplayController.h"
#include "match/IAdvertisement.h"
#include "skins/Fillbox.h"
#include "ui/UIScreenButton.h"

// Only template data is copied: flags and services start at their defaults, so a clone gets its
// own services and subscriptions in Inject and Awake.
UIWin::UIWin(const UIWin& other)
    : ComponentT(other),
      _rewardText(other._rewardText),
      _increasedRewardText(other._increasedRewardText),
      _increaseRewardLabelText(other._increaseRewardLabelText),
      _increasedButton(other._increasedButton),
      _noThanksButton(other._noThanksButton),
      _continueButton(other._continueButton),
      _claimText(other._claimText) {
  SetHooks(0);
}

void UIWin::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_rewardText);
  map.RemapInPlace(_increasedRewardText);
  map.RemapInPlace(_increaseRewardLabelText);
  map.RemapInPlace(_increasedButton);
  map.RemapInPlace(_noThanksButton);
  map.RemapInPlace(_continueButton);
}

void UIWin::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_rewardText", _rewardText)
      .Field("_increasedRewardText", _increasedRewardText)
      .Field("_increaseRewardLabelText", _increaseRewardLabelText)
      .Field("_increasedButton", _increasedButton)
      .Field("_noThanksButton", _noThanksButton)
      .Field("_continueButton", _continueButton)
      .Field("_claimText", _claimText);
}

void UIWin::Inject(engine::Container& container) {
  _currencies = container.Resolve<Quarnel::Currency::CurrencyManager>();
  _advertisement = container.Resolve<IAdvertisement>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
  _meta = container.Resolve<MetaController>();
  _gameplayController = container.Resolve<GameplayController>();
  _fillbox = container.Resolve<Fillbox>();
}

void UIWin::Awake() {
  engine::Ref<UIWin> self(this);
  if (auto view = GetComponent<engine::UIView>())
    _subscriptions.push_back(view->ShowStarted.Subscribe([self] {
      if (self) self->OnStartShow();
    }));
  _subscriptions.push_back(UIScreenButton::OnClick(_increasedButton, this, &UIWin::OnGetIncreaseClick));
  _subscriptions.push_back(UIScreenButton::OnClick(_noThanksButton, this, &UIWin::OnClaimClick));
  _subscriptions.push_back(UIScreenButton::OnClick(_continueButton, this, &UIWin::OnClaimClick));
}

int UIWin::RoundedReward() const {
  // In the default rounding mode halves go to the even neighbour: 12.5 shows as 12 and 13.5 as 14.
  return _meta ? static_cast<int>(std::nearbyint(_meta->GetReward(_completedLevelNum))) : 0;
}

void UIWin::OnStartShow() {
  if (_increaseRewardLabelText) _increaseRewardLabelText->SetText(_claimText + " X3");
  _isIncreased = false;
  _claimed = false;
  // The level number is taken to have moved on already: 8 here means level 7 was won.
  _completedLevelNum = _gameplayController ? _gameplayController->AbsoluteLevelNum() - 1 : 1;
  UIScreenButton::Start(_increasedButton);
  float reward = _meta ? _meta->GetReward(_completedLevelNum) : 0.f;
  if (_rewardText) {
    _rewardText->SetFrom(0);
    _rewardText->SetTo(RoundedReward());
    _rewardText->Run();
  }
  if (_increasedRewardText) _increasedRewardText->SetText(fmt::format("{} <sprite=0>", reward * 3));
  // Continue stays shrunk until OnIncreased swaps it for the other two buttons.
  UIScreenButton::Shrink(_continueButton);
  UIScreenButton::Start(_noThanksButton);
}

void UIWin::OnGetIncreaseClick() {
  if (!_advertisement) return;
  engine::Ref<UIWin> self(this);
  // The bonus hangs on this callback alone, and the Ref check covers a video that outlasts the
  // screen object.
  _advertisement->ShowRewardedVideo([self] { if (self) self->OnIncreased(); }, nullptr, nullptr,
                                    AdPlacements::MULTIPLY_SOFT_ON_WIN);
}

void UIWin::OnIncreased() {
  _isIncreased = true;
  UIScreenButton::Shrink(_noThanksButton);
  UIScreenButton::Shrink(_increasedButton);
  UIScreenButton::Start(_continueButton);
  if (_rewardText) {
    // Counts on from the base amount already displayed, so 20 climbs to 60.
    _rewardText->SetFrom(RoundedReward());
    _rewardText->SetTo(RoundedReward() * 3);
    _rewardText->Run();
  }
}

void UIWin::OnClaimClick() {
  // The flag is set before paying, so a second tap finds it; only the next OnStartShow clears it.
  if (_claimed) return;
  _claimed = true;
  float amount = (_meta ? _meta->GetReward(_completedLevelNum) : 0.f) * (_isIncreased ? 3.f : 1.f);
  if (auto* soft = _currencies ? _currencies->GetCurrency(SOFT_ID) : nullptr) soft->Earn(amount);
  // Payment keeps the fraction while analytics get whole units: a reward of 12.5 earns 12.5 and
  // reports 12.
  int truncated = static_cast<int>(amount);
  if (_fillbox && _fillbox->IsFull()) {
    if (_gameplayController) _gameplayController->SendAnalytic(truncated);
    if (_dispatcher) _dispatcher->Raise("OpenFillbox");
  } else {
    engine::Ref<UIWin> self(this);
    // Handed to the ad service, or called directly when there is none, so the menu is still
    // reached without one.
    auto next = [self, truncated] {
      if (self) self->Continue(truncated);
    };
    int level = _gameplayController ? _gameplayController->AbsoluteLevelNum() : 0;
    if (_advertisement) _advertisement->TryShowInterstitial(next, AdPlacements::WIN_CONTINUE, level);
    else next();
  }
  _isIncreased = false;
}

void UIWin::Continue(int amount) {
  if (_gameplayController) _gameplayController->SendAnalytic(amount);
  if (_dispatcher) _dispatcher->Raise("ToMenu");
}
