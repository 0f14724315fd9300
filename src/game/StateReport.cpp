/*
 * Builds one JSON object per query that describes the running game. The constructor subscribes to
 * events, and its callbacks fill counters and lists between queries. State() then reads the world,
 * adds what was gathered and resets the sent, refused, UI event and sound records, while analytics
 * advance by a read index. A query therefore consumes events: a second one straight after it no
 * longer shows them. Keys keep the order in which the code adds them, because the JSON type is the
 * ordered one.
 */
#include "game/StateReport.h"

#include <fmt/format.h>

#include <cmath>

#include "battle/Building.h"
#include "battle/FighterGroupsSystem.h"
#include "battle/GrowthInformer.h"
#include "battle/FighterMovementSystem.h"
#include "battle/Fighter.h"
#include "battle/Population.h"
#include "battle/SendCommandQueue.h"
#include "battle/Tower.h"
#include "economy/CurrencyManager.h"
#include "economy/MetaController.h"
#include "economy/OfflineEarning.h"
#include "skins/Fillbox.h"
#include "skins/SkinSystem.h"
#include "skins/TarvoSkin.h"
#include "engine/GameObject.h"
#include "engine/GamePace.h"
#include "game/ActiveScreens.h"
#include "game/BattleSounds.h"
#include "game/DebugToolDriver.h"
#include "game/GameWorld.h"
#include "input/InputManager.h"
#include "input/TargetArrow.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"
#include "match/LevelSystem.h"
#include "services/LocalAnalyticsSdk.h"
#include "skins/SkinManager.h"

namespace {

// An empty list stands in for a missing level, so callers can loop without a check of their own.
std::vector<engine::Ref<Building>> CurrentBuildings(GameWorld& world) {
  auto level = world.Levels().CurrentLevel();
  return level ? level->Buildings() : std::vector<engine::Ref<Building>>{};
}

// The position is how a line refers to a building. It matches the "i" written by Buildings(), as
// both come from the current level's list; -1 means the building is not in it.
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

// From::Start leaves the read index at 0, so the first line also lists records made before this
// object existed. With 7 records already there, From::Now starts at index 7 and skips them.
StateReport::StateReport(GameWorld& world, From from)
    : _world(world), _analyticsRead(from == From::Now ? world.Analytics().Records().size() : 0) {
  // This callback and those below capture this, so the report must stay at the same address while
  // it is subscribed.
  _channel = world.Channel().Subscribe([this](const std::string& name) { _uiEvents.push_back(name); });
  _sentSubscription = InputManager::Sent(world.GetScene()).Subscribe([this] { ++_sent; });
  // Without a send queue there is nothing to subscribe to, and "refused" stays 0 in the lines.
  if (auto commands = world.GetContainer().Resolve<SendCommandQueue>())
    _refusedSubscription = commands->Refused.Subscribe([this](const SendCommand&, SendRefusal) { ++_refused; });
  if (auto* sounds = world.Sounds())
    _soundSubscription = sounds->Played.Subscribe([this](SoundEffect e) { ++_sounds[SoundEffectIndex(e)]; });
}

OrderedJson StateReport::Number(float value) {
  // JSON has no infinity or NaN: such a value is a bug elsewhere, shown as null rather than a crash.
  if (!std::isfinite(value)) return nullptr;
  // Going through text keeps the float's short form: 0.1f widened straight to double would print
  // as 0.10000000149011612, while the parsed text gives 0.1.
  return OrderedJson::parse(fmt::format("{}", value));
}

OrderedJson StateReport::State() {
  auto& gameplay = _world.Gameplay();
  auto& catalogue = _world.Catalogue();
  OrderedJson line;
  line["t"] = Number(_world.GetScene().time().time);
  line["running"] = gameplay.IsGameStarted();
  if (engine::GamePace::Of(_world.GetScene()).IsHeld()) line["paused"] = true;  // only when held: older lines stay
  line["stage"] = gameplay.CurrentStage();
  line["absoluteLevel"] = gameplay.AbsoluteLevelNum();
  line["levelNum"] = catalogue.LevelNum();
  line["rawLevel"] = catalogue.RawLevelNum();
  line["buildings"] = Buildings();
  line["fighters"] = Fighters();
  line["groups"] = Groups();
  line["sides"] = Sides();
  line["currencies"] = Currencies();
  line["fillbox"] = FillboxJson();
  line["skins"] = SkinsJson();
  line["upgrades"] = UpgradesJson();
  line["offline"] = OfflineJson();
  line["input"] = Input();
  ActiveScreens screens(_world.GetScene());
  line["screen"] = screens.Names();
  line["texts"] = screens.Texts();
  // Written first and zeroed after, so a line holds the count since the previous one: 3 sends and
  // then 2 more give 3 and 2, not 3 and 5.
  line["sent"] = _sent;
  _sent = 0;
  line["refused"] = _refused;  // send commands the battle turned down since the last line
  _refused = 0;
  line["uiEvents"] = _uiEvents;
  _uiEvents.clear();
  line["analytics"] = Analytics();
  line["ads"] = Ads();
  line["vibrations"] = Vibrations();
  line["sounds"] = Sounds();  // effects the match played since the last line, heard or not
  line["opened"] = _world.Services().Browser().Opened();
  // The key is left out until there is a request. State() does not clear the records, so callbacks
  // that arrive later still show up in the counts of later lines.
  if (!_adRequests.empty()) line["adRequests"] = AdRequestsJson();
  line["prefs"] = Prefs();
  // A null answer from the driver leaves the key out instead of writing "debug": null.
  if (_withDebugTool)
    if (OrderedJson debug = DebugToolDriver::State(_world); !debug.is_null()) line["debug"] = debug;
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
    // A building without a population component reports 0 for population, cap and rate, so the
    // three keys are present in each entry.
    entry["population"] = population ? population->CurrentPopulation() : 0;
    entry["cap"] = population ? population->CurrentCap() : 0;
    entry["rate"] = Number(population ? population->PopulationSpeed() : 0.f);
    entry["inactive"] = b.IsInactive();
    entry["tower"] = static_cast<bool>(b.GetComponent<Tower>());
    entry["selected"] = b.IsSelected();
    entry["pos"] = {Number(pos.x), Number(pos.y)};
    entry["scale"] = Number(b.transform().localScale().x);
    auto sign = b.gameObject().GetComponentInChildren<GrowthInformer>(true);
    // Both keys below derive from this one string and cannot disagree: "growing" is true for
    // "plus" and false for "pause" as well as "hidden".
    std::string shown = GrowthSign(sign.Get());
    entry["growing"] = shown == "plus";
    entry["growthSign"] = shown;
    list.push_back(entry);
  }
  return list;
}

