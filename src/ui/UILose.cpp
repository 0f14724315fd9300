/*
 * Pays the lose reward when the view starts to show, and returns to the menu by way of an
 * interstitial attempt. Awake ties the view's ShowStarted and the two buttons to their handlers;
 * OnStartShow then clears _leaving and computes, shows and pays the amount. Each service is
 * checked before use, so a missing one drops only its own step, and leaving works without ads.
 */
#include "ui/UILose.h"

#include <fmt/format.h>

#include "economy/CurrencyManager.h"
#include "economy/MetaController.h"
#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIView.h"
#include "match/AdPlacements.h"
#include "match/GameplayController.h"
#include "match/IAdvertisement.h"
#include "match/LevelSystem.h"
#include "ui/UIScreenButton.h"

// Only the template references are copied; a clone gets its services from Inject and its
// subscriptions from Awake.
UILose::UILose(const UILose& other)
    : ComponentT(other), _continue(other._continue), _save(other._save), _rewardText(other._rewardText) {
  SetHooks(0);
}

void UILose::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_continue);
  map.RemapInPlace(_save);
  map.RemapInPlace(_rewardText);
}

void UILose::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_continue", _continue).Field("_save", _save).Field("_rewardText", _rewardText);
}

void UILose::Inject(engine::Container& container) {
  _currencies = container.Resolve<Quarnel::Currency::CurrencyManager>();
  _advertisement = container.Resolve<IAdvertisement>();
  _levelSystem = container.Resolve<LevelSystem>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
  _meta = container.Resolve<MetaController>();
  _gameplayController = container.Resolve<GameplayController>();
}

void UILose::Awake() {
  engine::Ref<UILose> self(this);
  if (auto view = GetComponent<engine::UIView>())
    _subscriptions.push_back(view->ShowStarted.Subscribe([self] {
      if (self) self->OnStartShow();
    }));
  _subscriptions.push_back(UIScreenButton::OnClick(_continue, this, &UILose::OnExitClick));
  _subscriptions.push_back(UIScreenButton::OnClick(_save, this, &UILose::OnSaveClick));
}

void UILose::OnStartShow() {
  // Cleared on each show, or the screen could not be left after a second loss.
  _leaving = false;
  UIScreenButton::Start(_continue);
  UIScreenButton::Start(_save);
  int level = _gameplayController ? _gameplayController->AbsoluteLevelNum() : 1;
  // With a level reward of 100 and a multiplier of 0.2 this is 20; without the meta controller it
  // is 0.
  float reward = _meta ? _meta->GetReward(level) * _meta->LoseMultiplier() : 0.f;
  if (_rewardText) _rewardText->SetText(fmt::format("{} <sprite=0>", reward));
  if (auto* soft = _currencies ? _currencies->GetCurrency(SOFT_ID) : nullptr) soft->Earn(reward);
  // Analytics get whole units: 12.6 is reported as 12, while the currency above earns the
  // unrounded amount.
  if (_gameplayController) _gameplayController->SendAnalytic(static_cast<int>(reward));
}

void UILose::OnSaveClick() {
  if (!_advertisement) return;
  engine::Ref<UILose> self(this);
  // The reward callback pays nothing here; it only starts the continue button again.
  _advertisement->ShowRewardedVideo([self] { if (self) UIScreenButton::Start(self->_continue); }, nullptr, nullptr,
                                    AdPlacements::SAVE_RATING_ON_LOSE);
}

void UILose::OnExitClick() {
  if (_leaving) return;  // one interstitial attempt per show
  _leaving = true;
  engine::Ref<UILose> self(this);
  // Handed to the advertisement as a callback, so the Ref and the dispatcher are checked when it
  // runs, not when it is made.
  auto next = [self] {
    if (self && self->_dispatcher) self->_dispatcher->Raise("ToMenu");
  };
  int level = _levelSystem ? _levelSystem->LevelNum() : 0;
  if (_advertisement) _advertisement->TryShowInterstitial(next, AdPlacements::LOSE, level);
  else next();
}
