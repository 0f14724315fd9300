#pragma once
// Paints a building for its owner: the picture of the side's building skin in the
// side's colour, and a background that deepens from a pale tint to the side's main
// colour as the building fills up. A retired building fades to a quarter opacity.
#include <functional>
#include <vector>

#include "battle/IBuildingSkinSetter.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenHandle.h"

class Building;
class BuildingSkin;
class Population;
class SkinManager;
namespace engine {
class TemplateFieldReader;
}

class BuildingSkinSetter : public engine::ComponentT<BuildingSkinSetter, IBuildingSkinSetter> {
 public:
  static constexpr float INACTIVE_ALPHA = 0.25f;
  // The empty building's tint: this share of the way from white to the main colour.
  static constexpr float EMPTY_TINT_SHARE = 0.4f;
  // The smooth update reaches the main colour at this share of the cap.
  static constexpr float SMOOTH_FULL_SHARE = 0.8f;
  static constexpr float SMOOTH_SECONDS = 0.5f;

  BuildingSkinSetter() { SetHooks(0); }
  BuildingSkinSetter(const BuildingSkinSetter& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void SelectSkin(PlayerType currentPlayer, bool isInactive) override;

  // Editor-set. Without a background of its own the renderer on the parent is used.
  void SetBuildingSprite(engine::Ref<engine::SpriteRenderer> sprite) { _buildingSprite = std::move(sprite); }
  void SetBack(engine::Ref<engine::SpriteRenderer> back) { _back = std::move(back); }
  void SetAdditionalBacks(std::vector<engine::Ref<engine::SpriteRenderer>> backs) {
    _additionalBacks = std::move(backs);
  }

 private:
  void FindParts();
  bool OwnerIsNeutral(PlayerType currentPlayer) const;
  void SetBaseColors(engine::Color mainColor, bool isInactive);
  void ShowPicture(engine::Color spriteColor, const BuildingSkin* skin);
  float Fullness(float fullShare) const;
  void UpdateImmediate();
  void UpdateSmooth(engine::Color spriteColor);
  void ForEachBack(const std::function<void(engine::SpriteRenderer&)>& paint);
  engine::TweenHandle TweenColor(engine::SpriteRenderer& renderer, engine::Color color);
  void KillBackTweens();
  void KillTweens();

  std::vector<engine::Ref<engine::SpriteRenderer>> _additionalBacks;
  engine::Ref<engine::SpriteRenderer> _buildingSprite;
  engine::Ref<engine::SpriteRenderer> _back;
  engine::Ref<SkinManager> _skinManager;
  engine::Color _currentColor = engine::Color::White();
  engine::Color _baseColorMin = engine::Color::White();
  engine::Color _baseColorMax = engine::Color::White();
  engine::Ref<Population> _population;
  engine::Ref<Building> _building;
  bool _isBackLookedUp = false;
  // Nothing to blend between until a side's colour has been applied once.
  bool _hasColors = false;
  engine::Subscription _populationUpdated;
  engine::TweenHandle _spriteTween;
  std::vector<engine::TweenHandle> _backTweens;
};
