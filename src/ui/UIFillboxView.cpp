/*
 * Runs the reward screen in steps tied to the view's own show events. OnStartShowing clears the
 * last visit, starts the bar and resets the box; OnCompleteShowing waits REVEAL_DELAY and calls
 * Reveal, which draws a skin or falls back to the continue button. Receiving goes through a
 * rewarded video to OnReceived, while the other two buttons end in Leave. _isThereContent,
 * _fillboxWasFull and _element carry the outcome from one step to the next, so the order of the
 * steps matters.
 */
#include "ui/UIFillboxView.h"

#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"
#include "engine/UIView.h"
#include "match/AdPlacements.h"
#include "match/GameplayController.h"
#include "match/IAdvertisement.h"
#include "match/IAnalytics.h"
#include "match/IRateUs.h"
#include "skins/Fillbox.h"
#include "skins/RewardExtractor.h"
#include "skins/SkinManager.h"
#include "skins/SkinSystem.h"
#include "skins/TarvoSkin.h"
#include "ui/SkinUnlockAnalytic.h"
#include "ui/UIStoreElement.h"
#include "ui/UIScreenButton.h"

namespace {
constexpr const char* RATE_REASON = "win_not_rated";
}

UIFillboxView::UIFillboxView(const UIFillboxView& other)
    : ComponentT(other),
      _storeElement(other._storeElement),
      _storeElementHolder(other._storeElementHolder),
      _noElementsText(other._noElementsText),
      _giftImage(other._giftImage),
      _continueButton(other._continueButton),
      _receiveButton(other._receiveButton),
      _noThanksButton(other._noThanksButton),
      _uiFillbox(other._uiFillbox) {
  SetHooks(0);
}

void UIFillboxView::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_storeElement);
  map.RemapInPlace(_storeElementHolder);
  map.RemapInPlace(_noElementsText);
  map.RemapInPlace(_giftImage);
  map.RemapInPlace(_continueButton);
  map.RemapInPlace(_receiveButton);
  map.RemapInPlace(_noThanksButton);
  map.RemapInPlace(_uiFillbox);
}

void UIFillboxView::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_storeElement", _storeElement)
      .Field("_storeElementHolder", _storeElementHolder)
      .Field("_noElementsText", _noElementsText)
      .Field("_giftImage", _giftImage)
      .Field("_continueButton", _continueButton)
      .Field("_receiveButton", _receiveButton)
      .Field("_noThanksButton", _noThanksButton)
      .Field("_uiFillbox", _uiFillbox);
}

void UIFillboxView::Inject(engine::Container& container) {
  // Kept because ShowTile instantiates long after injection and has to pass a container for the
  // new tile.
  _container = &container;
  _fillbox = container.Resolve<Fillbox>();
  _extractor = container.Resolve<Quarnel::SkinSystem::RewardExtractor>();
  _skinManager = container.Resolve<SkinManager>();
  _skinSystem = container.Resolve<Quarnel::SkinSystem::SkinSystem>();
  _advertisement = container.Resolve<IAdvertisement>();
  _analytics = container.Resolve<IAnalytics>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
  _gameplayController = container.Resolve<GameplayController>();
  _rateUs = container.Resolve<IRateUs>();
}

void UIFillboxView::Awake() {
  engine::Ref<UIFillboxView> self(this);
  if (auto view = GetComponent<engine::UIView>()) {
    _subscriptions.push_back(view->ShowStarted.Subscribe([self] {
      if (self) self->OnStartShowing();
    }));
    _subscriptions.push_back(view->Shown.Subscribe([self] {
      if (self) self->OnCompleteShowing();
    }));
  }
  _subscriptions.push_back(UIScreenButton::OnClick(_continueButton, this, &UIFillboxView::OnContinueClick));
  _subscriptions.push_back(UIScreenButton::OnClick(_noThanksButton, this, &UIFillboxView::OnNoThanksClick));
  _subscriptions.push_back(UIScreenButton::OnClick(_receiveButton, this, &UIFillboxView::OnReceiveClick));
}

void UIFillboxView::OnDestroy() {
  // Cancels a delayed Reveal that is still waiting; its sequence was given this id.
  if (scene()) scene()->tweens().Kill(InstanceId());
}

void UIFillboxView::OnStartShowing() {
  // Leave sets this and only a new show clears it, so a screen used again can be left again.
  _leaving = false;
  _isThereContent = _skinSystem && _skinSystem->IsNewContentAvailable();
  if (_noElementsText) _noElementsText->SetActive(false);
  // Undoes both ways a past visit may have hidden the image: ShowNoElements switches the object
  // off, Reveal fades its alpha to 0.
  if (_giftImage) {
    _giftImage->gameObject().SetActive(true);
    _giftImage->color.a = 1;
  }
  UIScreenButton::Shrink(_receiveButton);
  UIScreenButton::Shrink(_noThanksButton);
  UIScreenButton::Shrink(_continueButton);
  EmptyHolder();
  _tile = {};
  // Until Reveal draws again, the null makes OnReceiveClick and OnReceived return early.
  _element = nullptr;
  if (_fillbox) {
    float progress = _fillbox->Progress();
    // The max keeps a fill count of 0 from dividing by zero. A progress of 1 over three fills
    // gives a step of 0.33, so the bar is set to 0.67 and animates to 1.
    float step = progress / static_cast<float>(std::max(_fillbox->FillTimesToComplete(), 1));
    if (_uiFillbox) {
      _uiFillbox->SetRawProgress(progress - step);
      _uiFillbox->UpdateProgress();
    }
    // Saved before Reset, because Reveal runs later and could no longer ask the box.
    // UpdateProgress above has likewise already taken its target.
    _fillboxWasFull = _fillbox->IsFull();
    _fillbox->Reset();
  }
  if (!_isThereContent) ShowNoElements();
}

