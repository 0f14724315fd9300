/*
 * Fills one skin tile and keeps its mark, lock, price and highlight in step with the skin. Both
 * Initialize overloads go through SetUp, which resets what an earlier skin left behind and draws
 * the icons, and then UpdateStatus, which reads the skin's state and can be called again alone
 * when only that state changed. A tap travels from the button to the store's SelectElement; Select
 * and Deselect change just the tile's own flag and highlight. Inject has to run before Initialize,
 * since the mark and a colour skin's fighter icons depend on the skin system.
 */
#include "ui/UIStoreElement.h"

#include <fmt/format.h>

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Transform.h"
#include "engine/TweenManager.h"
#include "engine/UIButton.h"
#include "skins/BuildingSkin.h"
#include "skins/ColorSkin.h"
#include "skins/FighterSkin.h"
#include "skins/SkinSystem.h"
#include "skins/TarvoSkin.h"
#include "ui/UIStore.h"

namespace {

void Tint(const engine::Ref<engine::UIImage>& image, const Palette& entry) {
  // The frontend draws no materials: a material entry shows its colour.
  if (image) image->color = entry.Color;
}

void SetScale(engine::GameObject& object, float scale) {
  object.transform().SetLocalScale(engine::Vec3{scale, scale, scale});
}

}  // namespace

// Copies only the references the screen wrote. The skin, the store, the tweens and the click
// subscription stay with the source: a clone gets its own through Inject, Awake and Initialize.
UIStoreElement::UIStoreElement(const UIStoreElement& other)
    : ComponentT(other),
      _buildingIcon0(other._buildingIcon0),
      _buildingGroup(other._buildingGroup),
      _fighterIcons(other._fighterIcons),
      _fighterGroup(other._fighterGroup),
      _colorIcons(other._colorIcons),
      _colorGroup(other._colorGroup),
      _selectAsCurrent(other._selectAsCurrent),
      _selection(other._selection),
      _locker(other._locker),
      _costText(other._costText) {
  SetHooks(0);
}

// The copied references still point into the source tile's objects; unmapped, a clone would draw
// its skin on the source's icons.
void UIStoreElement::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_buildingIcon0);
  map.RemapInPlace(_buildingGroup);
  for (auto& icon : _fighterIcons) map.RemapInPlace(icon);
  map.RemapInPlace(_fighterGroup);
  for (auto& icon : _colorIcons) map.RemapInPlace(icon);
  map.RemapInPlace(_colorGroup);
  map.RemapInPlace(_selectAsCurrent);
  map.RemapInPlace(_selection);
  map.RemapInPlace(_locker);
  map.RemapInPlace(_costText);
}

void UIStoreElement::ReadFields(engine::TemplateFieldReader& reader) {
  // Sized first because the loop below binds each slot by reference.
  _fighterIcons.resize(3);
  _colorIcons.resize(3);
  reader.Field("_buildingIcon0", _buildingIcon0).Field("_buildingGroup", _buildingGroup);
  for (size_t i = 0; i < 3; ++i)
    reader.Field(fmt::format("_fighterIcon{}", i), _fighterIcons[i]).Field(fmt::format("_colorIcon{}", i), _colorIcons[i]);
  reader.Field("_fighterGroup", _fighterGroup)
      .Field("_colorGroup", _colorGroup)
      .Field("_selectAsCurrent", _selectAsCurrent)
      .Field("_selection", _selection)
      .Field("_locker", _locker)
      .Field("_costText", _costText);
}

void UIStoreElement::Inject(engine::Container& container) {
  _skinSystem = container.Resolve<Quarnel::SkinSystem::SkinSystem>();
}

void UIStoreElement::Awake() {
  auto button = GetComponent<engine::UIButton>();
  if (!button) return;
  // The handler tests a Ref and not a bare this, so a click that comes after the tile is gone does
  // nothing.
  engine::Ref<UIStoreElement> self(this);
  _click = button->OnClick.Subscribe([self] {
    if (self) self->ButtonOnClicked();
  });
}

void UIStoreElement::OnDisable() { KillTweens(); }
void UIStoreElement::OnDestroy() { KillTweens(); }

void UIStoreElement::KillTweens() {
  _markTween.Kill();
  _selectionTween.Kill();
  _appearTween.Kill();
}

void UIStoreElement::Initialize(TarvoSkin& skin, const ColorSkin* colorSkin, UIStore& uiStore, float delay,
                                bool withoutEffect) {
  _store = engine::Ref<UIStore>(&uiStore);
  _isRewardTile = false;
  SetUp(skin, colorSkin);
  // Zero first, so a delayed tile stays unseen until its turn; without a scene there are no
  // tweens, and it takes full size at once.
  SetScale(gameObject(), 0);
  if (withoutEffect || !scene()) {
    SetScale(gameObject(), 1);
  } else {
    engine::Transform* tile = &transform();
    _appearTween = scene()->tweens()
                       .To([tile] { return tile->localScale(); }, [tile](engine::Vec3 s) { tile->SetLocalScale(s); },
                           engine::Vec3::One(), APPEAR_SECONDS, Life())
                       .SetDelay(delay);
  }
  // Last, because SetUp has just shrunk the mark to zero and this brings it back if the skin is
  // current.
  UpdateStatus();
}

