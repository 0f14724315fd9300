/*
 * Runs the skin store: pages of tiles, trying skins on, and getting them for soft currency or by
 * watching ads. Opening a page filters the catalogue and fills the content with tiles; choosing a
 * tile goes through SelectElement, which updates the preview and puts the skin on. Ownership
 * (available) and the lock are separate states: an unowned skin may be worn while browsing, and
 * OnCloseClick swaps it for an owned one, but a locked skin is worn only after a rewarded ad. The
 * selected tile, the current colour and the list of worn ids are shared by these steps and rebuilt
 * by Initialize.
 */
#include "ui/UIStore.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/CurrencyManager.h"
#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIRectTransform.h"
#include "engine/UIView.h"
#include "match/AdPlacements.h"
#include "match/IAdvertisement.h"
#include "match/IAnalytics.h"
#include "skins/ColorSkin.h"
#include "skins/SkinManager.h"
#include "skins/SkinSystem.h"
#include "skins/TarvoSkin.h"
#include "ui/SkinUnlockAnalytic.h"
#include "ui/UIPageButton.h"
#include "ui/UIPreviewer.h"

using Quarnel::SkinSystem::Skin;

namespace {
constexpr const char* SOURCE = "UIStore";
// These three tell the analytics how a skin was obtained: bought, bought with an ad, or unlocked
// by an ad.
constexpr const char* BOUGHT_WITH_SOFT = "specific_currency";
constexpr const char* BOUGHT_WITH_AD = "specific_currency_ads";
constexpr const char* UNLOCKED_IN_STORE = "unlock_in_store";
}  // namespace

void UIStoreFilter::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("groups", groups).Field("availability", availability);
  reader.Check("availability", availability == "NoMatter" || availability == "Available" || availability == "NotAvailable",
               "must be \"NoMatter\", \"Available\" or \"NotAvailable\"");
}

// Any text other than the two named values means no restriction on availability.
Quarnel::SkinSystem::Filter UIStoreFilter::ToFilter() const {
  using Quarnel::SkinSystem::Availability;
  Quarnel::SkinSystem::Filter filter;
  filter.Groups = groups;
  filter.Availability = availability == "Available"      ? Availability::Available
                        : availability == "NotAvailable" ? Availability::NotAvailable
                                                         : Availability::NoMatter;
  return filter;
}

// Only the template's fields and the economy are copied. Services, subscriptions, tiles and the
// selection start empty and come from the clone's own Inject, Awake and Start.
UIStore::UIStore(const UIStore& other)
    : ComponentT(other),
      _pageButtons(other._pageButtons),
      _filters(other._filters),
      _content(other._content),
      _elementPrefab(other._elementPrefab),
      _fillingDelay(other._fillingDelay),
      _addCurrencyText(other._addCurrencyText),
      _previewer(other._previewer),
      _buyButton(other._buyButton),
      _watchAndBuyButton(other._watchAndBuyButton),
      _addSoftButton(other._addSoftButton),
      _closeButton(other._closeButton),
      _priceText(other._priceText),
      _ownedText(other._ownedText),
      _columns(other._columns),
      _cellSize(other._cellSize),
      _economy(other._economy) {
  SetHooks(0);
}

void UIStore::RemapRefs(const engine::CloneMap& map) {
  for (auto& button : _pageButtons) map.RemapInPlace(button);
  map.RemapInPlace(_content);
  map.RemapInPlace(_elementPrefab);
  map.RemapInPlace(_addCurrencyText);
  map.RemapInPlace(_previewer);
  map.RemapInPlace(_buyButton);
  map.RemapInPlace(_watchAndBuyButton);
  map.RemapInPlace(_addSoftButton);
  map.RemapInPlace(_closeButton);
  map.RemapInPlace(_priceText);
  map.RemapInPlace(_ownedText);
}

