#pragma once
// The skin store: pages of the catalogue by filter, a tile per skin; a tap tries the
// skin on (or asks an ad to unlock a locked one), the buy buttons pay with soft
// currency or an ad, another ad adds soft currency. The preview shows the choice.
#include <string>
#include <vector>

#include "economy/Economy.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "skins/Filter.h"
#include "ui/UIStoreElement.h"

class ColorSkin;
class EventUIDispatcher;
class IAdvertisement;
class IAnalytics;
class SkinManager;
class UIPageButton;
class UIPreviewer;
namespace Quarnel::Currency {
class Currency;
class CurrencyManager;
}
namespace Quarnel::SkinSystem {
class Skin;
class SkinSystem;
}
namespace engine {
class TemplateFieldReader;
}

// One page's filter as the screen writes it.
struct UIStoreFilter {
  std::vector<std::string> groups;
  std::string availability = "NoMatter";
  void ReadFields(engine::TemplateFieldReader& reader);
  Quarnel::SkinSystem::Filter ToFilter() const;
};

class UIStore : public engine::ComponentT<UIStore> {
 public:
  static constexpr const char* SOFT_ID = "Soft";

  UIStore() { SetHooks(0); }
  UIStore(const UIStore& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  // The assembly hands the economy's amounts over once the screens are placed.
  void SetEconomy(const Economy& economy);

  void Initialize();
  void Close();
  void OpenPage(int index, bool withoutEffect);
  void SelectElement(UIStoreElement& element);
  void OnBuyButtonClick();
  void OnWatchAdsAndBuyButtonClick();
  void OnAddSoftClicked();
  // Leaving: a skin tried on but not owned gives way to the one worn before.
  void OnCloseClick();

  int CurrentPage() const { return _currentPage; }
  int PageCount() const { return static_cast<int>(_filters.size()); }
  const std::vector<engine::Ref<UIStoreElement>>& Elements() const { return _elements; }
  UIStoreElement* Selected() const { return _selectedInTab.Get(); }
  // Unlocked skins first, then the locked ones, each in catalogue order.
  static std::vector<Quarnel::SkinSystem::Skin*> OrderForStore(const std::vector<Quarnel::SkinSystem::Skin*>& skins);
  // Where the k-th tile sits: rows of `columns` from the top left of the content.
  static engine::Vec2 CellPosition(int k, int columns, engine::Vec2 cell);

 private:
  void Clear();
  void Fill(const std::vector<Quarnel::SkinSystem::Skin*>& skins, bool withoutEffect);
  void ColorPageButtons(int selected);
  void UpdateTabAlerts();
  void RefreshTiles();
  void RefreshButtons();
  void PutOnOrAskUnlock(TarvoSkin& skin);
  void PutOn(TarvoSkin& skin);
  void Unlocked(TarvoSkin& skin);
  void OpenCurrent(const std::string& placement);
  void RememberWorn();
  const ColorSkin* FirstCurrentColor() const;
  Quarnel::Currency::Currency* Soft() const;
  TarvoSkin* SelectedSkin() const;

  std::vector<engine::Ref<UIPageButton>> _pageButtons;
  std::vector<UIStoreFilter> _filters;
  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::GameObject> _elementPrefab;
  float _fillingDelay = 0.1f;
  engine::Ref<engine::UIText> _addCurrencyText;
  engine::Ref<UIPreviewer> _previewer;
  // The screen's buttons and the selected skin's price.
  engine::Ref<engine::UIButton> _buyButton, _watchAndBuyButton, _addSoftButton, _closeButton;
  engine::Ref<engine::UIText> _priceText;
  engine::Ref<engine::GameObject> _ownedText;
  int _columns = 4;
  engine::Vec2 _cellSize{230, 230};

  engine::Ref<Quarnel::SkinSystem::SkinSystem> _skinSystem;
  engine::Container* _container = nullptr;  // the scene's; it outlives every object it injects
  engine::Ref<Quarnel::Currency::CurrencyManager> _currencies;
  engine::Ref<IAdvertisement> _advertisement;
  engine::Ref<IAnalytics> _analytics;
  engine::Ref<SkinManager> _skinManager;
  engine::Ref<EventUIDispatcher> _dispatcher;
  Economy _economy;

  bool _started = false;
  int _currentPage = 0;
  engine::Ref<UIStoreElement> _selectedInTab;
  bool _isFilled = false;
  const ColorSkin* _currentColor = nullptr;
  std::vector<engine::Ref<UIStoreElement>> _elements;
  std::vector<std::string> _worn;  // ids current when the store opened
  std::vector<engine::Subscription> _subscriptions;
};
