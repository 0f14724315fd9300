#include "game/StateReport.h"

#include <fmt/format.h>

#include <cmath>

#include "battle/Building.h"
#include "battle/FighterGroupsSystem.h"
#include "battle/GrowthInformer.h"
#include "battle/FighterMovementSystem.h"
#include "battle/Fighter.h"
#include "battle/Population.h"
#include "battle/Tower.h"
#include "economy/CurrencyManager.h"
#include "engine/GameObject.h"
#include "game/GameWorld.h"
#include "input/InputManager.h"
#include "input/TargetArrow.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"
#include "match/LevelSystem.h"
#include "services/RecordingAnalytics.h"
#include "skins/SkinManager.h"

namespace {

std::vector<engine::Ref<Building>> CurrentBuildings(GameWorld& world) {
  auto level = world.Levels().CurrentLevel();
  return level ? level->Buildings() : std::vector<engine::Ref<Building>>{};
}

int IndexOf(const std::vector<engine::Ref<Building>>& buildings, const engine::Ref<Building>& b) {
  for (size_t i = 0; i < buildings.size(); ++i)
    if (buildings[i] == b) return static_cast<int>(i);
  return -1;
}

// The growth sign as the player sees it: the plus floating, the pause sign, or nothing.
const char* GrowthSign(const GrowthInformer* sign) {
  if (!sign || !sign->IsShown()) return "hidden";
  return sign->IsGrowingEffectOn() ? "plus" : "pause";
}

OrderedJson IndexOrNull(int index) { return index < 0 ? OrderedJson(nullptr) : OrderedJson(index); }

std::string Name(PlayerType p) { return std::string(PlayerTypeName(p)); }

}  // namespace

StateReport::StateReport(GameWorld& world) : _world(world) {
  _channel = world.Channel().Subscribe([this](const std::string& name) { _uiEvents.push_back(name); });
  _sentSubscription = InputManager::Sent.Subscribe([this] { ++_sent; });
}

OrderedJson StateReport::Number(float value) {
  // JSON has no infinity or NaN: such a value is a bug elsewhere, shown as null rather than a crash.
  if (!std::isfinite(value)) return nullptr;
  return OrderedJson::parse(fmt::format("{}", value));
}

OrderedJson StateReport::State() {
  auto& gameplay = _world.Gameplay();
  auto& catalogue = _world.Catalogue();
  OrderedJson line;
  line["t"] = Number(_world.GetScene().time().time);
  line["running"] = gameplay.IsGameStarted();
  line["stage"] = gameplay.CurrentStage();
  line["absoluteLevel"] = gameplay.AbsoluteLevelNum();
  line["levelNum"] = catalogue.LevelNum();
  line["rawLevel"] = catalogue.RawLevelNum();
  line["buildings"] = Buildings();
  line["fighters"] = Fighters();
  line["groups"] = Groups();
  line["sides"] = Sides();
  line["currencies"] = Currencies();
  line["input"] = Input();
  line["sent"] = _sent;
  _sent = 0;
  line["uiEvents"] = _uiEvents;
  _uiEvents.clear();
  line["analytics"] = Analytics();
  line["prefs"] = Prefs();
  return line;
}

OrderedJson StateReport::Buildings() const {
  OrderedJson list = OrderedJson::array();
  auto buildings = CurrentBuildings(_world);
  for (size_t i = 0; i < buildings.size(); ++i) {
    auto& b = *buildings[i];
    auto population = b.GetPopulation();
    engine::Vec3 pos = b.transform().position();
    OrderedJson entry;
    entry["i"] = i;
    entry["owner"] = Name(b.Owner());
    entry["population"] = population ? population->CurrentPopulation() : 0;
    entry["cap"] = population ? population->CurrentCap() : 0;
    entry["rate"] = Number(population ? population->PopulationSpeed() : 0.f);
    entry["inactive"] = b.IsInactive();
    entry["tower"] = static_cast<bool>(b.GetComponent<Tower>());
    entry["selected"] = b.IsSelected();
    entry["pos"] = {Number(pos.x), Number(pos.y)};
    entry["scale"] = Number(b.transform().localScale().x);
    auto sign = b.gameObject().GetComponentInChildren<GrowthInformer>(true);
    std::string shown = GrowthSign(sign.Get());
    entry["growing"] = shown == "plus";
    entry["growthSign"] = shown;
    list.push_back(entry);
  }
  return list;
}