void UIStore::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_pageButtons", _pageButtons)
      .Field("_filters", _filters)
      .Field("_content", _content)
      .Field("_elementPrefab", _elementPrefab)
      .FieldInRange("_fillingDelay", _fillingDelay, 0.f, 10.f)
      .Field("_addCurrencyText", _addCurrencyText)
      .Field("_previewer", _previewer)
      .Field("_buyButton", _buyButton)
      .Field("_watchAndBuyButton", _watchAndBuyButton)
      .Field("_addSoftButton", _addSoftButton)
      .Field("_closeButton", _closeButton)
      .Field("_priceText", _priceText)
      .Field("_ownedText", _ownedText)
      .FieldInRange("_columns", _columns, 1, 12)
      .Field("_cellSize", _cellSize);
  // Buttons and filters are paired by index, and OpenPage takes the filter at the page's number.
  reader.Check("_filters", _filters.size() == _pageButtons.size(), "needs one filter per page button");
}

void UIStore::Inject(engine::Container& container) {
  // Kept because Fill passes it on when it instantiates the tiles.
  _container = &container;
  _skinSystem = container.Resolve<Quarnel::SkinSystem::SkinSystem>();
  _currencies = container.Resolve<Quarnel::Currency::CurrencyManager>();
  _advertisement = container.Resolve<IAdvertisement>();
  _analytics = container.Resolve<IAnalytics>();
  _skinManager = container.Resolve<SkinManager>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
}

void UIStore::SetEconomy(const Economy& economy) {
  _economy = economy;
  // The caption shows the same amount that OnAddSoftClicked pays out.
  if (_addCurrencyText) _addCurrencyText->SetText(fmt::format("<sprite=0>+{}", _economy.AddCurrencyAmount()));
}

void UIStore::Awake() {
  engine::Ref<UIStore> self(this);
  // Skips a button the template leaves out, and guards each handler with a reference in case the
  // store is gone by the time of the click.
  auto on = [&](const engine::Ref<engine::UIButton>& button, void (UIStore::*handler)()) {
    if (button) _subscriptions.push_back(button->OnClick.Subscribe([self, handler] {
      if (self) (self.Get()->*handler)();
    }));
  };
  on(_buyButton, &UIStore::OnBuyButtonClick);
  on(_watchAndBuyButton, &UIStore::OnWatchAdsAndBuyButtonClick);
  on(_addSoftButton, &UIStore::OnAddSoftClicked);
  on(_closeButton, &UIStore::OnCloseClick);
  // Each visit starts from the catalogue as it is now (the box may have given a skin).
  if (auto view = GetComponent<engine::UIView>()) {
    // A show that comes before Start is skipped, since Start fills the store itself.
    _subscriptions.push_back(view->ShowStarted.Subscribe([self] {
      if (self && self->_started) self->Initialize();
    }));
    // The tiles stay while the store fades out.
    _subscriptions.push_back(view->Hidden.Subscribe([self] {
      if (self) self->Close();
    }));
  }
}

void UIStore::Start() {
  _started = true;
  engine::Ref<UIStore> self(this);
  // Any change of the balance redraws tiles, alerts and buttons. OnAddSoftClicked relies on this
  // and refreshes nothing itself.
  if (auto* soft = Soft())
    _subscriptions.push_back(soft->Updated.Subscribe([self](float) {
      if (!self) return;
      self->RefreshTiles();
      self->UpdateTabAlerts();
      self->RefreshButtons();
    }));
  SetEconomy(_economy);
  Initialize();
}

void UIStore::OnDestroy() { _subscriptions.clear(); }

Quarnel::Currency::Currency* UIStore::Soft() const { return _currencies ? _currencies->GetCurrency(SOFT_ID) : nullptr; }

TarvoSkin* UIStore::SelectedSkin() const { return _selectedInTab ? _selectedInTab->Skin() : nullptr; }

// Null when no colour skin is on; the tiles are then given no colour.
const ColorSkin* UIStore::FirstCurrentColor() const {
  if (!_skinSystem) return nullptr;
  for (Skin* skin : _skinSystem->Current())
    if (auto* color = dynamic_cast<ColorSkin*>(skin)) return color;
  return nullptr;
}

// The order matters. Clear drops the filled mark, without which OpenPage would return early for
// the page already open. The colour must be known before the tiles are made, and the worn skins
// are noted before the player can try on others.
void UIStore::Initialize() {
  Clear();
  ColorPageButtons(_currentPage);
  _currentColor = FirstCurrentColor();
  RememberWorn();
  OpenPage(_currentPage, true);
  if (_previewer) _previewer->FillDefault();
  UpdateTabAlerts();
  RefreshButtons();
}

