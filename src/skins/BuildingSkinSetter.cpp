#include "skins/BuildingSkinSetter.h"

#include "battle/Building.h"
#include "battle/Population.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldCodec.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"
#include "skins/SkinManager.h"

using engine::Color;
using engine::SpriteRenderer;

BuildingSkinSetter::BuildingSkinSetter(const BuildingSkinSetter& other)
    : ComponentT(other),
      _additionalBacks(other._additionalBacks),
      _buildingSprite(other._buildingSprite),
      _back(other._back) {
  SetHooks(0);
}

void BuildingSkinSetter::RemapRefs(const engine::CloneMap& map) {
  for (auto& back : _additionalBacks) map.RemapInPlace(back);
  map.RemapInPlace(_buildingSprite);
  map.RemapInPlace(_back);
}

void BuildingSkinSetter::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_additionalBacks", _additionalBacks).Field("_buildingSprite", _buildingSprite).Field("_back", _back);
}

void BuildingSkinSetter::Inject(engine::Container& container) { _skinManager = container.Resolve<SkinManager>(); }

void BuildingSkinSetter::Awake() { FindParts(); }

void BuildingSkinSetter::OnDestroy() {
  KillTweens();
  _populationUpdated.Reset();
}

// The building may ask for its skin before this component wakes (an inactive stage),
// so the parts are found on whichever comes first.
void BuildingSkinSetter::FindParts() {
  if (!_building) _building = GetComponent<Building>();
  if (_population) return;
  _population = GetComponent<Population>();
  if (_population) _populationUpdated = _population->PopulationUpdated.Subscribe([this] { UpdateImmediate(); });
}

void BuildingSkinSetter::SelectSkin(PlayerType currentPlayer, bool isInactive) {
  FindParts();
  if (!_skinManager) return;
  SkinManager::SkinSetting setting = _skinManager->GetSkinByPlayer(currentPlayer);
  if (!setting.Color) return;  // a side without a colour keeps the look it has
  KillTweens();
  const ColorPalette& palette = setting.Color->Palette();
  Color spriteColor = OwnerIsNeutral(currentPlayer) ? Color::White() : palette.SpawnerLevel2.Color;
  SetBaseColors(palette.SpawnerLevel0.Color, isInactive);
  if (isInactive) UpdateSmooth(spriteColor.WithAlpha(INACTIVE_ALPHA));
  else ShowPicture(spriteColor, setting.Building);
}

void BuildingSkinSetter::SetBaseColors(Color mainColor, bool isInactive) {
  _baseColorMax = mainColor;
  _baseColorMin = Color::Lerp(Color::White(), _baseColorMax, EMPTY_TINT_SHARE);
  if (isInactive) {
    _baseColorMin.a = INACTIVE_ALPHA;
    _baseColorMax.a = INACTIVE_ALPHA;
  }
  _hasColors = true;
}

// A retired building keeps its picture; only an active one takes the side's.
void BuildingSkinSetter::ShowPicture(Color spriteColor, const BuildingSkin* skin) {
  if (_buildingSprite) {
    _buildingSprite->color = spriteColor;
    if (skin) _buildingSprite->sprite = skin->SpawnerLevel0Skin();
  }
  UpdateImmediate();
}

// The building's own view of its owner decides the picture's tint.
bool BuildingSkinSetter::OwnerIsNeutral(PlayerType currentPlayer) const {
  return (_building ? _building->Owner() : currentPlayer) == PlayerType::Neutral;
}

// Population between 0 and this share of the cap, as 0..1.
float BuildingSkinSetter::Fullness(float fullShare) const {
  if (!_population) return 0;
  float full = fullShare * static_cast<float>(_population->CurrentCap());
  if (full <= 0) return 0;
  return engine::mathf::Clamp01(static_cast<float>(_population->CurrentPopulation()) / full);
}

// A fade still running would overwrite the new colour, so it stops.
void BuildingSkinSetter::UpdateImmediate() {
  if (!_hasColors) return;
  KillBackTweens();
  _currentColor = Color::Lerp(_baseColorMin, _baseColorMax, Fullness(1));
  ForEachBack([this](SpriteRenderer& back) { back.color = _currentColor; });
}

void BuildingSkinSetter::UpdateSmooth(Color spriteColor) {
  _currentColor = Color::Lerp(_baseColorMin, _baseColorMax, Fullness(SMOOTH_FULL_SHARE));
  if (_buildingSprite) _spriteTween = TweenColor(*_buildingSprite, spriteColor);
  ForEachBack([this](SpriteRenderer& back) { _backTweens.push_back(TweenColor(back, _currentColor)); });
}

// Without a list of its own: the colour follows the population, so this runs often.
void BuildingSkinSetter::ForEachBack(const std::function<void(SpriteRenderer&)>& paint) {
  if (!_back && !_isBackLookedUp) {
    _isBackLookedUp = true;
    engine::GameObject* parent = gameObject().parent();
    if (parent) _back = parent->GetComponent<SpriteRenderer>();
  }
  if (_back) paint(*_back);
  for (const auto& back : _additionalBacks)
    if (back) paint(*back);
}

// Outside a scene there is no clock to fade with: the colour is set at once.
engine::TweenHandle BuildingSkinSetter::TweenColor(SpriteRenderer& renderer, Color color) {
  if (!scene()) {
    renderer.color = color;
    return {};
  }
  SpriteRenderer* target = &renderer;
  return scene()
      ->tweens()
      .To([target] { return target->color; }, [target](Color c) { target->color = c; }, color, SMOOTH_SECONDS,
          renderer.Life())
      .SetId(InstanceId());
}

void BuildingSkinSetter::KillBackTweens() {
  for (auto& tween : _backTweens) tween.Kill();
  _backTweens.clear();
}

void BuildingSkinSetter::KillTweens() {
  _spriteTween.Kill();
  KillBackTweens();
}