OrderedJson StateReport::Fighters() const {
  std::map<int, int> counts;
  auto movement = _world.GetContainer().Resolve<FighterMovementSystem>();
  if (movement)
    for (auto& f : movement->Fighters())
      if (f) ++counts[static_cast<int>(f->Owner())];
  OrderedJson sides = OrderedJson::object();
  for (auto [side, count] : counts) sides[Name(static_cast<PlayerType>(side))] = count;
  return sides;
}

OrderedJson StateReport::Groups() const {
  OrderedJson list = OrderedJson::array();
  auto buildings = CurrentBuildings(_world);
  for (auto& group : FighterGroupsSystem::GetActiveGroups()) {
    OrderedJson entry;
    entry["slot"] = group->Id();
    entry["owner"] = Name(group->Owner());
    entry["amount"] = group->Amount();
    entry["source"] = IndexOrNull(IndexOf(buildings, group->Source()));
    entry["target"] = IndexOrNull(IndexOf(buildings, group->Target()));
    list.push_back(entry);
  }
  return list;
}

OrderedJson StateReport::Sides() const {
  OrderedJson sides = OrderedJson::object();
  auto& skins = _world.Skins();
  for (PlayerType side : ALL_PLAYER_TYPES) {
    auto setting = skins.GetSkinByPlayer(side);
    if (!setting.Building && !setting.Fighter && !setting.Color) continue;
    auto id = [](const auto* skin) { return skin ? OrderedJson(skin->Id()) : OrderedJson(nullptr); };
    sides[Name(side)] = {{"building", id(setting.Building)}, {"fighter", id(setting.Fighter)},
                         {"color", id(setting.Color)}};
  }
  return sides;
}

OrderedJson StateReport::Currencies() const {
  OrderedJson all = OrderedJson::object();
  if (auto* manager = _world.Currencies())
    for (auto* currency : manager->GetAvailableCurrencies()) all[currency->Type()] = Number(currency->Amount());
  return all;
}

OrderedJson StateReport::Prefs() const {
  OrderedJson all = OrderedJson::object();
  auto& prefs = _world.GetPrefs();
  for (const auto& key : prefs.Keys()) {
    auto value = prefs.Get(key);
    if (!value) continue;
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, float>) all[key] = Number(v);
          else all[key] = v;
        },
        *value);
  }
  return all;
}

OrderedJson StateReport::Input() const {
  OrderedJson input;
  auto buildings = CurrentBuildings(_world);
  OrderedJson sources = OrderedJson::array();
  auto manager = _world.GetScene().FindObjectOfType<InputManager>();
  if (manager)
    for (auto& source : manager->ActiveSources()) sources.push_back(IndexOrNull(IndexOf(buildings, source)));
  input["sources"] = sources;
  input["target"] = manager ? IndexOrNull(IndexOf(buildings, manager->TargetCandidate())) : OrderedJson(nullptr);
  auto arrows = _world.GetScene().FindObjectOfType<TargetArrow>();
  input["arrows"] = arrows ? static_cast<int>(arrows->Arrows().size()) : 0;
  return input;
}

OrderedJson StateReport::Analytics() {
  OrderedJson list = OrderedJson::array();
  for (auto& record : _world.Analytics().TakeRecent())
    list.push_back(OrderedJson::parse(RecordingAnalytics::ToJsonLine(record)));
  return list;
}