void UIStore::Close() { Clear(); }

void UIStore::Clear() {
  if (_content && scene()) {
    // The tiles are gathered first, so the loop that removes them doesn't depend on the child list
    // staying unchanged.
    std::vector<engine::GameObject*> tiles;
    for (auto& child : _content->children()) tiles.push_back(child.get());
    for (auto* tile : tiles) {
      tile->SetActive(false);  // gone from sight and taps now; destroyed at the frame's end
      scene()->Destroy(*tile);
    }
  }
  _elements.clear();
  _selectedInTab = {};
  _isFilled = false;
}

void UIStore::ColorPageButtons(int selected) {
  for (size_t i = 0; i < _pageButtons.size(); ++i)
    if (_pageButtons[i]) _pageButtons[i]->Select(static_cast<int>(i) == selected);
}

// A wrong index is logged and leaves the open page as it is. Asking for the page already filled
// does nothing, so its tiles and selection survive a second tap on the tab.
void UIStore::OpenPage(int index, bool withoutEffect) {
  if (index < 0 || index >= PageCount()) {
    engine::Log::Warning(SOURCE, fmt::format("No page {} (the store has {})", index, PageCount()));
    return;
  }
  if (index == _currentPage && _isFilled) return;
  ColorPageButtons(index);
  auto skins = _skinSystem ? _skinSystem->GetSkins(_filters[static_cast<size_t>(index)].ToFilter()) : std::vector<Skin*>{};
  Clear();
  Fill(skins, withoutEffect);
  _currentPage = index;
  RefreshButtons();
}

// Skins that aren't locked come first, and the catalogue's order is kept within both groups: A
// (locked), B, C (locked), D becomes B, D, A, C.
std::vector<Skin*> UIStore::OrderForStore(const std::vector<Skin*>& skins) {
  auto locked = [](const Skin* skin) {
    auto* tarvo = dynamic_cast<const TarvoSkin*>(skin);
    return tarvo && tarvo->IsLocked();
  };
  std::vector<Skin*> ordered = skins;
  std::stable_partition(ordered.begin(), ordered.end(), [&](const Skin* skin) { return !locked(skin); });
  return ordered;
}

// The row is centred on x = 0 and y runs downwards from the top, to the middle of the cell. With 3
// columns and cells of 100 by 120, k = 0 gives (-100, -60) and k = 4, column 1 of row 1, gives (0,
// -180). `columns` must be at least 1.
engine::Vec2 UIStore::CellPosition(int k, int columns, engine::Vec2 cell) {
  int column = k % columns, row = k / columns;
  float centred = static_cast<float>(column) - static_cast<float>(columns - 1) / 2;
  return {centred * cell.x, -(static_cast<float>(row) + 0.5f) * cell.y};
}

void UIStore::Fill(const std::vector<Skin*>& skins, bool withoutEffect) {
  if (!_elementPrefab || !_content || !scene()) {
    engine::Log::Warning(SOURCE, "no tile template or no content: the page stays empty");
    return;
  }
  // Counts only the tiles placed, so a skipped skin leaves no gap in the grid.
  int k = 0;
  for (Skin* skin : OrderForStore(skins)) {
    auto* tarvo = dynamic_cast<TarvoSkin*>(skin);
    if (!tarvo) continue;
    engine::GameObject& tile = scene()->Instantiate(*_elementPrefab, _content.Get(), _container);
    tile.SetActive(true);
    if (auto rect = tile.GetComponent<engine::RectTransform>()) rect->anchoredPosition = CellPosition(k, _columns, _cellSize);
    auto element = tile.GetComponent<UIStoreElement>();
    if (!element) {
      engine::Log::Warning(SOURCE, "the tile template has no UIStoreElement");
      return;
    }
    // Each tile is given a longer delay than the one before: with _fillingDelay at 0.1 the first
    // gets 0.1 and the third 0.3.
    element->Initialize(*tarvo, _currentColor, *this, _fillingDelay * static_cast<float>(k + 1), withoutEffect);
    _elements.push_back(element);
    // The skin worn now starts selected; it is already on, so nothing is re-applied.
    if (_skinSystem && _skinSystem->IsSelected(*tarvo)) {
      _selectedInTab = element;
      element->Select();
    }
    ++k;
  }
  _isFilled = true;
}

