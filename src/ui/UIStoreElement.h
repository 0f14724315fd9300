#pragma once
// One skin tile of the store (and of the reward box): the skin drawn in the tile's
// colour, a mark while it is the current skin of its kind, a highlight while selected,
// a lock while it waits for an ad, and its price until it is owned.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/TweenHandle.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

class ColorSkin;
class TarvoSkin;
class UIStore;
namespace Quarnel::SkinSystem {
class SkinSystem;
}
namespace engine {
class TemplateFieldReader;
}

class UIStoreElement : public engine::ComponentT<UIStoreElement> {
 public:
  static constexpr float SELECT_FADE_SECONDS = 0.1f;
  static constexpr float APPEAR_SECONDS = 0.15f;
  static constexpr float MARK_IN_SECONDS = 0.5f;
  static constexpr float MARK_OUT_SECONDS = 0.3f;

  UIStoreElement() { SetHooks(0); }
  UIStoreElement(const UIStoreElement& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  // A store tile: it appears after `delay` (at once `withoutEffect`) and taps select it.
  void Initialize(TarvoSkin& skin, const ColorSkin* colorSkin, UIStore& uiStore, float delay, bool withoutEffect);
  // A reward tile: shown at once, no lock, taps do nothing.
  void Initialize(TarvoSkin& skin, const ColorSkin* colorSkin);
  void ButtonOnClicked();
  void Select();
  void Deselect();
  void UpdateStatus();

  // The catalogue's copy; none before Initialize.
  TarvoSkin* Skin() const { return _skin; }
  bool IsSelected() const { return _selected; }

 private:
  void SetUp(TarvoSkin& skin, const ColorSkin* colorSkin);
  void SetIcons();
  void ShowGroup(const engine::Ref<engine::GameObject>& group, bool visible);
  void FadeSelection(float alpha);
  void ScaleMark(bool current);
  void KillTweens();

  engine::Ref<engine::UIImage> _buildingIcon0;
  engine::Ref<engine::GameObject> _buildingGroup;
  std::vector<engine::Ref<engine::UIImage>> _fighterIcons;  // _fighterIcon0.._fighterIcon2
  engine::Ref<engine::GameObject> _fighterGroup;
  std::vector<engine::Ref<engine::UIImage>> _colorIcons;  // _colorIcon0.._colorIcon2
  engine::Ref<engine::GameObject> _colorGroup;
  engine::Ref<engine::GameObject> _selectAsCurrent;
  engine::Ref<engine::UIImage> _selection;
  engine::Ref<engine::GameObject> _locker;
  engine::Ref<engine::UIText> _costText;  // the price while not owned

  engine::Ref<UIStore> _store;
  const ColorSkin* _currentColor = nullptr;  // a catalogue copy, like the skin
  engine::Ref<Quarnel::SkinSystem::SkinSystem> _skinSystem;
  TarvoSkin* _skin = nullptr;  // the catalogue outlives the screens
  bool _isRewardTile = false;
  bool _selected = false;
  engine::TweenHandle _markTween, _selectionTween, _appearTween;
  engine::Subscription _click;
};
