#pragma once
// A game scene built in code: the match services with recording stand-ins for the
// services that live elsewhere, and a builder for level objects.
#include <memory>
#include <string>
#include <vector>

#include "battle/Building.h"
#include "battle/BuildingBalanceService.h"
#include "battle/PathHolder.h"
#include "battle/Population.h"
#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/MemoryPrefs.h"
#include "engine/Scene.h"
#include "engine/UIEventChannel.h"
#include "match/ForcesBalance.h"
#include "match/GameCompleteHandler.h"
#include "match/GameplayController.h"
#include "match/LevelInfo.h"
#include "match/MatchFakes.h"
#include "match/SpawnPoint.h"
#include "match/Stage.h"

namespace matchtest {

// Every side alike; no growth to speak of during a test, so counts stay put.
class FixedBalance : public IBuildingBalance {
 public:
  float GetPopulationRate(PlayerType) const override { return 0.001f; }
  float GetBuildingPopulationLimit(PlayerType) const override { return 60; }
  float GetStartPopulation(PlayerType) const override { return startPopulation; }
  float startPopulation = 10;
};

// Level objects as level loading receives them: a root with LevelInfo, the
// "LevelHolder" node, stages of buildings and spawn points.
class LevelBuilder {
 public:
  explicit LevelBuilder(const std::string& name = "Level") : _root(std::make_unique<engine::GameObject>(name)) {
    _root->AddComponent<LevelInfo>();
    _holder = &_root->CreateChild(LevelInfo::LEVEL_HOLDER_NAME);
  }

  engine::GameObject& Holder() { return *_holder; }
  engine::GameObject& AddStage(const std::string& name) { return AddStage(*_holder, name); }

  static engine::GameObject& AddStage(engine::GameObject& parent, const std::string& name) {
    auto& stage = parent.CreateChild(name);
    stage.AddComponent<Stage>();
    return stage;
  }
  static Building& AddBuilding(engine::GameObject& parent, const std::string& name, engine::Vec3 position = {}) {
    auto& object = parent.CreateChild(name);
    object.transform().SetLocalPosition(position);
    auto& building = object.AddComponent<Building>();
    object.AddComponent<Population>();
    object.AddComponent<PathHolder>();
    return building;
  }
  // A spawn point with a building beneath it, named "<name>-building".
  static SpawnPoint& AddSpawn(engine::GameObject& parent, const std::string& name, SpawnPoint::SpawnType type,
                              engine::Vec3 position = {}) {
    SpawnPoint& spawn = AddEmptySpawn(parent, name, type);
    AddBuilding(spawn.gameObject(), name + "-building", position);
    return spawn;
  }
  static SpawnPoint& AddEmptySpawn(engine::GameObject& parent, const std::string& name, SpawnPoint::SpawnType type) {
    return parent.CreateChild(name).AddComponent<SpawnPoint>(type);
  }

  std::unique_ptr<engine::GameObject> Take() { return std::move(_root); }

 private:
  std::unique_ptr<engine::GameObject> _root;
  engine::GameObject* _holder;
};

// One stage: the human side and `bots` bot sides, each on one spawn building, and
// `neutrals` neutral buildings.
inline std::unique_ptr<engine::GameObject> OneStageLevel(int bots, int neutrals = 1, const std::string& name = "Level") {
  LevelBuilder level(name);
  auto& stage = level.AddStage("Stage0");
  LevelBuilder::AddSpawn(stage, "Player", SpawnPoint::SpawnType::Player, {0, 0});
  for (int i = 0; i < bots; ++i)
    LevelBuilder::AddSpawn(stage, "Bot" + std::to_string(i), SpawnPoint::SpawnType::Bot, {10, 3.f * i});
  for (int i = 0; i < neutrals; ++i) LevelBuilder::AddBuilding(stage, "Neutral" + std::to_string(i), {5, 3.f * i});
  return level.Take();
}

// `stages` stages, each with one Player and one Bot spawn.
inline std::unique_ptr<engine::GameObject> MultiStageLevel(int stages, const std::string& name = "Level") {
  LevelBuilder level(name);
  for (int s = 0; s < stages; ++s) {
    auto& stage = level.AddStage("Stage" + std::to_string(s));
    float x = 100.f * s;
    LevelBuilder::AddSpawn(stage, "Player" + std::to_string(s), SpawnPoint::SpawnType::Player, {x, 0});
    LevelBuilder::AddSpawn(stage, "Bot" + std::to_string(s), SpawnPoint::SpawnType::Bot, {x + 10, 0});
  }
  return level.Take();
}

class MatchScene {
 public:
  static constexpr float FRAME = 0.5f;  // exact in binary, so clock sums stay exact

  MatchScene() {
    container.Bind<engine::Prefs>(prefs);
    container.Bind(channel);
    container.Bind<IAnalytics>(analytics);
    container.Bind<IAdvertisement>(advertisement);
    container.Bind<IRateUs>(rateUs);
    container.Bind<ISkinService>(skins);
    container.Bind<ILevelCatalogue>(catalogue);
    container.Bind<ILevelLoader>(loader);
    container.Bind(balanceService);
    uiJournal = channel.Subscribe([this](const std::string& name) { uiEvents.push_back(name); });
  }

  // Creates the services and runs their first frame. Prefs set before this are what
  // a returning player has stored.
  void Build(bool isTutorial = false, float startDelay = 0) {
    auto services = std::make_unique<engine::GameObject>("Services");
    dispatcher = &services->AddComponent<EventUIDispatcher>();
    forces = &services->AddComponent<ForcesBalance>();
    controller = &services->AddComponent<GameplayController>();
    watcher = &services->AddComponent<GameCompleteHandler>();
    controller->SetIsTutorial(isTutorial);
    controller->SetStartDelay(startDelay);
    container.Bind(*dispatcher);
    container.Bind(*forces);
    controller->BindTo(container);
    scene.Adopt(std::move(services), nullptr, &container);
    Step();
  }

  // What level loading does: place the object, set it up for the saved stage, announce it.
  LevelInfo& Load(std::unique_ptr<engine::GameObject> tree) {
    if (loader.current) scene.Destroy(loader.current->gameObject());
    auto& object = scene.Adopt(std::move(tree), nullptr, &container);
    LevelInfo& level = *object.GetComponent<LevelInfo>();
    level.Init(controller->CurrentStage());
    loader.Announce(level);
    return level;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(FRAME);
  }

  // "Started", then frames until the match runs (the start delay is scene time).
  void StartMatch() {
    channel.Send("Started");
    for (int i = 0; i < 100 && !controller->IsGameStarted(); ++i) Step();
  }

  std::vector<std::string> TakeUIEvents() { return std::exchange(uiEvents, {}); }

  FixedBalance balance;
  BuildingBalanceService balanceService{balance};
  engine::MemoryPrefs prefs;
  engine::UIEventChannel channel;
  FakeAnalytics analytics;
  FakeAdvertisement advertisement;
  FakeRateUs rateUs;
  FakeSkinService skins;
  FakeLevelCatalogue catalogue;
  FakeLevelLoader loader;
  engine::Container container;
  std::vector<std::string> uiEvents;  // every UI event on the channel, in order
  engine::Subscription uiJournal;
  EventUIDispatcher* dispatcher = nullptr;
  ForcesBalance* forces = nullptr;
  GameplayController* controller = nullptr;
  GameCompleteHandler* watcher = nullptr;
  engine::Scene scene;  // last: goes first, while the services above still stand
};

}  // namespace matchtest