// Choosing a tile also tries its skin on, owned or not. Choosing the selected tile again skips the
// deselection but repeats the rest, so a locked skin asks for its ad once more.
void UIStore::SelectElement(UIStoreElement& element) {
  TarvoSkin* skin = element.Skin();
  if (!skin) return;
  if (_selectedInTab && _selectedInTab.Get() != &element) _selectedInTab->Deselect();
  _selectedInTab = engine::Ref<UIStoreElement>(&element);
  element.Select();
  // Kept for the tiles of pages opened later; Fill hands it to each of them.
  if (auto* color = dynamic_cast<ColorSkin*>(skin)) _currentColor = color;
  if (_previewer) _previewer->SelectSkin(*skin);
  PutOnOrAskUnlock(*skin);
  RefreshTiles();
  RefreshButtons();
}

// A locked skin is left off until the ad's reward arrives, and without an ad service it simply
// stays off.
void UIStore::PutOnOrAskUnlock(TarvoSkin& skin) {
  if (!skin.IsLocked()) return PutOn(skin);
  if (!_advertisement) return;
  engine::Ref<UIStore> self(this);
  // The reward may come much later, so the id is kept and the skin looked up again instead of
  // holding a reference to it.
  std::string id = skin.Id();
  _advertisement->ShowRewardedVideo(
      [self, id] {
        if (!self || !self->_skinSystem) return;
        if (auto* unlocked = dynamic_cast<TarvoSkin*>(self->_skinSystem->GetSkinById(id))) self->Unlocked(*unlocked);
      },
      nullptr, nullptr, AdPlacements::UNLOCK_SKIN_IN_STORE);
}

// The choice is recorded in the skin system first, and only then is the skin manager told to
// select.
void UIStore::PutOn(TarvoSkin& skin) {
  if (_skinSystem) _skinSystem->SelectSkin(skin);
  if (_skinManager) _skinManager->SelectSkins();
}

// Lifts the lock before PutOn, and refreshes by itself because no currency changes hands here.
void UIStore::Unlocked(TarvoSkin& skin) {
  skin.SetLocked(false);
  SkinUnlockAnalytic::Send(_analytics.Get(), skin, UNLOCKED_IN_STORE);
  PutOn(skin);
  RefreshTiles();
  UpdateTabAlerts();
  RefreshButtons();
}

// Makes the selected skin owned and then wears it. Owning doesn't lift the lock, so a locked skin
// still goes through the unlocking ad. Payment is left to the callers.
void UIStore::OpenCurrent(const std::string& placement) {
  TarvoSkin* skin = SelectedSkin();
  if (!skin) return;
  skin->SetAvailable(true);
  SkinUnlockAnalytic::Send(_analytics.Get(), *skin, placement);
  PutOnOrAskUnlock(*skin);
  RefreshTiles();
  UpdateTabAlerts();
  RefreshButtons();
}

void UIStore::OnBuyButtonClick() {
  TarvoSkin* skin = SelectedSkin();
  auto* soft = Soft();
  // An owned skin is not sold twice.
  if (!skin || skin->IsAvailable() || !soft || !soft->IsEnough(static_cast<float>(skin->Cost()))) return;
  // Read before the skin is opened, so the price charged is the one that was checked.
  int cost = skin->Cost();
  OpenCurrent(BOUGHT_WITH_SOFT);
  // Spent after the skin is owned, so a redraw set off by the new balance already shows it as
  // owned.
  soft->Spend(static_cast<float>(cost));
}

