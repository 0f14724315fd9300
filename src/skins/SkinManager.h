#pragma once
// Decides before each level which building, fighter and colour skin every side shows:
// the player its own current skins, the neutral side the defaults in a fixed colour,
// each bot the defaults on the first levels and random looks later, always with a
// colour of its own. Buildings and fighters read the result through GetSkinByPlayer.
#include <map>
#include <memory>
#include <vector>

#include "battle/ISkinManager.h"
#include "battle/PlayerType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "skins/BuildingSkin.h"
#include "skins/ColorSkin.h"
#include "skins/CurrentSkinService.h"
#include "skins/FighterSkin.h"
#include "skins/MatchSkinProgress.h"
#include "skins/SkinManagerSelector.h"
#include "skins/SkinSystem.h"

class SkinManager : public engine::ComponentT<SkinManager> {
 public:
  // Working copies of the catalogue (the neutral colour is this manager's own);
  // null where the side has no such skin.
  struct SkinSetting {
    BuildingSkin* Building = nullptr;
    FighterSkin* Fighter = nullptr;
    ColorSkin* Color = nullptr;
  };

  // Up to this absolute level every bot wears the default building and fighter.
  static constexpr int DEFAULT_LOOKS_LAST_LEVEL = 5;
  // The first bot of the first catalogue level wears the "start_bot" colour on
  // stages below this one.
  static constexpr int START_BOT_STAGES = 2;
  static constexpr const char* BUILDING_GROUP = "building";
  static constexpr const char* FIGHTER_GROUP = "fighter";
  static constexpr const char* COLOR_GROUP = "color";
  static constexpr const char* START_BOT_GROUP = "start_bot";

  engine::Event<> SkinsChanged;

  SkinManager() { SetHooks(0); }
  SkinManager(const SkinManager& other);

  // Scene configuration: the neutral side's colour, kept as a copy.
  void SetNeutralColor(const ColorSkin& color);

  // Resolves the catalogue and the player's progress. A scene without the match
  // binds its own ISkinProgress.
  void Inject(engine::Container& container) override;
  // Binds this manager under its own type and under ISkinSelector (level loading),
  // the side of it the battle sees under ISkinManager, and the catalogue's skins in
  // use under ISkinService (the match controller).
  void BindTo(engine::Container& container);

  // Recomputes every side's setting as a whole, then raises SkinsChanged.
  void SelectSkins();
  // Empty references for a side that has no setting.
  SkinSetting GetSkinByPlayer(PlayerType type) const;

 private:
  struct Choices {
    std::vector<BuildingSkin*> Buildings;
    std::vector<FighterSkin*> Fighters;
    std::vector<ColorSkin*> Colors;
  };

  Choices CollectChoices() const;
  template <typename T>
  std::vector<T*> SkinsOfGroup(const char* group) const;
  SkinSetting DefaultLooks() const;
  SkinSetting HumanSetting() const;
  SkinSetting BotSetting(PlayerType bot, Choices& choices) const;
  ColorSkin* TakeColor(PlayerType bot, std::vector<ColorSkin*>& colors) const;
  bool WearsStartColor(PlayerType bot) const;
  void WarnAboutMissingColors() const;
  void RaiseSkinsChanged();

  engine::Ref<Quarnel::SkinSystem::SkinSystem> _skinSystem;
  engine::Ref<ISkinProgress> _progress;
  MatchSkinProgress _matchProgress;
  std::unique_ptr<ColorSkin> _neutralColor;
  std::map<PlayerType, SkinSetting> _playerSkinsDict;
  ISkinManager _battleView;
  CurrentSkinService _skinService;
  SkinManagerSelector _selector{*this};
};
