#include "game/MatchRunner.h"

#include <fmt/format.h>

#include "engine/EventUIDispatcher.h"
#include "engine/MemoryPrefs.h"
#include "game/GameWorld.h"
#include "game/MatchReport.h"
#include "game/ReplayFile.h"
#include "game/StateReport.h"
#include "match/ForcesBalance.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelSystem.h"

namespace {

constexpr int MAX_LOAD_FRAMES = 600;
constexpr int LADDER_FIRST_LEVEL = 5;  // from here on every level has two stages or more

void PrepareProgress(engine::Prefs& prefs, const SimOptions& options) {
  if (options.level > 0) {
    prefs.SetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, options.level - 1);
    prefs.SetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, options.level - 1);
  }
  if (options.ladderLevel >= 0) prefs.SetInt("bot_level", options.ladderLevel);
  if (options.stage >= 0) prefs.SetInt(GameplayController::CURRENT_STAGE_PREFS, options.stage);
}

}  // namespace

MatchSummary MatchRunner::Play(const SimOptions& options, std::unique_ptr<engine::Prefs> prefs) {
  MatchSummary summary;
  if (!prefs) prefs = std::make_unique<engine::MemoryPrefs>();
  PrepareProgress(*prefs, options);

  GameWorldOptions worldOptions;
  worldOptions.contentDir = options.contentDir;
  worldOptions.prefs = std::move(prefs);
  worldOptions.workers = options.workers;
  worldOptions.deterministicBots = options.deterministic || !options.workers;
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
    summary.errors.push_back("the level was not built");
    return summary;
  }
  if (!options.recordPath.empty())
    world.StartRecording(options.dt, [&summary, &options](const Replay& replay) {
      if (auto error = ReplayFile::Save(options.recordPath, replay); !error.empty()) summary.errors.push_back(error);
    });
  world.GetContainer().Resolve<EventUIDispatcher>()->Raise("Started");
  MatchReport report(world, options.narration);
  float start = world.GetScene().time().time;
  while (!report.Stopped() && world.GetScene().time().time - start < options.maxSeconds) world.Step(options.dt);

  summary.result = report.Result();
  summary.json = report.Summary();
  summary.state = report.State();
  world.FinishRecording();
  return summary;
}

nlohmann::ordered_json MatchRunner::Ladder(const SimOptions& options) {
  OrderedJson table = OrderedJson::array();
  int levels = GameWorld::LadderLevels(options.contentDir);
  int catalogue = GameWorld::CatalogueSize(options.contentDir);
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
