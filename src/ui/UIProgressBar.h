#pragma once
// The forces bar: one segment per side in play, each as wide as the side is strong.
// Segments appear as the balance of forces reports sides and all go when the match stops.
#include <vector>

#include "battle/PlayerType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "match/StopType.h"
#include "ui/UIPlayerUnitsFiller.h"

class ForcesBalance;
class GameplayController;
class SkinManager;
namespace engine {
class TemplateFieldReader;
}

class UIProgressBar : public engine::ComponentT<UIProgressBar> {
 public:
  UIProgressBar() { SetHooks(engine::HOOK_UPDATE); }
  UIProgressBar(const UIProgressBar& other);

  void Inject(engine::Container& container) override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void OnPlayerAppeared(PlayerType side);
  void OnPlayerDisappeared(PlayerType side);
  void OnGameStopped(StopType type);

  const std::vector<engine::Ref<UIPlayerUnitsFiller>>& Fillers() const { return _fillers; }
  void SetFillerPrefab(engine::Ref<engine::GameObject> prefab) { _fillerPrefab = std::move(prefab); }

 private:
  void Subscribe();
  int WholeAmountOf(PlayerType side) const;
  engine::Color ColorOf(PlayerType side) const;

  engine::Ref<engine::GameObject> _fillerPrefab;
  engine::Ref<ForcesBalance> _forcesBalance;
  engine::Ref<SkinManager> _skinManager;
  engine::Ref<GameplayController> _gameplayController;
  std::vector<engine::Ref<UIPlayerUnitsFiller>> _fillers;
  bool _subscribed = false;
  engine::Subscription _appearedSubscription;
  engine::Subscription _disappearedSubscription;
  engine::Subscription _gameStoppedSubscription;
};
