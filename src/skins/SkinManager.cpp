/*
 * Gives each side its building, fighter and colour as pointers to skins owned elsewhere: the skin
 * system's working copies, or this manager's own neutral colour. Inject has to come first, since
 * without a skin system SelectSkins only empties the map and raises the events. Otherwise
 * SelectSkins refills the map in one pass: neutral side, player, then bots. The bots share one
 * list of candidate colours that shrinks as colours are handed out, so two of them never wear the
 * same one.
 */
#include "skins/SkinManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"

using Quarnel::SkinSystem::Availability;
using Quarnel::SkinSystem::Filter;
using Quarnel::SkinSystem::Skin;

namespace {

template <typename T>
T* FirstOfKind(const std::vector<Skin*>& skins) {
  for (Skin* skin : skins)
    if (auto* typed = dynamic_cast<T*>(skin)) return typed;
  return nullptr;
}

// Uniform over the list. The looks are part of the state line, so they come from the
// simulation's stream and a seed replays them.
template <typename T>
T* Draw(const std::vector<T*>& items, engine::Random& random) {
  // An empty list takes nothing from the random stream. Below, the size serves as Range's
  // exclusive upper bound, so the result is a valid index.
  if (items.empty()) return nullptr;
  return items[static_cast<size_t>(random.Range(0, static_cast<int>(items.size())))];
}

template <typename T>
void Remove(std::vector<T*>& items, const T* item) {
  // Compares pointers, so a null item, such as the colour of a side that has none, removes
  // nothing.
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

bool InGroup(const Skin& skin, const char* group) {
  const auto& groups = skin.Groups();
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

}  // namespace

// Only the neutral colour is carried over, as a copy of its own. The references and the chosen
// looks start empty, so the copy needs its own Inject, and its _selector is bound to the copy, not
// to `other`.
SkinManager::SkinManager(const SkinManager& other) : ComponentT(other) {
  SetHooks(0);
  if (other._neutralColor) SetNeutralColor(*other._neutralColor);
}

void SkinManager::SetNeutralColor(const ColorSkin& color) { _neutralColor = std::make_unique<ColorSkin>(color); }

void SkinManager::Inject(engine::Container& container) {
  _skinSystem = container.Resolve<Quarnel::SkinSystem::SkinSystem>();
  _skinService.SetCatalogue(_skinSystem);
  _matchProgress.Inject(container);
  _progress = container.Resolve<ISkinProgress>();
  // A progress bound in the container takes precedence; the match-based one is the fallback, so
  // _progress is set whichever way the lookup goes.
  if (!_progress) _progress = engine::Ref<ISkinProgress>(_matchProgress);
  if (!_skinSystem) engine::Log::Warning(TypeName(), "No SkinSystem in the container; sides get no skins");
  if (!container.Has<ISkinProgress>() && !_matchProgress.HasMatch())
    engine::Log::Warning(TypeName(), "No GameplayController or LevelSystem in the container; "
                                     "skins are chosen as for the first stage of the first level");
}

void SkinManager::BindTo(engine::Container& container) {
  container.Bind<SkinManager>(*this);
  container.Bind<ISkinSelector>(_selector);
  container.Bind<ISkinManager>(_battleView);
  container.Bind<ISkinService>(_skinService);
}

void SkinManager::SelectSkins() {
  _playerSkinsDict.clear();
  if (!_skinSystem) {
    engine::Log::Warning(TypeName(), "No SkinSystem; no side has skins");
    RaiseSkinsChanged();
    return;
  }
  Choices choices = CollectChoices();
  SkinSetting neutral = DefaultLooks();
  // DefaultLooks leaves the colour null. The neutral colour comes from outside the catalogue, so
  // it takes nothing from the bots' choices.
  neutral.Color = _neutralColor.get();
  _playerSkinsDict[PlayerType::Neutral] = neutral;
  SkinSetting human = HumanSetting();
  // Has to happen before the first bot draws, or a bot could get the player's colour.
  Remove(choices.Colors, human.Color);
  _playerSkinsDict[PlayerType::First] = human;
  // The order of this list is also the order in which the bots use the random stream, so changing
  // it changes the looks for a given seed.
  for (PlayerType side : ALL_PLAYER_TYPES)
    if (IsBot(side)) _playerSkinsDict[side] = BotSetting(side, choices);
  WarnAboutMissingColors();
  RaiseSkinsChanged();
}

SkinManager::SkinSetting SkinManager::GetSkinByPlayer(PlayerType type) const {
  // The settings point into the catalogue: without it they point nowhere.
  if (!_skinSystem) return {};
  auto it = _playerSkinsDict.find(type);
  return it == _playerSkinsDict.end() ? SkinSetting{} : it->second;
}

SkinManager::Choices SkinManager::CollectChoices() const {
  return {SkinsOfGroup<BuildingSkin>(BUILDING_GROUP), SkinsOfGroup<FighterSkin>(FIGHTER_GROUP),
          SkinsOfGroup<ColorSkin>(COLOR_GROUP)};
}

// Owned or not, in catalogue order. The catalogue loader keeps each kind's group to
// that kind; anything else is left out rather than worn as the wrong kind.
template <typename T>
std::vector<T*> SkinManager::SkinsOfGroup(const char* group) const {
  std::vector<T*> skins;
  for (Skin* skin : _skinSystem->GetSkins(Filter{Availability::NoMatter, {group}}))
    if (auto* typed = dynamic_cast<T*>(skin)) skins.push_back(typed);
  return skins;
}

SkinManager::SkinSetting SkinManager::DefaultLooks() const {
  auto defaults = _skinSystem->GetDefaultSkins();
  return {FirstOfKind<BuildingSkin>(defaults), FirstOfKind<FighterSkin>(defaults), nullptr};
}

SkinManager::SkinSetting SkinManager::HumanSetting() const {
  auto current = _skinSystem->Current();
  return {FirstOfKind<BuildingSkin>(current), FirstOfKind<FighterSkin>(current), FirstOfKind<ColorSkin>(current)};
}

// Draw order is part of the result for a given seed: building, fighter, colour.
SkinManager::SkinSetting SkinManager::BotSetting(PlayerType bot, Choices& choices) const {
  SkinSetting setting = DefaultLooks();
  // At level 5 a bot keeps the defaults and draws only a colour; from level 6 it draws three
  // times. Buildings and fighters stay in their lists, so several bots may share one.
  if (_progress->AbsoluteLevelNum() > DEFAULT_LOOKS_LAST_LEVEL) {
    setting.Building = Draw(choices.Buildings, scene()->random());
    setting.Fighter = Draw(choices.Fighters, scene()->random());
  }
  setting.Color = TakeColor(bot, choices.Colors);
  return setting;
}

// The random colour is drawn even when the start colour replaces it, so that the
// later bots' draws do not depend on whether the replacement happened.
ColorSkin* SkinManager::TakeColor(PlayerType bot, std::vector<ColorSkin*>& colors) const {
  ColorSkin* color = Draw(colors, scene()->random());
  if (WearsStartColor(bot)) {
    // Searches what is left of the list: if the player already wears the start colour, the random
    // one stands.
    auto start = std::find_if(colors.begin(), colors.end(), [](ColorSkin* c) { return InGroup(*c, START_BOT_GROUP); });
    if (start != colors.end()) color = *start;
  }
  // Removes the colour actually worn; a random colour that was replaced stays available to later
  // bots.
  Remove(colors, color);
  return color;
}

bool SkinManager::WearsStartColor(PlayerType bot) const {
  // Levels and stages count from 0 here, so this covers stages 0 and 1 of the first level.
  return bot == PlayerType::Second && _progress->LevelNum() == 0 && _progress->CurrentStage() < START_BOT_STAGES;
}

void SkinManager::WarnAboutMissingColors() const {
  int missing = 0;
  for (const auto& [side, setting] : _playerSkinsDict) missing += IsBot(side) && !setting.Color;
  if (missing == 0) return;
  engine::Log::Warning(TypeName(), fmt::format("{0} bot sides have no colour: the group '{1}' needs a colour for "
                                               "the player and each of the seven bots",
                                               missing, COLOR_GROUP));
}

// Raised after the map is complete, so a listener can call GetSkinByPlayer for any side.
void SkinManager::RaiseSkinsChanged() {
  SkinsChanged.Invoke();
  _battleView.SkinsChanged.Invoke();
}
