/*
 * Keeps one child segment for each side that the balance of forces reports, and refreshes their
 * amounts on every update. Events add and remove segments, while Update pulls the current strength
 * of each side still listed in _fillers. When the match stops, the list and all child objects go
 * together, and the subscriptions stay for the next match.
 */
#include "ui/UIProgressBar.h"

#include <algorithm>

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "extensions/TransformExtensions.h"
#include "match/ForcesBalance.h"
#include "match/GameplayController.h"
#include "skins/SkinManager.h"

// Only the template is copied; a clone makes its own subscriptions and segments.
UIProgressBar::UIProgressBar(const UIProgressBar& other) : ComponentT(other), _fillerPrefab(other._fillerPrefab) {
  SetHooks(engine::HOOK_UPDATE);
}

void UIProgressBar::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_fillerPrefab); }

void UIProgressBar::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_fillerPrefab", _fillerPrefab); }

void UIProgressBar::Inject(engine::Container& container) {
  _forcesBalance = container.Resolve<ForcesBalance>();
  _skinManager = container.Resolve<SkinManager>();
  _gameplayController = container.Resolve<GameplayController>();
}

void UIProgressBar::OnEnable() {
  if (!_subscribed) Subscribe();
}

// The flag is set once and stays set, so enabling the bar again doesn't subscribe twice and double
// the segments.
void UIProgressBar::Subscribe() {
  _subscribed = true;
  if (_forcesBalance) {
    _appearedSubscription = _forcesBalance->PlayerAppeared.Subscribe([this](PlayerType p) { OnPlayerAppeared(p); });
    _disappearedSubscription =
        _forcesBalance->PlayerDisappeared.Subscribe([this](PlayerType p) { OnPlayerDisappeared(p); });
  } else {
    engine::Log::Warning("UIProgressBar", "no ForcesBalance: the bar stays empty");
  }
  if (_gameplayController)
    _gameStoppedSubscription = _gameplayController->GameStopped.Subscribe([this](StopType t) { OnGameStopped(t); });
}

// The handlers capture a bare `this`, so they must be dropped before the component goes.
void UIProgressBar::OnDestroy() {
  _appearedSubscription.Reset();
  _disappearedSubscription.Reset();
  _gameStoppedSubscription.Reset();
}

// The fraction is cut off, so 12.9 counts as 12; without a balance the amount is 0.
int UIProgressBar::WholeAmountOf(PlayerType side) const {
  return _forcesBalance ? engine::mathf::TruncateToInt(_forcesBalance->GetPlayerFullAmount(side)) : 0;
}

// The side's main colour: its colour skin's SpawnerLevel0; white without one.
engine::Color UIProgressBar::ColorOf(PlayerType side) const {
  const ColorSkin* color = _skinManager ? _skinManager->GetSkinByPlayer(side).Color : nullptr;
  return color ? color->Palette().SpawnerLevel0.Color : engine::Color::White();
}

void UIProgressBar::OnPlayerAppeared(PlayerType side) {
  if (!_fillerPrefab) {
    engine::Log::Warning("UIProgressBar", "no filler template: no segment for the side");
    return;
  }
  engine::GameObject& segment = scene()->Instantiate(*_fillerPrefab, &gameObject());
  auto filler = segment.GetComponent<UIPlayerUnitsFiller>();
  if (!filler) {
    engine::Log::Warning("UIProgressBar", "the filler template has no UIPlayerUnitsFiller");
    return;
  }
  // The segment gets its starting amount here, so it doesn't wait for the next Update to have a
  // size.
  filler->Setup(side, ColorOf(side), WholeAmountOf(side));
  _fillers.push_back(filler);
}

// A side without a segment is ignored, which also covers a report that comes after OnGameStopped
// has emptied the list.
void UIProgressBar::OnPlayerDisappeared(PlayerType side) {
  auto it = std::find_if(_fillers.begin(), _fillers.end(),
                         [side](const auto& filler) { return filler && filler->PlayerType() == side; });
  if (it == _fillers.end()) return;
  (*it)->Destroy();
  // Erased last, because erasing invalidates the iterator used to destroy the segment.
  _fillers.erase(it);
}

void UIProgressBar::Update() {
  for (auto& filler : _fillers)
    if (filler) filler->UpdateCount(WholeAmountOf(filler->PlayerType()));
}

void UIProgressBar::OnGameStopped(StopType) {
  // The references go first, so Update has nothing left to refresh once the children are
  // destroyed.
  _fillers.clear();
  Quarnel::Extensions::TransformExtensions::DestroyAllChildren(transform());
}
