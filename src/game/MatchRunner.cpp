#include "game/MatchRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "battle/Building.h"
#include "engine/EventUIDispatcher.h"
#include "engine/MemoryPrefs.h"
#include "engine/Random.h"
#include "game/GameWorld.h"
#include "game/StateReport.h"
#include "match/ForcesBalance.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"
#include "match/LevelSystem.h"

namespace {

constexpr int MAX_LOAD_FRAMES = 600;
constexpr int LADDER_FIRST_LEVEL = 5;  // from here on every level has two stages or more

std::string SideName(PlayerType p) { return std::string(PlayerTypeName(p)); }

// Follows one match: captures as they happen and how it ended.
class MatchWatch {
 public:
  MatchWatch(GameWorld& world, std::ostream* narration) : _world(world), _narration(narration) {
    _occupied = Building::BuildingOccupied.Subscribe([this](Building& b, PlayerType owner) { OnCapture(b, owner); });
    _stopped = world.Gameplay().GameStopped.Subscribe([this](StopType type) { _stop = type; });
  }
  bool Stopped() const { return _stop.has_value(); }
  std::optional<StopType> Stop() const { return _stop; }
  const std::map<PlayerType, int>& Captures() const { return _captures; }

 private:
  void OnCapture(Building& building, PlayerType owner) {
    if (!_world.Gameplay().IsGameStarted()) return;  // stage set-up also changes owners
    ++_captures[owner];
    if (_narration)
      *_narration << fmt::format("{:7.2f}s  {} takes {}\n", _world.GetScene().time().time, SideName(owner),
                                 building.gameObject().name());
  }
  GameWorld& _world;
  std::ostream* _narration;
  std::map<PlayerType, int> _captures;
  std::optional<StopType> _stop;
  engine::Subscription _occupied;
  engine::Subscription _stopped;
};

void PrepareProgress(engine::Prefs& prefs, const SimOptions& options) {
  if (options.level > 0) {
    prefs.SetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, options.level - 1);
    prefs.SetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, options.level - 1);
  }
  if (options.ladderLevel >= 0) prefs.SetInt("bot_level", options.ladderLevel);
  if (options.stage >= 0) prefs.SetInt(GameplayController::CURRENT_STAGE_PREFS, options.stage);
}

// Options that name a place in the content: known only once the content is loaded.
// A content folder that does not load counts nothing here: the world reports why.
std::vector<std::string> CheckProgressOptions(const SimOptions& options) {
  std::vector<std::string> errors;
  int levels = GameWorld::CatalogueSize(options.contentDir);
  if (levels > 0 && (options.level < 1 || options.level > levels))
    errors.push_back(fmt::format("--level {}: the catalogue has {} level{} (1 to {})", options.level, levels,
                                 levels == 1 ? "" : "s", levels));
  int ladder = GameWorld::LadderLevels(options.contentDir);
  if (ladder > 0 && options.ladderLevel >= ladder)
    errors.push_back(fmt::format("--ladder-level {}: the ladder has {} level{} (0 to {})", options.ladderLevel, ladder,
                                 ladder == 1 ? "" : "s", ladder - 1));
  return errors;
}

std::string StrongestBot(GameWorld& world) {
  PlayerType best = PlayerType::Neutral;
  float bestAmount = 0;
  for (PlayerType side : ALL_PLAYER_TYPES) {
    if (!IsBot(side)) continue;
    float amount = world.Forces().GetPlayerFullAmount(side);
    if (amount > bestAmount) best = side, bestAmount = amount;
  }
  return best == PlayerType::Neutral ? "" : SideName(best);
}

}  // namespace

