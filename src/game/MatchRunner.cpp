#include "game/MatchRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "economy/MetaConfigLoader.h"
#include "economy/MetaController.h"
#include "engine/EventUIDispatcher.h"
#include "engine/MemoryPrefs.h"
#include "engine/Scene.h"
#include "game/GameWorld.h"
#include "game/MatchReport.h"
#include "game/ReplayFile.h"
#include "game/StateReport.h"
#include "match/ForcesBalance.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"
#include "match/LevelSystem.h"

namespace {

constexpr int MAX_LOAD_FRAMES = 600;
// The ladder is measured on the hand-made levels 5 to 20 (from 5 on every level has two
// stages or more), so new levels do not move the curve.
constexpr int LADDER_FIRST_LEVEL = 5;
constexpr int LADDER_LAST_LEVEL = 20;

void SetWhenMissing(engine::Prefs& prefs, const char* key, int value) {
  if (!prefs.HasKey(key)) prefs.SetInt(key, value);
}

// A fresh store plays a level as a campaign does: at its own absolute level (the neutral,
// population and bot-upgrade curves follow it), by a player whose start and growth upgrades
// keep up with the bots' (without their spread). With the first upgrades only, the bots of
// later levels took the human side's home in its first seconds. A saved store keeps its own.
void PrepareCampaignProgress(engine::Prefs& prefs, const SimOptions& options) {
  SetWhenMissing(prefs, GameplayController::ABSOLUTE_LEVEL_NUM_PREFS, options.level);
  auto meta = MetaConfigLoader::LoadFile(options.contentDir + "/config/meta_config.json");
  if (!meta.Ok()) return;  // the world reports a faulty file
  int upgrades = std::max(1, static_cast<int>(meta.Value->BotUpgradeLevelsWithoutSpread(options.level)));
  SetWhenMissing(prefs, MetaController::START_POPULATION_PREFS, upgrades);
  SetWhenMissing(prefs, MetaController::SPAWN_LEVEL_PREFS, upgrades);
}

void PrepareProgress(engine::Prefs& prefs, const SimOptions& options) {
  if (options.level > 0) {
    prefs.SetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, options.level - 1);
    prefs.SetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, options.level - 1);
    PrepareCampaignProgress(prefs, options);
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

}  // namespace

MatchSummary MatchRunner::Play(const SimOptions& options, std::unique_ptr<engine::Prefs> prefs) {
  MatchSummary summary;
  summary.errors = CheckProgressOptions(options);  // before the store is written
  if (!summary.errors.empty()) return summary;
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
  // Nothing draws a headless match.
  world.GetScene().SetUnobserved(true);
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
  if (!options.recordPath.empty())
    world.StartRecording(options.dt, [&summary, &options](const Replay& replay) {
      if (auto error = ReplayFile::Save(options.recordPath, replay); !error.empty()) summary.errors.push_back(error);
    });
  world.GetContainer().Resolve<EventUIDispatcher>()->Raise("Started");
  MatchReport report(world, options.narration);
  // Counted in frames: a match ends after a known number of steps whatever the clock does.
  auto frames = static_cast<int64_t>(std::ceil(options.maxSeconds / options.dt));
  for (int64_t frame = 0; frame < frames && !report.Stopped(); ++frame) world.Step(options.dt);

  summary.result = report.Result();
  summary.json = report.Summary();
  summary.state = report.State();
  world.FinishRecording();
  return summary;
}

SimOptions MatchRunner::LadderMatch(const SimOptions& options, int ladderLevel, int match, int catalogue) {
  SimOptions one = options;
  one.ladderLevel = ladderLevel;
  // A second stage of the multi-stage levels: first stages always meet the start bot.
  int last = std::min(catalogue, LADDER_LAST_LEVEL);
  one.level = LADDER_FIRST_LEVEL + (match * 7 + ladderLevel) % std::max(1, last - LADDER_FIRST_LEVEL + 1);
  one.stage = 1;
  one.seed = options.seed + static_cast<uint64_t>(1000 * ladderLevel + match);
  one.firstBot = options.firstBot.empty() ? "auto" : options.firstBot;
  return one;
}

int MatchRunner::Tell(const SimOptions& options, std::ostream& out, std::ostream& errors) {
  SimOptions told = options;
  told.narration = &out;
  out << fmt::format("Tarvo, headless: level {} with bots on both sides (seed {})\n", options.level, options.seed);
  auto summary = Play(told, nullptr);
  if (!summary.errors.empty()) {
    for (auto& e : summary.errors) errors << e << '\n';
    return 1;
  }
  out << summary.json.dump(2) << '\n';
  return 0;
}