OrderedJson StateReport::Fighters() const {
  // The map sorts by the side's enum value, so the key order does not depend on the order in which
  // fighters are stored. A side without fighters gets no key.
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
  for (auto& group : FighterGroupsSystem::Of(_world.GetScene()).GetActiveGroups()) {
    OrderedJson entry;
    entry["slot"] = group->Id();
    entry["owner"] = Name(group->Owner());
    entry["amount"] = group->Amount();
    // Source and target are positions in the building list of the same line: a group going from
    // the third building to the first has source 2 and target 0. A building outside the list
    // becomes null.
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
    // A side with no skin at all is left out; with at least one of the three set, the missing ones
    // are written as null.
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

OrderedJson StateReport::FillboxJson() const {
  auto box = _world.GetContainer().Resolve<Fillbox>();
  // Null tells a world without a fillbox apart from a fillbox at progress 0.
  if (!box) return nullptr;
  return {{"progress", Number(box->Progress())}, {"steps", box->FillTimesToComplete()}, {"full", box->IsFull()}};
}

OrderedJson StateReport::SkinsJson() const {
  OrderedJson all = OrderedJson::object();
  auto skins = _world.GetContainer().Resolve<Quarnel::SkinSystem::SkinSystem>();
  if (!skins) return all;
  for (auto* skin : skins->GetSkins()) {
    auto* tarvo = dynamic_cast<TarvoSkin*>(skin);
    // The lock state exists only on TarvoSkin. For another kind of skin the cast gives null and
    // "locked" is false, which here also means not applicable.
    all[skin->Id()] = {{"owned", skin->IsAvailable()}, {"locked", tarvo && tarvo->IsLocked()},
                       {"current", skins->IsSelected(*skin)}};
  }
  return all;
}

OrderedJson StateReport::UpgradesJson() const {
  OrderedJson all = OrderedJson::object();
  auto meta = _world.GetContainer().Resolve<MetaController>();
  if (!meta) return all;
  // The start and spawn values are asked for PlayerType::First, so this section describes that
  // side alone.
  all["Start"] = {{"level", meta->PlayerStartPopulationLevel()},
                  {"value", Number(meta->GetStartPopulation(PlayerType::First))},
                  {"cost", Number(meta->GetStartPopulationCost())}};
  all["Spawn"] = {{"level", meta->PlayerSpawnLevel()}, {"value", Number(meta->GetPopulationRate(PlayerType::First))},
                  {"cost", Number(meta->GetPopulationRateCost())}};
  all["Offline"] = {{"level", meta->PlayerOfflineLevel()}, {"value", Number(meta->GetOfflineEarning())},
                    {"cost", Number(meta->GetOfflineEarningCost())}};
  return all;
}

OrderedJson StateReport::OfflineJson() const {
  auto earning = _world.GetContainer().Resolve<OfflineEarning>();
  if (!earning) return nullptr;
  // The cast drops the fraction instead of rounding: 90.9 seconds are reported as 90.
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(earning->TimeDiff()).count();
  return {{"rewarded", earning->IsRewarded()}, {"reward", earning->Reward()}, {"seconds", seconds}};
}

OrderedJson StateReport::Prefs() const {
  OrderedJson all = OrderedJson::object();
  auto& prefs = _world.GetPrefs();
  // The launch stamp is the wall clock's, which a replay does not repeat; "offline" tells
  // what it earned.
  for (const auto& key : prefs.Keys()) {
    if (key == OfflineEarning::LAST_LAUNCH_PREFS) continue;
    auto value = prefs.Get(key);
    if (!value) continue;
    // The stored value can be one of several types. Floats go through Number() to get their short
    // form and the null for non-finite values; the other types are stored as they are.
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
  // Created as an array up front, so that no active source, or no input manager, gives [] and not
  // null.
  OrderedJson sources = OrderedJson::array();
  auto manager = _world.GetScene().FindObjectOfType<InputManager>();
  if (manager)
    for (auto& source : manager->ActiveSources()) sources.push_back(IndexOrNull(IndexOf(buildings, source)));
  input["sources"] = sources;
  // Null covers both a missing input manager and a target candidate that is not among the level's
  // buildings.
  input["target"] = manager ? IndexOrNull(IndexOf(buildings, manager->TargetCandidate())) : OrderedJson(nullptr);
  auto arrows = _world.GetScene().FindObjectOfType<TargetArrow>();
  input["arrows"] = arrows ? static_cast<int>(arrows->Arrows().size()) : 0;
  return input;
}

OrderedJson StateReport::Analytics() {
  OrderedJson list = OrderedJson::array();
  const auto& records = _world.Analytics().Records();
  // The index is a member and survives the call, so a record is listed once over the life of the
  // report. This relies on the record list only growing. The text is parsed again so that it nests
  // as JSON instead of as an escaped string.
  for (; _analyticsRead < records.size(); ++_analyticsRead)
    list.push_back(OrderedJson::parse(LocalAnalyticsSdk::ToJsonLine(records[_analyticsRead])));
  return list;
}

OrderedJson StateReport::Ads() const {
  auto& services = _world.Services();
  auto& ads = services.Ads();
  auto& network = services.AdNetwork();
  const auto& mediation = services.Config().Mediation;
  OrderedJson report;
  report["initialized"] = ads.IsInitialized();
  // True needs both sides to agree: the ad manager has a banner and the network says it is
  // visible.
  report["banner"] = ads.HasBanner() && network.BannerVisible();
  report["loaded"] = {{"interstitial", network.IsInterstitialReady(mediation.InterstitialAdUnitId)},
                      {"rewarded", network.IsRewardedAdReady(mediation.RewardedAdUnitId)}};
  const auto& showing = ads.Showing();
  // Null while no ad is on screen, so a reader can test the key without looking inside it.
  report["showing"] = showing ? OrderedJson{{"type", showing->Type}, {"placement", showing->Placement}}
                              : OrderedJson(nullptr);
  OrderedJson shown = OrderedJson::array();
  for (const auto& ad : ads.Shown()) shown.push_back({{"type", ad.Type}, {"placement", ad.Placement}, {"result", ad.Result}});
  report["shown"] = shown;
  return report;
}

OrderedJson StateReport::Vibrations() const {
  // The three patterns start at 0, which keeps their keys and order in the line before anything
  // was played. Counts are copied as the service holds them; unlike the sounds, nothing is reset
  // here.
  OrderedJson counts = {{"peek", 0}, {"pop", 0}, {"nope", 0}};
  for (const auto& [pattern, count] : _world.Services().Vibration().Played()) counts[pattern] = count;
  return counts;
}

// Not const, because reading also zeroes the counters: a second call for the same line would
// report silence. Effects that were not played are still listed, with 0.
OrderedJson StateReport::Sounds() {
  OrderedJson counts = OrderedJson::object();
  for (SoundEffect effect : ALL_SOUND_EFFECTS)
    counts[std::string(SoundEffectName(effect))] = _sounds[SoundEffectIndex(effect)];
  _sounds.fill(0);
  return counts;
}

OrderedJson StateReport::AdRequestsJson() const {
  OrderedJson list = OrderedJson::array();
  for (const auto& r : _adRequests) {
    OrderedJson entry{{"type", r.Type}, {"placement", r.Placement}};
    // The callback counts depend on the kind of request: an interstitial reports "act", a rewarded
    // ad the other three. Any other type gets just its type and placement.
    if (r.Type == "interstitial") entry["act"] = r.Act;
    if (r.Type == "rewarded") {
      entry["success"] = r.Success;
      entry["fail"] = r.Fail;
      entry["completion"] = r.Completion;
    }
    list.push_back(entry);
  }
  return list;
}