void UIFillboxView::ShowNoElements() {
  if (_noElementsText) _noElementsText->SetActive(true);
  if (_giftImage) _giftImage->gameObject().SetActive(false);
  UIScreenButton::Start(_continueButton);
}

void UIFillboxView::OnCompleteShowing() {
  // Without new content OnStartShowing has already offered the continue button, so there is
  // nothing to reveal.
  if (!_isThereContent || !scene()) return;
  engine::Ref<UIFillboxView> self(this);
  scene()->tweens().Sequence(Life()).AppendInterval(REVEAL_DELAY).AppendCallback([self] {
    if (self) self->Reveal();
  }).SetId(InstanceId());
}

void UIFillboxView::Reveal() {
  if (!_fillboxWasFull) {
    UIScreenButton::Start(_continueButton);
    return;
  }
  // The casts pass over rewards that are not skins, and skins that are not a TarvoSkin. If none
  // fits, _element stays null and the screen ends as it does without new content.
  if (_fillbox && _extractor)
    for (auto& reward : _extractor->GenerateReward(_fillbox->Rule()))
      if (auto* skin = dynamic_cast<Quarnel::SkinSystem::SkinReward*>(reward.get()))
        if (auto* tarvo = dynamic_cast<TarvoSkin*>(&skin->GetSkin())) {
          ShowTile(*tarvo);
          _element = tarvo;
        }
  if (!_element) {
    ShowNoElements();
    return;
  }
  if (_storeElementHolder) _storeElementHolder->SetActive(true);
  if (_giftImage) {
    engine::Ref<engine::UIImage> gift = _giftImage;
    scene()->tweens().To([gift] { return gift ? gift->color.a : 0.f; },
                         [gift](float a) { if (gift) gift->color.a = a; }, 0.f, GIFT_FADE_SECONDS, gift->Life());
  }
  // Set before the player chooses: declining leaves the skin available but locked, and OnReceived
  // is what unlocks it.
  _element->SetLocked(true);
  _element->SetAvailable(true);
  UIScreenButton::Start(_receiveButton);
  UIScreenButton::Start(_noThanksButton);
}

void UIFillboxView::EmptyHolder() {
  if (!_storeElementHolder) return;
  _storeElementHolder->SetActive(false);
  std::vector<engine::GameObject*> tiles;
  // The pointers are copied out first, since destroying a child may change the list being walked.
  for (auto& child : _storeElementHolder->children()) tiles.push_back(child.get());
  for (auto* tile : tiles) {
    tile->SetActive(false);
    if (scene()) scene()->Destroy(*tile);
  }
}

// The drawn skin as the store shows it, in the player's colour.
void UIFillboxView::ShowTile(TarvoSkin& skin) {
  if (!_storeElement || !_storeElementHolder || !scene()) return;
  engine::GameObject& tile = scene()->Instantiate(*_storeElement, _storeElementHolder.Get(), _container);
  tile.SetActive(true);
  const ColorSkin* color = _skinManager ? _skinManager->GetSkinByPlayer(PlayerType::First).Color : nullptr;
  _tile = tile.GetComponent<UIStoreElement>();
  if (_tile) _tile->Initialize(skin, color);
}

void UIFillboxView::OnReceiveClick() {
  if (!_element || !_advertisement) return;
  engine::Ref<UIFillboxView> self(this);
  // Nothing is unlocked on the click itself; that waits for the video's callback, which checks
  // self because the screen may be gone by then.
  _advertisement->ShowRewardedVideo([self] { if (self) self->OnReceived(); }, nullptr, nullptr,
                                    AdPlacements::FILLBOX_RECEIVE_SKIN);
}

void UIFillboxView::OnReceived() {
  // A new show clears _element, so a callback that comes after that finds nothing to unlock.
  if (!_element) return;
  _element->SetAvailable(true);
  _element->SetLocked(false);
  SkinUnlockAnalytic::Send(_analytics.Get(), *_element, "fillbox");
  if (_skinSystem) _skinSystem->SelectSkin(*_element);
  if (_skinManager) _skinManager->SelectSkins();
  if (_tile) _tile->UpdateStatus();  // now worn: its mark shows
  UIScreenButton::Shrink(_noThanksButton);
  UIScreenButton::Shrink(_receiveButton);
  UIScreenButton::Start(_continueButton);
  if (_fillbox && _fillbox->IsFull()) _fillbox->Reset();
}

// The two exits differ only in the placement name passed to the ad.
void UIFillboxView::OnContinueClick() { Leave(AdPlacements::FILLBOX_CONTINUE); }
void UIFillboxView::OnNoThanksClick() { Leave(AdPlacements::FILLBOX_NO_THANKS); }

void UIFillboxView::Leave(const char* placement) {
  if (_leaving) return;  // one interstitial attempt per show
  _leaving = true;
  engine::Ref<UIFillboxView> self(this);
  // Handed to the advertisement service, or called right here if there is none, so reaching the
  // menu does not depend on that service being present.
  auto next = [self] {
    if (!self) return;
    if (self->_dispatcher) self->_dispatcher->Raise("ToMenu");
    if (self->_rateUs) self->_rateUs->TryRequest(RATE_REASON);
    if (self->_fillbox && self->_fillbox->IsFull()) self->_fillbox->Reset();
  };
  // Level 0 is passed when no gameplay controller was resolved.
  int level = _gameplayController ? _gameplayController->AbsoluteLevelNum() : 0;
  if (_advertisement) _advertisement->TryShowInterstitial(next, placement, level);
  else next();
}
