#pragma once
// The reward-box screen: the bar fills to the box's progress; a full box gives a skin,
// owned but locked, which a rewarded ad unlocks and puts on; the box starts over.
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "ui/UIFillbox.h"
#include "ui/UIStoreElement.h"

class EventUIDispatcher;
class GameplayController;
class Fillbox;
class IAdvertisement;
class IAnalytics;
class IRateUs;
class SkinManager;
class TarvoSkin;
namespace Quarnel::SkinSystem {
class RewardExtractor;
class SkinSystem;
}
namespace engine {
class TemplateFieldReader;
}

class UIFillboxView : public engine::ComponentT<UIFillboxView> {
 public:
  static constexpr float REVEAL_DELAY = 1;
  static constexpr float GIFT_FADE_SECONDS = 0.4f;

  UIFillboxView() { SetHooks(0); }
  UIFillboxView(const UIFillboxView& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void OnStartShowing();
  void OnCompleteShowing();
  void OnContinueClick();
  void OnNoThanksClick();
  void OnReceiveClick();

 private:
  void Reveal();
  void ShowNoElements();
  void ShowTile(TarvoSkin& skin);
  void EmptyHolder();
  void OnReceived();
  void Leave(const char* placement);

  engine::Ref<engine::GameObject> _storeElement;  // the store's tile template
  engine::Ref<engine::GameObject> _storeElementHolder;
  engine::Ref<engine::GameObject> _noElementsText;
  engine::Ref<engine::UIImage> _giftImage;
  engine::Ref<engine::UIButton> _continueButton;
  engine::Ref<engine::UIButton> _receiveButton;
  engine::Ref<engine::UIButton> _noThanksButton;
  engine::Ref<UIFillbox> _uiFillbox;

  engine::Ref<Fillbox> _fillbox;
  engine::Ref<Quarnel::SkinSystem::RewardExtractor> _extractor;
  engine::Ref<SkinManager> _skinManager;
  engine::Ref<Quarnel::SkinSystem::SkinSystem> _skinSystem;
  engine::Ref<IAdvertisement> _advertisement;
  engine::Ref<IAnalytics> _analytics;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<IRateUs> _rateUs;
  engine::Container* _container = nullptr;  // the scene's; it outlives every object it injects

  engine::Ref<UIStoreElement> _tile;
  TarvoSkin* _element = nullptr;  // the drawn skin, a catalogue copy; none until drawn
  bool _fillboxWasFull = false;
  bool _isThereContent = false;
  bool _leaving = false;
  std::vector<engine::Subscription> _subscriptions;
};
