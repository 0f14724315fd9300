/*
 * Runs one planning calculation for a side and writes its input, its scored commands and its
 * decision as JSON. Make captures the level's paths and a start state, then drives
 * BotCalculationLogicV3 through begin, run and finish with a Recorder listening. The Recorder's
 * figures are joined to the calculation's commands by index, so both must be in generation order.
 * The small functions above Make each turn one kind of planner data into JSON. A
 * RandomStreamsGuard held for the whole of Make undoes the random draws made on the way.
 */
#include "game/PlanReport.h"

#include <fmt/format.h>

#include "battle/FighterGroupsSystem.h"
#include "bot/BattleSnapshot.h"
#include "bot/BotCalculationLogicV3.h"
#include "bot/BotV3.h"
#include "bot/CalculationObserver.h"
#include "bot/PlannerCalculation.h"
#include "engine/Scene.h"
#include "game/GameWorld.h"
#include "game/RandomStreamsGuard.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"

using namespace Quarnel::Bot::V3;

namespace {

// Goes through StateReport's own number form, so a figure is written here as it is there.
OrderedJson N(float v) { return StateReport::Number(v); }
OrderedJson Vec(engine::Vec3 v) { return OrderedJson::array({N(v.x), N(v.y), N(v.z)}); }
std::string Side(PlayerType p) { return std::string(PlayerTypeName(p)); }

// The switch has no default, so a compiler can warn when a new decision type has no name here. A
// value outside the cases falls through to "Unknown".
const char* TypeName(DecisionType type) {
  switch (type) {
    case DecisionType::Upgrade: return "Upgrade";
    case DecisionType::MakeTower: return "MakeTower";
    case DecisionType::MakeBuilding: return "MakeBuilding";
    case DecisionType::Wait: return "Wait";
    case DecisionType::Move: return "Move";
  }
  return "Unknown";
}

// Collects the figures the planner reports for each command, in generation order.
class Recorder : public CalculationObserver {
 public:
  // Everything starts at 0, so a figure the planner does not report for a command shows as 0.
  struct Figures {
    float score = 0, deltaForce = 0, deltaBuildings = 0, targetReachTime = 0, boost = 0;
  };
  std::vector<Figures> commands;
  int active = -1;

  // Opens the entry that the setters below fill through back(). It has to come first for each
  // command, since back() on an empty list is undefined.
  void SetNewState(const Command&) override { commands.emplace_back(); }
  void SetReachTime(float reach, float boost, float) override {
    commands.back().targetReachTime = reach;
    commands.back().boost = boost;
  }
  // Keeps the two deltas that the report prints and drops the other values.
  void SetScores(float deltaForce, float, float deltaBuildings, float, float, float) override {
    commands.back().deltaForce = deltaForce;
    commands.back().deltaBuildings = deltaBuildings;
  }
  void SetFullScore(float score) override { commands.back().score = score; }
  void SetActive(int index) override { active = index; }
};

OrderedJson Preset(const BotPresetV3& p) {
  OrderedJson j;
  j["WaitTimeBetweenDecisions"] = N(p.WaitTimeBetweenDecisions());
  j["TraceDuration"] = N(p.TraceDuration());
  j["StepDuration"] = N(p.StepDuration());
  j["ForcesBalanceFactor"] = N(p.ForcesBalanceFactor());
  j["BuildingsBalanceFactor"] = N(p.BuildingsBalanceFactor());
  j["SpawnBalanceFactor"] = N(p.SpawnBalanceFactor());
  j["FightersInSegment"] = p.FightersInSegment();
  j["IsConsiderGroupToGroupIntersection"] = p.IsConsiderGroupToGroupIntersection();
  // Two plain numbers in braces become a JSON list, [X, Y]. Braces make an object only when each
  // element is itself a pair that starts with a string, as in BuildingJson.
  j["CommandInDecisionOrder"] = {p.CommandInDecisionOrder().X, p.CommandInDecisionOrder().Y};
  j["MaxBuildingsMove"] = p.MaxBuildingsMove();
  j["TargetReachedTimeBoost"] = N(p.TargetReachedTimeBoost());
  j["AlivePlayerBuildingsLimit"] = p.AlivePlayerBuildingsLimit();
  j["IsForbiddenUpgrade"] = p.IsForbiddenUpgrade();
  return j;
}

OrderedJson BuildingJson(const BuildingModel& b) {
  return {{"Owner", Side(b.Owner)}, {"SpawnRate", N(b.SpawnRate)}, {"AttackRate", N(b.AttackRate)},
          {"AttackRadius", N(b.AttackRadius)}, {"Id", b.Id}, {"CurrentPopulation", N(b.CurrentPopulation)},
          {"SpawnLimit", N(b.SpawnLimit)}, {"FighterSpeed", N(b.FighterSpeed)}, {"Position", Vec(b.Position)},
          {"LastActionTimestamp", N(b.LastActionTimestamp)}, {"BurstDelay", N(b.BurstDelay)},
          {"BurstWidth", N(b.BurstWidth)}};
}

// The path is written as a list of points; a group without one gets an empty list, so the field is
// present either way.
OrderedJson GroupJson(const GroupModel& g) {
  OrderedJson path = OrderedJson::array();
  if (g.Path)
    for (auto& p : *g.Path) path.push_back(Vec(p));
  return {{"Owner", Side(g.Owner)}, {"Speed", N(g.Speed)}, {"Amount", N(g.Amount)}, {"Path", path},
          {"Target", g.Target}, {"Source", g.Source}, {"TargetAmount", N(g.TargetAmount)},
          {"LastBurstTimestamp", N(g.LastBurstTimestamp)}, {"CreationTimestamp", N(g.CreationTimestamp)},
          {"SegmentLen", N(g.SegmentLen)}, {"BurstDelay", N(g.BurstDelay)},
          {"_accumulatedLen", N(g.AccumulatedLen())}, {"_maxLen", N(g.MaxLen())}};
}

// One entry for each ordered pair of different buildings, under the key "source>target". Three
// buildings give 3 * 2 = 6 entries, from "0>1" to "2>1"; the two directions are asked for
// separately.
OrderedJson Paths(const LevelQueries& q) {
  OrderedJson paths = OrderedJson::object();
  for (int s = 0; s < q.BuildingCount(); ++s)
    for (int t = 0; t < q.BuildingCount(); ++t) {
      if (s == t) continue;
      OrderedJson points = OrderedJson::array();
      // A pair without a path keeps its key with an empty list. Otherwise each node adds one
      // point, taken at step 0.5.
      if (const auto& path = q.GetPath(s, t))
        for (const auto& node : *path) points.push_back(Vec(node.GetPointByStep(0.5f)));
      paths[fmt::format("{}>{}", s, t)] = points;
    }
  return paths;
}

// Element b of the list belongs to building b and holds one object per side, with the spawn
// figures the queries give for that building and side.
OrderedJson Attacked(const LevelQueries& q) {
  OrderedJson list = OrderedJson::array();
  for (int b = 0; b < q.BuildingCount(); ++b) {
    OrderedJson sides = OrderedJson::object();
    for (PlayerType p : ALL_PLAYER_TYPES) {
      StateInfo info = q.AttackedStateInfo(b, p);
      sides[Side(p)] = {{"SpawnRate", N(info.SpawnRate)}, {"SpawnLimit", N(info.SpawnLimit)}};
    }
    list.push_back(sides);
  }
  return list;
}

// A decision without a subject carries NO_BUILDING, which is written as null so that it cannot be
// read as an index.
OrderedJson DecisionJson(const Decision& d) {
  OrderedJson subject = d.Subject == Decision::NO_BUILDING ? OrderedJson(nullptr) : OrderedJson(d.Subject);
  return {{"type", TypeName(d.Type)}, {"subject", subject}, {"objects", d.Objects}};
}

}  // namespace

