#pragma once
// A bot-vs-bot match on the shipped content, played frame by frame so a test can
// step several at once or do something between frames. Deterministic: the same
// level and seed play the same match.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameWorldFixture.h"
#include "engine/EventUIDispatcher.h"
#include "game/StateReport.h"
#include "match/GameplayController.h"
#include "match/LevelSystem.h"
#include "match/StopType.h"

class SeededMatch {
 public:
  static constexpr float DT = 1.f / 60.f;
  static constexpr int FRAMES_PER_SAMPLE = 120;  // a state line every 2 s of play
  static constexpr int MAX_FRAMES = 60 * 300;

  // `level` counts from 1; `stage` from 0.
  SeededMatch(int level, uint64_t seed, int stage = 0) : _world(Options(level, seed, stage)), _report(_world) {
    _stopped = _world.Gameplay().GameStopped.Subscribe([this](StopType type) { _stop = type; });
  }

  GameWorld& World() { return _world; }
  bool Ok() const { return _world.Ok(); }

  // One frame: the level is built, then "Started" is raised once, then the match runs.
  void Step() {
    _world.Step(DT);
    if (!_started && _world.Levels().CurrentLevel()) {
      _started = true;
      _world.GetContainer().Resolve<EventUIDispatcher>()->Raise("Started");
    }
    if (_started && ++_frames % FRAMES_PER_SAMPLE == 0) _trace.push_back(_report.State());
  }
  bool Over() const { return _stop.has_value() || _frames >= MAX_FRAMES; }
  // What the match looked like every 2 s, then how it ended.
  std::vector<nlohmann::ordered_json> Trace() {
    std::vector<nlohmann::ordered_json> all = _trace;
    nlohmann::ordered_json end = _report.State();
    end["stop"] = _stop ? static_cast<int>(*_stop) : -1;
    all.push_back(end);
    return all;
  }

  // The whole match alone, with `betweenFrames` called after every frame.
  static std::vector<nlohmann::ordered_json> Play(int level, uint64_t seed, int stage = 0,
                                                  const std::function<void(SeededMatch&)>& betweenFrames = {}) {
    SeededMatch match(level, seed, stage);
    EXPECT_TRUE(match.Ok());
    while (match.Ok() && !match.Over()) {
      match.Step();
      if (betweenFrames) betweenFrames(match);
    }
    return match.Trace();
  }

  int Frames() const { return _frames; }

 private:
  static GameWorldOptions Options(int level, uint64_t seed, int stage) {
    GameWorldOptions options;
    options.contentDir = ContentDir();
    options.prefs = std::make_unique<engine::MemoryPrefs>();
    options.prefs->SetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, level - 1);
    options.prefs->SetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, level - 1);
    options.prefs->SetInt(GameplayController::CURRENT_STAGE_PREFS, stage);
    options.deterministicBots = true;
    options.seed = seed;
    options.firstBot = "auto";
    // The state line shows the stored launch time: a fixed clock keeps lines equal run to run.
    options.platform.fixedNow = engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Local);
    return options;
  }

  GameWorld _world;
  StateReport _report;
  engine::Subscription _stopped;
  std::optional<StopType> _stop;
  bool _started = false;
  int _frames = 0;
  std::vector<nlohmann::ordered_json> _trace;
};
