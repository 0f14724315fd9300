/*
 * Sets up and drives the battle that the bot tests run in. The constructor installs a worker pool,
 * fills the container and places the shared systems, so that buildings and bots adopted later find
 * them there. Work submitted to the scene passes through a recorder around the current pool. Sends
 * can be seen in two ways: the Applied event fills a lasting list, while Sends() reads the groups
 * that are in the table at that moment.
 */
#include "BotBattleScene.h"

#include <algorithm>
#include <tuple>

#include "battle/Fighter.h"
#include "battle/FighterMovementSystem.h"
#include "battle/FighterPool.h"
#include "battle/PathHolder.h"
#include "battle/SendCommandQueue.h"
#include "battle/Population.h"
#include "battle/Spawner.h"
#include "engine/SerialWorkerPool.h"

namespace BotTesting {

using engine::GameObject;

// Time and handle are added together, so index i names the same task in both lists. The caller
// gets a copy of the stored handle.
engine::TaskHandle RecordingWorkerPool::Submit(std::function<void()> task) {
  submitTimes.push_back(_clock.time);
  handles.push_back(_inner.Submit(std::move(task)));
  return handles.back();
}

engine::TaskHandle RecordingWorkerPool::SubmitSliced(SliceBody slice) {
  submitTimes.push_back(_clock.time);
  handles.push_back(_inner.SubmitSliced(std::move(slice)));
  return handles.back();
}

// The same pending handle is queued and returned, so the caller can watch a task that has not
// started.
engine::TaskHandle ManualWorkerPool::Submit(std::function<void()> task) {
  engine::TaskHandle handle = engine::TaskHandle::MakePending();
  _tasks.emplace_back(handle, std::move(task));
  return handle;
}

int ManualWorkerPool::RunAll() {
  int count = 0;
  while (!_tasks.empty()) {
    // The task is taken off the queue before it runs, so it may submit another one. That one is
    // then run and counted in the same call.
    auto [handle, task] = std::move(_tasks.front());
    _tasks.pop_front();
    handle.RunAndFinish(task, nullptr);
    ++count;
  }
  return count;
}

BotBattleScene::BotBattleScene() {
  UseWorkers(std::make_unique<engine::SerialWorkerPool>());
  container.Bind<IMatchState>(match);
  container.Bind<ILevelHost>(levelHost);
  container.Bind(settings);

  fighterTemplate = std::make_unique<GameObject>("Fighter");
  fighterTemplate->AddComponent<Fighter>().SetSpeed(4);

  auto systems = std::make_unique<GameObject>("Systems");
  auto& commands = systems->AddComponent<SendCommandQueue>();
  container.Bind(commands);
  // One entry per source, so a command with two sources adds two entries with the same target and
  // time.
  _appliedSubscription = commands.Applied.Subscribe([this](const SendCommand& command) {
    for (const auto& source : command.Sources)
      _applied.push_back({source->gameObject().name(), command.Target->gameObject().name(), Now()});
  });
  systems->AddComponent<FighterMovementSystem>();
  systems->AddComponent<FighterPool>();
  GameObject& placed = scene.Adopt(std::move(systems), nullptr, &container);
  container.Bind(*placed.GetComponent<FighterMovementSystem>());
  container.Bind(*placed.GetComponent<FighterPool>());
}

BotBattleScene::~BotBattleScene() = default;

void BotBattleScene::UseWorkers(std::unique_ptr<engine::WorkerPool> pool) {
  _pool = std::move(pool);
  // The recorder refers to the pool, so the pool is stored first. A new recorder starts with empty
  // lists, so submits made before a change of pool are no longer counted.
  _recorder = std::make_unique<RecordingWorkerPool>(*_pool, scene.time());
  scene.SetWorkers(*_recorder);
}

// Each call advances the scene by one frame, so buildings added one after another are not created
// at the same time.
Building& BotBattleScene::AddBuilding(const std::string& name, engine::Vec3 position, PlayerType owner,
                                      int population, float scale) {
  auto tree = std::make_unique<GameObject>(name);
  tree->transform().SetLocalPosition(position);
  tree->transform().SetLocalScale({scale, scale, scale});
  Building& building = tree->AddComponent<Building>();
  building.SetPlayerOnStart(owner);
  tree->AddComponent<Population>();
  tree->AddComponent<Spawner>().SetFighter(fighterTemplate->GetComponent<Fighter>());
  tree->AddComponent<PathHolder>();
  scene.Adopt(std::move(tree), nullptr, &container);
  buildings.emplace_back(building);
  Step();  // Start: the building takes its stats
  // Has to follow the frame above, where the building's start would otherwise overwrite this
  // number.
  building.GetPopulation()->SetCurrentPopulation(population);
  if (!growth) building.GetPopulation()->SetInactive();
  GeneratePaths();
  return building;
}

BotV3& BotBattleScene::AddBot(PlayerType owner) {
  auto tree = std::make_unique<GameObject>(std::string("Bot") + std::string(PlayerTypeName(owner)));
  BotV3& bot = tree->AddComponent<BotV3>();
  bot.SetOwner(owner);
  scene.Adopt(std::move(tree), nullptr, &container);
  return bot;
}

// Each building drops its paths and makes them again for the whole list, so the older ones also
// gain a way to a newly added one.
void BotBattleScene::GeneratePaths() {
  for (auto& b : buildings) {
    b->GetPathHolder()->ClearAllCache();
    b->GetPathHolder()->GeneratePathCache(buildings);
  }
}

// `done` is asked before each frame and once after the last, so a condition that already holds
// costs no frame. Seconds are rounded to the nearest frame: 0.3 s is 19.2 frames and becomes 19.
bool BotBattleScene::StepUntil(const std::function<bool()>& done, float seconds) {
  int frames = static_cast<int>(seconds / FRAME + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

std::vector<Send> BotBattleScene::Sends() {
  std::vector<Send> sends;
  for (const auto& group : Groups().GetActiveGroups()) {
    // A group can outlive a building it names, and the reference is then empty.
    auto name = [](const engine::Ref<Building>& b) { return b ? b->gameObject().name() : std::string("<none>"); };
    sends.push_back({name(group->Source()), name(group->Target()), group->StartTimestamp()});
  }
  // Slots are reused round-robin, so slot order is not send order.
  std::sort(sends.begin(), sends.end(), [](const Send& a, const Send& b) {
    // Names break ties between sends made in the same frame, so the result does not depend on
    // slots.
    return std::tie(a.time, a.source, a.target) < std::tie(b.time, b.source, b.target);
  });
  return sends;
}

}  // namespace BotTesting
