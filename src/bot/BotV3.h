#pragma once
// A bot side driven by the planner. Its decision loop, on the main thread:
//   wait _startCalculationDelay; then for ever:
//     wait until WaitTimeBetweenDecisions has passed since the last calculation began,
//     wait a random 0..3 s, snapshot the battle and start the calculation as a task in
//     slices on the scene's workers (a pool without threads may spread the slices over
//     frames), poll it once per frame, carry out its decision.
// A Move sends from each source in turn, with a random pause after each send: every
// send is a command to the battle's SendCommandQueue, and a source the queue would
// refuse when its turn comes (the target itself, one the bot no longer owns) is
// skipped without a pause.
//
// Every random draw of the bot (pauses, the rank of the command it carries out) comes
// from a stream of its own, seeded at Initialize from BotSettings' seed, its side and
// the number of matches it has started: not from the scene's simulation stream, so a
// match played back without its bots draws the same numbers everywhere else.
//
// Stop ends the loop and every send in progress. A task still running ends after its
// current slice, and its result goes unread: the loop that would read it is gone. A failed calculation
// logs its error and the loop idles until the next Initialize.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/BaseBot.h"
#include "bot/BotCalculationLogicV3.h"
#include "bot/BotPresetV3.h"
#include "bot/BotSettings.h"
#include "bot/Decision.h"
#include "bot/LevelQueries.h"
#include "engine/Random.h"
#include "engine/TaskHandle.h"
#include "extensions/AsyncFunc.h"

class SendCommandQueue;

namespace Quarnel::Bot::V3 {

class BotV3Debugger;

class BotV3 : public engine::ComponentT<BotV3, BaseBot> {
 public:
  // Bounds of the random pause after a send.
  struct SendingDelay {
    float X = 0.1f;
    float Y = 0.5f;
  };

  static constexpr float MAX_DECISION_PAUSE = 3;
  static constexpr const char* UNKNOWN_PRESET_NAME = "Unknown";

  BotV3();
  BotV3(const BotV3& other);
  ~BotV3() override;

  void Inject(engine::Container& container) override;
  // Takes the bot debugger on the same object, if there is one.
  void Awake() override;

  std::string PresetName() const override;
  // Refuses (logs) any preset that is not a BotPresetV3.
  void SetPreset(const BasePreset& preset) override;
  void Initialize() override;
  void SetBuildings(Buildings buildings) override;
  void Stop() override;
  PlayerType Owner() const override { return _owner; }

  // Buildings named by their index in the building array.
  void ExecuteDecision(const Decision& decision);
  void Move(Buildings sources, engine::Ref<Building> target);

  // Scene configuration.
  void SetOwner(PlayerType owner);
  void SetSendingDelay(SendingDelay delay) { _sendingDelay = delay; }
  void SetStartCalculationDelay(float seconds) { _startCalculationDelay = seconds; }
  // The whole calculation on the main thread, for the bot debugger on the same object
  // or else `observer` (may be none), which watch it.
  void SetIsCalculationDebugEnabled(bool enabled);
  bool IsCalculationDebugEnabled() const { return _isCalculationDebugEnabled; }
  void SetCalculationObserver(std::shared_ptr<CalculationObserver> observer) { _observer = std::move(observer); }

  SendingDelay GetSendingDelay() const { return _sendingDelay; }
  float StartCalculationDelay() const { return _startCalculationDelay; }
  const std::optional<BotPresetV3>& Preset() const { return _preset; }
  const Buildings& GetBuildings() const { return _buildings; }
  float LastCalculationTimestamp() const { return _lastCalculationTimestamp; }
  // The loop runs and its last calculation did not fail.
  bool IsDeciding() const { return _decisionRoutine->IsProcessing() && !_hasFailed; }
  bool HasFailed() const { return _hasFailed; }

  // How the planner has done so far: decisions read, game seconds each took from
  // start to result, and the wall-clock milliseconds of the calculation itself.
  struct DecisionStats {
    int Decisions = 0;
    float TotalGameSeconds = 0;
    float MaxGameSeconds = 0;
    double TotalMilliseconds = 0;
    double MaxMilliseconds = 0;
  };
  const DecisionStats& Stats() const { return _stats; }

 private:
  engine::Routine MakeDecision();
  engine::Routine CalculateOnWorker(const Buildings& buildings, CalculationResult& result);
  engine::Routine MoveRoutine(Buildings sources, engine::Ref<Building> target);
  void Fail(const std::string& error);
  bool IsReadyForNextDecision() const;
  bool IsFinished(const engine::TaskHandle& task) const;
  State Snapshot(const Buildings& buildings) const;
  std::shared_ptr<const LevelQueries> Queries();
  void Execute(const Decision& decision, const Buildings& buildings);
  float Now() const;
  void Record(float gameSeconds, double milliseconds);
  CalculationObserver* Observer() const;
  DecisionStats _stats;

  PlayerType _owner = PlayerType::Second;
  SendingDelay _sendingDelay;
  float _startCalculationDelay = 0;
  float _lastCalculationTimestamp = 0;
  std::unique_ptr<Extensions::AsyncFunc> _decisionRoutine;
  BotCalculationLogicV3 _logic;
  std::optional<BotPresetV3> _preset;
  bool _isCalculationDebugEnabled = false;
  bool _hasFailed = false;  // the loop met a failed calculation and idles
  uint64_t _matches = 0;    // Initialize calls: each match gets its own random sequence
  engine::Random _random;
  std::shared_ptr<CalculationObserver> _observer;  // main thread only: debug calculations
  engine::Ref<BotV3Debugger> _debugger;
  Buildings _buildings;
  std::shared_ptr<const LevelQueries> _queries;  // per building array and match
  engine::Ref<BotSettings> _settings;
  engine::Ref<SendCommandQueue> _commands;
};

}  // namespace Quarnel::Bot::V3
