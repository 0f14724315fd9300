#pragma once
// The lose screen: a fifth of the level reward (the meta's lose multiplier) is paid the
// moment it shows; leaving tries an interstitial, then goes to the menu.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"

class EventUIDispatcher;
class GameplayController;
class LevelSystem;
class MetaController;
class IAdvertisement;
namespace Quarnel::Currency {
class CurrencyManager;
}
namespace engine {
class TemplateFieldReader;
}

class UILose : public engine::ComponentT<UILose> {
 public:
  static constexpr const char* SOFT_ID = "Soft";

  UILose() { SetHooks(0); }
  UILose(const UILose& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void OnStartShow();
  void OnSaveClick();
  void OnExitClick();

 private:
  engine::Ref<engine::UIButton> _continue;
  engine::Ref<engine::UIButton> _save;
  engine::Ref<engine::UIText> _rewardText;
  bool _leaving = false;

  engine::Ref<Quarnel::Currency::CurrencyManager> _currencies;
  engine::Ref<IAdvertisement> _advertisement;
  engine::Ref<LevelSystem> _levelSystem;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Ref<MetaController> _meta;
  engine::Ref<GameplayController> _gameplayController;
  std::vector<engine::Subscription> _subscriptions;
};