OrderedJson PlanReport::Make(GameWorld& world, PlayerType side) {
  // The snapshot's stats and the rank draw both draw.
  RandomStreamsGuard untouched(world.GetScene().random(), world.BalanceConfig());
  auto level = world.Levels().CurrentLevel();
  // Without a level the plan is made over an empty list of buildings.
  auto buildings = level ? level->Buildings() : std::vector<engine::Ref<Building>>{};
  BotCalculationLogicV3 logic;
  logic.Initialize(side);
  // Takes the preset from the side's own bot. Bots without a preset are passed over, and if
  // several match, the last one found wins. If none does, the logic keeps the preset it already
  // had, and that is the one reported.
  for (auto& bot : world.Root().GetComponentsInChildren<BotV3>(true))
    if (bot->Owner() == side && bot->Preset()) logic.SetPreset(*bot->Preset());

  float now = world.GetScene().time().time;
  // The queries and the start state come from the same list with no world step between them, so
  // they describe the same moment.
  auto queries = BattleSnapshot::CaptureQueries(buildings);
  State start = BattleSnapshot::GenerateStartState(buildings, FighterGroupsSystem::Of(world.GetScene()).GetActiveGroups(), now);
  Recorder recorder;
  auto calculation = logic.BeginCalculation(start, queries, &recorder);
  calculation->Run(&recorder);
  // This step draws from the scene's generator; the guard above puts the generator back when Make
  // returns.
  CalculationResult result = logic.FinishCalculation(*calculation, world.GetScene().random(), &recorder);

  OrderedJson report;
  report["owner"] = Side(side);
  report["preset"] = Preset(logic.Preset());
  OrderedJson models = OrderedJson::array(), groups = OrderedJson::array();
  // Written from the start state that was handed to the planner, not from the live buildings.
  for (auto& b : start.Buildings()) models.push_back(BuildingJson(b));
  for (auto& g : start.Groups()) groups.push_back(GroupJson(g));
  report["state"] = {{"buildings", models}, {"groups", groups}};
  report["paths"] = Paths(*queries);
  report["attacked"] = Attacked(*queries);
  OrderedJson commands = OrderedJson::array();
  const auto& list = calculation->Commands();
  for (size_t i = 0; i < list.size(); ++i) {
    const Command& c = list[i];
    // Command i takes the figures recorded i-th. Should fewer be recorded than there are commands,
    // say 4 for 5, the fifth shows zeros and nothing is read past the end.
    Recorder::Figures f = i < recorder.commands.size() ? recorder.commands[i] : Recorder::Figures{};
    OrderedJson objects = OrderedJson::array();
    for (auto& o : c.Objects) objects.push_back(o.Id);
    commands.push_back({{"type", TypeName(c.Type)},
                        {"subject", c.Type == DecisionType::Wait ? OrderedJson(nullptr) : OrderedJson(c.Subject.Id)},
                        {"objects", objects}, {"score", N(f.score)}, {"deltaForce", N(f.deltaForce)},
                        {"deltaBuildings", N(f.deltaBuildings)}, {"targetReachTime", N(f.targetReachTime)},
                        {"boost", N(f.boost)}});
  }
  report["commands"] = commands;
  // A failed calculation gives a null decision, and the "error" field exists only then.
  report["decision"] = result.IsSuccess ? DecisionJson(result.Result) : OrderedJson(nullptr);
  if (!result.IsSuccess) report["error"] = result.Error;
  return report;
}