// The ad makes up for a short balance: the skin is opened and everything held is spent. With a
// cost of 500 and 120 held, the 120 go and the balance ends at 0.
void UIStore::OnWatchAdsAndBuyButtonClick() {
  TarvoSkin* skin = SelectedSkin();
  if (!skin || skin->IsAvailable() || !_advertisement) return;
  engine::Ref<UIStore> self(this);
  std::string id = skin->Id();
  _advertisement->ShowRewardedVideo(
      [self, id] {
        // The tile chosen when the ad was asked for, if it is still the selected one.
        if (!self || !self->SelectedSkin() || self->SelectedSkin()->Id() != id) return;
        self->OpenCurrent(BOUGHT_WITH_AD);
        if (auto* soft = self->Soft()) soft->Spend(soft->Amount());
      },
      nullptr, nullptr, AdPlacements::BUY_SKIN_WITH_REWARDED);
}

void UIStore::OnAddSoftClicked() {
  if (!_advertisement) return;
  engine::Ref<UIStore> self(this);
  _advertisement->ShowRewardedVideo(
      [self] {
        if (!self) return;
        if (auto* soft = self->Soft()) soft->Earn(static_cast<float>(self->_economy.AddCurrencyAmount()));
      },
      nullptr, nullptr, AdPlacements::ADD_SOFT_IN_STORE);
}

// Only owned skins are noted, so OnCloseClick never goes back to one that was merely tried on.
void UIStore::RememberWorn() {
  _worn.clear();
  if (!_skinSystem) return;
  for (Skin* skin : _skinSystem->Current())
    if (skin->IsAvailable()) _worn.push_back(skin->Id());
}

// Replaces each worn but unowned skin with one of the same type: the one worn when the visit began
// or, failing that, the first owned one in the catalogue. If there is neither, the skin stays on.
// "SkinChanged" is raised even when nothing was swapped, because an owned skin may have been
// chosen during the visit.
void UIStore::OnCloseClick() {
  if (_skinSystem) {
    bool changed = false;
    for (Skin* current : _skinSystem->Current()) {
      if (current->IsAvailable()) continue;
      Skin* back = nullptr;
      for (const auto& id : _worn)
        if (Skin* worn = _skinSystem->GetSkinById(id); worn && worn->GetSkinType() == current->GetSkinType()) back = worn;
      if (!back)
        for (Skin* owned : _skinSystem->GetSkins())
          if (!back && owned->IsAvailable() && owned->GetSkinType() == current->GetSkinType()) back = owned;
      if (back) {
        _skinSystem->SelectSkin(*back);
        changed = true;
      }
    }
    // Told once after all the swaps, not once per skin.
    if (changed && _skinManager) _skinManager->SelectSkins();
  }
  if (_dispatcher) _dispatcher->Raise("SkinChanged");
}

void UIStore::RefreshTiles() {
  for (auto& element : _elements)
    if (element) element->UpdateStatus();
}

// A tab is marked when its own filter yields at least one locked skin, whichever page is open.
void UIStore::UpdateTabAlerts() {
  if (!_skinSystem) return;
  for (size_t i = 0; i < _pageButtons.size() && i < _filters.size(); ++i) {
    bool anyLocked = false;
    for (Skin* skin : _skinSystem->GetSkins(_filters[i].ToFilter()))
      if (auto* tarvo = dynamic_cast<TarvoSkin*>(skin); tarvo && tarvo->IsLocked()) anyLocked = true;
    if (_pageButtons[i]) _pageButtons[i]->UpdateAlert(anyLocked);
  }
}

void UIStore::RefreshButtons() {
  TarvoSkin* skin = SelectedSkin();
  // True only with a skin selected, which is why the price can be read below without another null
  // check.
  bool forSale = skin && !skin->IsAvailable();
  auto* soft = Soft();
  if (_buyButton) {
    _buyButton->gameObject().SetActive(forSale);
    // With too little currency the button stays visible but can't be pressed.
    _buyButton->interactable = forSale && soft && soft->IsEnough(static_cast<float>(skin->Cost()));
  }
  if (_watchAndBuyButton) _watchAndBuyButton->gameObject().SetActive(forSale);
  if (_priceText && forSale) _priceText->SetText(fmt::format("<sprite=0>{}", skin->Cost()));
  if (_ownedText) _ownedText->SetActive(skin && skin->IsAvailable());
}
