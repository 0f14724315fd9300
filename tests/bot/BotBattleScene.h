#pragma once
// A small live battle for bot tests: buildings with populations, spawners and paths,
// the fighters' movement and pool, bots on their own objects, and the scene's worker
// pool chosen by the test. Frames are 1/64 s, so 0.25 s lands exactly on a frame.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/Building.h"
#include "battle/FighterGroupsSystem.h"
#include "battle/ILevelHost.h"
#include "battle/IMatchState.h"
#include "bot/BotSettings.h"
#include "bot/BotV3.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/WorkerPool.h"

namespace BotTesting {

using Quarnel::Bot::V3::BotV3;

constexpr float FRAME = 1.f / 64;

class FakeMatch : public IMatchState {
 public:
  bool started = true;  // sends need a running match; the scene's populations never grow
  bool IsGameStarted() const override { return started; }
};

class FakeLevelHost : public ILevelHost {
 public:
  engine::GameObject* CurrentLevelObject() const override { return nullptr; }
  engine::Subscription OnLevelChanged(std::function<void()> handler) override { return changed.Subscribe(handler); }
  engine::Subscription OnLevelDestroyed(std::function<void()> handler) override {
    return destroyed.Subscribe(handler);
  }
  engine::Event<> changed;
  engine::Event<> destroyed;
};

// Passes tasks on to another pool and notes when each was submitted.
class RecordingWorkerPool : public engine::WorkerPool {
 public:
  RecordingWorkerPool(engine::WorkerPool& inner, const engine::Time& clock) : _inner(inner), _clock(clock) {}
  void ParallelFor(int count, int minBatch, const RangeBody& body) override { _inner.ParallelFor(count, minBatch, body); }
  engine::TaskHandle Submit(std::function<void()> task) override;
  engine::TaskHandle SubmitSliced(SliceBody slice) override;
  bool RunSlices(const std::function<bool()>& hasTime) override { return _inner.RunSlices(hasTime); }
  int WorkerCount() const override { return _inner.WorkerCount(); }

  std::vector<float> submitTimes;
  std::vector<engine::TaskHandle> handles;

 private:
  engine::WorkerPool& _inner;
  const engine::Time& _clock;
};

// Holds tasks until the test runs them, so it decides when a calculation ends.
class ManualWorkerPool : public engine::WorkerPool {
 public:
  void ParallelFor(int count, int, const RangeBody& body) override { body(0, count); }
  engine::TaskHandle Submit(std::function<void()> task) override;
  int WorkerCount() const override { return 1; }
  // Runs every task held so far; returns how many.
  int RunAll();
  size_t Pending() const { return _tasks.size(); }

 private:
  std::deque<std::pair<engine::TaskHandle, std::function<void()>>> _tasks;
};

// A send as the fighter groups table saw it.
struct Send {
  std::string source;
  std::string target;
  float time;
  bool operator==(const Send&) const = default;
};

class BotBattleScene {
 public:
  BotBattleScene();
  ~BotBattleScene();
  BotBattleScene(const BotBattleScene&) = delete;
  BotBattleScene& operator=(const BotBattleScene&) = delete;

  // The scene runs its tasks on `pool` (kept alive here), and every submit is recorded.
  void UseWorkers(std::unique_ptr<engine::WorkerPool> pool);
  RecordingWorkerPool& Recorder() { return *_recorder; }

  // A building with its population, spawner and path holder, awake; paths are made
  // between all buildings added so far.
  Building& AddBuilding(const std::string& name, engine::Vec3 position, PlayerType owner, int population,
                        float scale = 1);
  BotV3& AddBot(PlayerType owner);
  std::vector<engine::Ref<Building>> Buildings() const { return buildings; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(FRAME);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }
  // Steps until `done` or `seconds` have passed; true when done.
  bool StepUntil(const std::function<bool()>& done, float seconds);
  float Now() const { return scene.time().time; }
  size_t Submits() const { return _recorder->submitTimes.size(); }

  // Every send whose group is still in the table, by time.
  std::vector<Send> Sends();
  FighterGroupsSystem& Groups() { return FighterGroupsSystem::Of(scene); }
  // Every send the battle carried out, in order (one per source of each command).
  const std::vector<Send>& AppliedSends() const { return _applied; }

  FakeMatch match;
  // Off: populations stay where a test puts them. Set before adding buildings.
  bool growth = false;
  FakeLevelHost levelHost;
  Quarnel::Bot::V3::BotSettings settings;
  engine::Container container;
  std::unique_ptr<engine::GameObject> fighterTemplate;
  std::vector<engine::Ref<Building>> buildings;

 private:
  void GeneratePaths();

  std::unique_ptr<engine::WorkerPool> _pool;
  std::unique_ptr<RecordingWorkerPool> _recorder;
  std::vector<Send> _applied;
  engine::Subscription _appliedSubscription;

 public:
  engine::Scene scene;  // last: goes first, while what it uses still stands
};

}  // namespace BotTesting