MatchSummary MatchRunner::Play(const SimOptions& options, std::unique_ptr<engine::Prefs> prefs) {
  MatchSummary summary;
  summary.errors = CheckProgressOptions(options);  // before the store is written
  if (!summary.errors.empty()) return summary;
  engine::Random::InitState(options.seed);
  LevelController::ResetFirstLoaded();
  if (!prefs) prefs = std::make_unique<engine::MemoryPrefs>();
  PrepareProgress(*prefs, options);

  GameWorldOptions worldOptions;
  worldOptions.contentDir = options.contentDir;
  worldOptions.prefs = std::move(prefs);
  worldOptions.workers = options.workers;
  // A decision lands in the frame after its snapshot, waiting for the worker if need
  // be: a match played on threads is the same match, whatever the machine's load.
  worldOptions.deterministicBots = true;
  worldOptions.seed = options.seed;
  worldOptions.firstBot = options.firstBot;
  GameWorld world(std::move(worldOptions));
  if (!world.Ok()) {
    summary.errors = world.Errors();
    return summary;
  }
  for (int i = 0; i < MAX_LOAD_FRAMES && !world.Levels().CurrentLevel(); ++i) world.Step(options.dt);
  auto level = world.Levels().CurrentLevel();
  if (!level) {
    summary.errors.push_back(fmt::format("level {} ('{}') was not built; the errors above say why", options.level,
                                         world.Catalogue().Current().Id()));
    return summary;
  }
  int stages = static_cast<int>(level->Stages().size());
  if (options.stage >= stages) {
    summary.errors.push_back(fmt::format("--stage {}: level {} ('{}') has {} stage{} (0 to {})", options.stage,
                                         options.level, world.Catalogue().Current().Id(), stages,
                                         stages == 1 ? "" : "s", stages - 1));
    return summary;
  }
  std::string levelName = level->gameObject().name();
  MatchWatch watch(world, options.narration);
  world.GetContainer().Resolve<EventUIDispatcher>()->Raise("Started");
  double start = world.GetScene().time().ExactTime();
  // Counted in frames: a match ends after a known number of steps whatever the clock does.
  auto frames = static_cast<int64_t>(std::ceil(options.maxSeconds / options.dt));
  for (int64_t frame = 0; frame < frames && !watch.Stopped(); ++frame) world.Step(options.dt);

  auto stop = watch.Stop();
  summary.result = !stop ? "stalemate" : (*stop == StopType::Win ? "win" : "lose");
  auto& json = summary.json;
  json["level"] = options.level;
  json["name"] = levelName;
  json["seed"] = options.seed;
  json["result"] = summary.result;
  json["winner"] = !stop ? OrderedJson(nullptr)
                         : OrderedJson(*stop == StopType::Win ? std::string("First") : StrongestBot(world));
  json["duration"] = StateReport::Number(static_cast<float>(world.GetScene().time().ExactTime() - start));
  OrderedJson captures = OrderedJson::object();
  for (auto [side, count] : watch.Captures()) captures[SideName(side)] = count;
  json["captures"] = captures;
  json["decisions"] = world.BotDecisionReport();
  return summary;
}

nlohmann::ordered_json MatchRunner::Ladder(const SimOptions& options, std::vector<std::string>& errors) {
  OrderedJson table = OrderedJson::array();
  int levels = GameWorld::LadderLevels(options.contentDir);
  int catalogue = GameWorld::CatalogueSize(options.contentDir);
  if (levels == 0 || catalogue == 0) {
    errors.push_back(fmt::format("{}: no ladder or no level catalogue to play (run tarvo-sim validate)", options.contentDir));
    return table;
  }
  for (int ladder = 0; ladder < levels; ++ladder) {
    int wins = 0, stalemates = 0;
    for (int m = 0; m < options.matches; ++m) {
      SimOptions one = options;
      one.ladderLevel = ladder;
      // A second stage of the multi-stage levels: first stages always meet the start bot.
      one.level = LADDER_FIRST_LEVEL + (m * 7 + ladder) % std::max(1, catalogue - LADDER_FIRST_LEVEL + 1);
      one.stage = 1;
      one.seed = options.seed + static_cast<uint64_t>(1000 * ladder + m);
      one.firstBot = options.firstBot.empty() ? "auto" : options.firstBot;
      auto summary = Play(one, nullptr);
      if (!summary.errors.empty()) {
        errors = std::move(summary.errors);
        return table;
      }
      wins += summary.result == "win";
      stalemates += summary.result == "stalemate";
    }
    OrderedJson row;
    row["ladderLevel"] = ladder;
    row["matches"] = options.matches;
    row["wins"] = wins;
    row["stalemates"] = stalemates;
    row["winRate"] = StateReport::Number(options.matches ? static_cast<float>(wins) / options.matches : 0.f);
    table.push_back(row);
  }
  return table;
}

int MatchRunner::Tell(const SimOptions& options, std::ostream& out) {
  SimOptions told = options;
  told.narration = &out;
  out << fmt::format("Tarvo, headless: level {} with bots on both sides (seed {})\n", options.level, options.seed);
  auto summary = Play(told, nullptr);
  if (!summary.errors.empty()) {
    for (auto& e : summary.errors) out << e << '\n';
    return 1;
  }
  out << summary.json.dump(2) << '\n';
  return 0;
}