void UIStoreElement::Initialize(TarvoSkin& skin, const ColorSkin* colorSkin) {
  _store = {};
  _isRewardTile = true;
  SetUp(skin, colorSkin);
  SetScale(gameObject(), 1);
  UpdateStatus();
}

void UIStoreElement::SetUp(TarvoSkin& skin, const ColorSkin* colorSkin) {
  // A tween still running for the previous skin would write over the scale and alpha reset below.
  KillTweens();
  _skin = &skin;
  _currentColor = colorSkin;
  _selected = false;
  // Named after the skin, so a scenario can tap it and its labels read apart.
  gameObject().SetName(skin.Id());
  if (_costText) _costText->gameObject().SetName(skin.Id() + "Cost");
  if (_selectAsCurrent) SetScale(*_selectAsCurrent, 0);
  if (_selection) _selection->color.a = 0;
  SetIcons();
}

void UIStoreElement::ShowGroup(const engine::Ref<engine::GameObject>& group, bool visible) {
  if (group) group->SetActive(visible);
}

void UIStoreElement::SetIcons() {
  const ColorPalette* tint = _currentColor ? &_currentColor->Palette() : nullptr;
  auto* building = dynamic_cast<BuildingSkin*>(_skin);
  auto* fighter = dynamic_cast<FighterSkin*>(_skin);
  auto* color = dynamic_cast<ColorSkin*>(_skin);
  ShowGroup(_buildingGroup, building != nullptr);
  // A colour skin needs two groups: its own swatches and the fighter icons that show the colour in
  // use.
  ShowGroup(_fighterGroup, fighter != nullptr || color != nullptr);
  ShowGroup(_colorGroup, color != nullptr);
  if (building && _buildingIcon0) {
    _buildingIcon0->sprite = building->SpawnerLevel0Skin();
    if (tint) Tint(_buildingIcon0, tint->SpawnerLevel0);
  }
  if (fighter)
    for (auto& icon : _fighterIcons) {
      if (!icon) continue;
      icon->sprite = fighter->Skin();
      if (tint) Tint(icon, tint->Fighter);
    }
  if (color) {
    // A colour skin is painted from its own palette, so the tint taken from the current colour
    // plays no part here.
    const ColorPalette& own = color->Palette();
    const Palette* entries[] = {&own.SpawnerLevel0, &own.SpawnerLevel1, &own.SpawnerLevel2};
    for (size_t i = 0; i < _colorIcons.size() && i < 3; ++i) Tint(_colorIcons[i], *entries[i]);
    // The worn fighters, in this colour.
    const FighterSkin* worn = nullptr;
    // Should several fighter skins be current, the last one wins; with none, the icons keep the
    // sprite they had and only take the colour.
    if (_skinSystem)
      for (auto* current : _skinSystem->Current())
        if (auto* wornFighter = dynamic_cast<const FighterSkin*>(current)) worn = wornFighter;
    for (auto& icon : _fighterIcons) {
      if (icon && worn) icon->sprite = worn->Skin();
      Tint(icon, own.Fighter);
    }
  }
}

void UIStoreElement::ButtonOnClicked() {
  if (_store && !_isRewardTile) _store->SelectElement(*this);
}

void UIStoreElement::Select() {
  _selected = true;
  FadeSelection(1);
}

void UIStoreElement::Deselect() {
  _selected = false;
  FadeSelection(0);
}

void UIStoreElement::FadeSelection(float alpha) {
  if (!_selection || !scene()) return;
  // Killing the old fade first keeps two tweens off one alpha. The new one sets out from the alpha
  // reached, so a tile reselected at 0.4 goes from 0.4 to 1 without a jump.
  _selectionTween.Kill();
  engine::Ref<engine::UIImage> image = _selection;
  _selectionTween = scene()->tweens().To([image] { return image ? image->color.a : 0.f; },
                                         [image](float a) { if (image) image->color.a = a; }, alpha,
                                         SELECT_FADE_SECONDS, image->Life());
}

void UIStoreElement::UpdateStatus() {
  if (!_skin) return;
  ScaleMark(_skinSystem && _skinSystem->IsSelected(*_skin));
  // A reward tile shows the skin only: the box's own buttons say what it costs.
  if (_locker) _locker->SetActive(_skin->IsLocked() && !_isRewardTile);
  if (_costText) {
    _costText->gameObject().SetActive(!_skin->IsAvailable() && !_isRewardTile);
    _costText->SetText(fmt::format("<sprite=0>{}", _skin->Cost()));
  }
}

void UIStoreElement::ScaleMark(bool current) {
  if (!_selectAsCurrent) return;
  if (!scene()) return SetScale(*_selectAsCurrent, current ? 1.f : 0.f);
  // A mark still growing must not fight one told to shrink. Growing takes 0.5 s with a bounce,
  // shrinking 0.3 s at an even pace.
  _markTween.Kill();
  engine::Transform* mark = &_selectAsCurrent->transform();
  float end = current ? 1.f : 0.f;
  _markTween = scene()->tweens()
                   .To([mark] { return mark->localScale(); }, [mark](engine::Vec3 s) { mark->SetLocalScale(s); },
                       engine::Vec3{end, end, end}, current ? MARK_IN_SECONDS : MARK_OUT_SECONDS, _selectAsCurrent->Life())
                   .SetEase(current ? engine::Ease::OutBounce : engine::Ease::Linear);
}
