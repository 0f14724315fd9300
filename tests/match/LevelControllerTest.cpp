/*
 * Builds levels from JSON templates written to a scratch folder and checks how one becomes
 * current, replaces another or fails to. The catalogue announces a level, the controller loads its
 * template over later frames and makes a copy, skins are chosen, the copy is set up for the saved
 * stage, and LevelChanged goes out. When a load or a template fails, the previous level stays
 * current. Files and stored numbers have to exist before they are read: Build wakes the services
 * but runs no frame, so the saved level is announced and loaded only once the scene steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "battle/BattleComponents.h"
#include "battle/Building.h"
#include "battle/Fighter.h"
#include "battle/FighterGroupsSystem.h"
#include "battle/FighterPool.h"
#include "battle/Population.h"
#include "battle/Spawner.h"
#include "battle/Tower.h"
#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/Container.h"
#include "engine/EngineComponents.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "engine/Scene.h"
#include "engine/UIEventChannel.h"
#include "engine/PrefsScratchFolder.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelSystem.h"
#include "match/MatchComponents.h"
#include "match/SpawnPoint.h"
#include "engine/EventUIDispatcher.h"

using namespace engine;

namespace {

// Counts the calls and can run a hook inside one, which lets a test look at a level that is only
// half prepared.
class RecordingSkins : public ISkinSelector {
 public:
  void SelectSkins() override {
    ++calls;
    if (onSelect) onSelect();
  }
  int calls = 0;
  std::function<void()> onSelect;
};

class RecordingFillbox : public IFillboxTarget {
 public:
  void OverrideFillTimesTarget(int times) override { targets.push_back(times); }
  std::vector<int> targets;
};

// Doubled braces come out of the format call as single ones. The fighter's path is relative to the
// level file, so it leads from levels to the neighbouring fighters folder. No owner or start
// population is given: the owner comes from the spawn point above the building, and the population
// starts at 0.
std::string BuildingJson(const std::string& name) {
  return fmt::format(R"({{"name": "{}", "components": [{{"type": "Building"}}, {{"type": "Population"}},
    {{"type": "Spawner", "_fighter": {{"asset": "../fighters/fighter.json", "component": "Fighter"}}}},
    {{"type": "PathHolder"}}]}})",
                     name);
}

// A stage with one player and one bot building, 4 apart along x. The buildings are called Home and
// Enemy in every stage, so a name does not identify one within a level.
std::string StageJson(int index) {
  return fmt::format(R"({{"name": "Stage{0}", "components": [{{"type": "Stage"}}], "children": [
    {{"name": "PlayerSpawn", "components": [{{"type": "SpawnPoint", "_spawnType": "Player"}}], "children": [{1}]}},
    {{"name": "BotSpawn", "transform": {{"position": [4, 0]}},
      "components": [{{"type": "SpawnPoint", "_spawnType": "Bot"}}], "children": [{2}]}}]}})",
                     index, BuildingJson("Home"), BuildingJson("Enemy"));
}

std::string LevelJson(const std::string& name, int stages) {
  std::string list;
  // The comma goes before all stages but the first, because JSON allows none at the end of a list.
  for (int i = 0; i < stages; ++i) list += (i ? ", " : "") + StageJson(i);
  return fmt::format(R"({{"name": "{0}", "components": [{{"type": "LevelInfo"}}],
    "children": [{{"name": "LevelHolder", "children": [{1}]}}]}})",
                     name, list);
}

class LevelControllerTest : public ::testing::Test {
 protected:
  // The component types are registered before any template is read, because the JSON names them by
  // type. The services bound here are shared by whatever scene a test builds later.
  LevelControllerTest() {
    RegisterEngineComponents(registry);
    RegisterBattleComponents(registry);
    RegisterMatchComponents(registry);
    Write("fighters/fighter.json", R"({"name": "Fighter", "components": [{"type": "Fighter", "_speed": 5}]})");
    // The three levels have 2, 3 and 1 stages, so a stage count tells which of them was built.
    Write("levels/level_1.json", LevelJson("Level1", 2));
    Write("levels/level_2.json", LevelJson("Level2", 3));
    Write("levels/level_3.json", LevelJson("Level3", 1));
    container.Bind<Prefs>(prefs);
    container.Bind<UIEventChannel>(channel);
    container.Bind<AssetLoader>(loader);
    container.Bind<ISkinSelector>(skins);
    container.Bind<IFillboxTarget>(fillbox);
    sentSubscription = channel.Subscribe([this](const std::string& name) { sent.push_back(name); });
  }

  void Write(const std::string& key, const std::string& text) {
    auto file = content.Path() / key;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load can follow.
    std::ofstream(file) << text;
  }

  // Five entries counted from 0: 0 to 2 can be loaded, 3 has no template reference, and 4 names a
  // file that exists only if the test writes it.
  LevelSystem::Settings Catalogue() {
    LevelSystem::Settings settings;
    for (int i = 1; i <= 3; ++i) {
      std::string id = fmt::format("level_{}", i);
      settings.Levels.emplace_back(fmt::format("Level{}", i), id, AssetReference("levels/" + id + ".json"));
    }
    settings.Levels.emplace_back("Bare", "bare", AssetReference());
    settings.Levels.emplace_back("Broken", "broken", AssetReference("levels/broken.json"));
    return settings;
  }

  // The game scene's services, injected and awake; the first frame has not run yet.
  void Build(std::function<void(LevelController&, GameplayController&)> configure = {}) {
    scene = std::make_unique<Scene>();
    // Stepping this scene is what carries pending loads forward.
    loader.AttachTo(*scene);
    auto services = std::make_unique<GameObject>("Services");
    container.Bind<EventUIDispatcher>(services->AddComponent<EventUIDispatcher>());
    pool = &services->AddComponent<FighterPool>();
    container.Bind<FighterPool>(*pool);
    gameplay = &services->AddComponent<GameplayController>();
    // Each service is bound before Adopt, so it can be found by the others whatever the order in
    // which they wake.
    gameplay->BindTo(container);
    levelSystem = &services->AddComponent<LevelSystem>(Catalogue());
    levelSystem->BindTo(container);
    controller = &services->AddComponent<LevelController>();
    controller->BindTo(container);
    // Keeps references that turn false when the level is destroyed, so entries for replaced levels
    // can stay in the list without dangling.
    changes = controller->LevelChanged.Subscribe([this](LevelInfo& level) { changed.push_back(Ref<LevelInfo>(&level)); });
    destroys = controller->LevelDestroyed.Subscribe([this] { ++destroyed; });
    // The last moment to change settings before the controllers wake; a tutorial flag or a
    // developer level has to be in place by then.
    if (configure) configure(*controller, *gameplay);
    scene->Adopt(std::move(services), nullptr, &container);
  }

  // Frames until the number of built levels reaches `count`.
  int StepUntilBuilt(size_t count, int maxFrames = 10) {
    // Returns the number of the frame, counted from 1, in which the total was reached, or -1 if it
    // was not. A result above 0 therefore means it was built, and above 1 that it took more than
    // the first frame. The total covers the whole test, so a second level needs 2.
    for (int frame = 1; frame <= maxFrames; ++frame) {
      scene->Step(0.02f);
      if (changed.size() >= count) return frame;
    }
    return -1;
  }

  std::string CurrentName() const {
    auto level = controller->CurrentLevel();
    return level ? level->gameObject().name() : "";
  }

  PrefsScratchFolder content;
  ComponentRegistry registry;
  // Uses the registry and the folder, so both must be declared above it: members are initialised
  // in the order of their declaration.
  AssetLoader loader{registry, content.Path()};
  MemoryPrefs prefs;
  UIEventChannel channel;
  RecordingSkins skins;
  RecordingFillbox fillbox;
  Container container;
  // Declared after the container, the loader and the fakes, and so destroyed before them, while
  // its components can still reach them.
  std::unique_ptr<Scene> scene;
  FighterPool* pool = nullptr;
  GameplayController* gameplay = nullptr;
  LevelSystem* levelSystem = nullptr;
  LevelController* controller = nullptr;
  std::vector<std::string> sent;
  std::vector<Ref<LevelInfo>> changed;
  int destroyed = 0;
  Subscription sentSubscription, changes, destroys;
  LogCapture logs;
};

TEST_F(LevelControllerTest, FirstFrameBuildsTheSavedLevelAtTheSavedStage) {
  // Both stored numbers count from 0, so this is Level2 at its second stage.
  prefs.SetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, 1);
  prefs.SetInt(GameplayController::CURRENT_STAGE_PREFS, 1);
  int stagesWhenSkinsWereChosen = -1;
  // The level is already current when skins are chosen, but its stage list is filled only by the
  // setup that follows.
  skins.onSelect = [&] { stagesWhenSkinsWereChosen = static_cast<int>(controller->CurrentLevel()->Stages().size()); };
  Build();
  EXPECT_FALSE(LevelController::IsFirstLoaded(*scene));
  ASSERT_GT(StepUntilBuilt(1), 1) << "the template loads on a later frame";
  EXPECT_EQ(CurrentName(), "Level2");
  EXPECT_TRUE(LevelController::IsFirstLoaded(*scene));
  EXPECT_TRUE(container.Resolve<ILevelLoader>()->HasLoadedFirstLevel());
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], controller->CurrentLevel());
  LevelInfo& level = *controller->CurrentLevel();
  EXPECT_EQ(level.CurrentStage(), level.Stages()[1]) << "set up for the saved stage";
  EXPECT_EQ(level.GetPlayerStartBuilding()->Owner(), PlayerType::First);
  EXPECT_EQ(skins.calls, 1);
  EXPECT_EQ(stagesWhenSkinsWereChosen, 0) << "skins are chosen before the level is set up";
  // Level2 was written with three stages, and the target is set once.
  EXPECT_EQ(fillbox.targets, (std::vector<int>{3}));
  EXPECT_TRUE(loader.HasOperation(AssetReference("levels/level_2.json")));
  EXPECT_TRUE(loader.HasOperation(AssetReference("levels/level_3.json"))) << "the next level is preloaded";
  // Loading covers the current level and the one after it, not the whole catalogue.
  EXPECT_FALSE(loader.HasOperation(AssetReference("levels/level_1.json")));
  EXPECT_EQ(destroyed, 0) << "there was no level to destroy";
}

TEST_F(LevelControllerTest, TheLevelIsACopyInjectedFromTheContainer) {
  Build();
  ASSERT_GT(StepUntilBuilt(1), 0);
  GameObject& object = controller->CurrentLevel()->gameObject();
  EXPECT_EQ(object.scene(), scene.get());
  auto templateRoot = loader.GetOperation(AssetReference("levels/level_1.json")).Result();
  // The template stays with the loader, so changes to the live level do not leak into the next
  // copy made from it.
  EXPECT_NE(&object, templateRoot.get());
  EXPECT_EQ(container.Resolve<ILevelHost>()->CurrentLevelObject(), &object);
  EXPECT_EQ(container.Resolve<ILevelLoader>()->CurrentLevel(), controller->CurrentLevel());
}

TEST_F(LevelControllerTest, SameAnnouncementTwiceBuildsItTwiceAndReplacesFightersAndGroups) {
  Build();
  ASSERT_GT(StepUntilBuilt(1), 0);
  Ref<LevelInfo> first = controller->CurrentLevel();
  Ref<Building> home = first->GetPlayerStartBuilding();
  // Parents the fighter under the level's object, so it is destroyed with that object even though
  // the pool has handed it out.
  Ref<Fighter> fighter = pool->Get(*home->GetSpawner()->Fighter(), &first->gameObject(), Vec3(), Quat());
  ASSERT_TRUE(fighter);
  // The group refers to a building of the old level and would outlive it if the rebuild did not
  // clear the groups.
  FighterGroupsSystem::Of(*scene).CreateNewGroup(std::make_shared<const std::vector<Vec3>>(), 5, PlayerType::First, home, home);
  ASSERT_EQ(FighterGroupsSystem::Of(*scene).GetActiveGroups().size(), 1u);

  // Announces the level that is already current. It is built again from its template instead of
  // being skipped as unchanged.
  levelSystem->LoadLast();
  ASSERT_GT(StepUntilBuilt(2), 0);
  EXPECT_FALSE(first) << "the old level object is gone";
  EXPECT_TRUE(controller->CurrentLevel());
  EXPECT_NE(controller->CurrentLevel(), first);
  EXPECT_EQ(CurrentName(), "Level1");
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(pool->CountActive(), 0) << "fighters went back to the pool";
  EXPECT_FALSE(fighter) << "a parked fighter goes with the level it walked in";
  Ref<Building> newHome = controller->CurrentLevel()->GetPlayerStartBuilding();
  // The pooled fighter was destroyed with the old level, so the pool has to notice that and make
  // another instead of returning the dead one.
  EXPECT_TRUE(pool->Get(*newHome->GetSpawner()->Fighter(), &controller->CurrentLevel()->gameObject(), Vec3(), Quat()))
      << "the pool makes it anew under the next level";
  EXPECT_TRUE(FighterGroupsSystem::Of(*scene).GetActiveGroups().empty());
  EXPECT_EQ(skins.calls, 2);
}

TEST_F(LevelControllerTest, FindOpponentIsAnsweredOnlyOnceALevelExists) {
  Build();
  scene->Step(0.02f);  // first frame: the handler is registered, the level still loads
  ASSERT_TRUE(changed.empty());
  container.Resolve<EventUIDispatcher>()->Raise("FindOpponent");
  // The dispatcher passes the event on to the channel in any case; what is missing is the answer,
  // "Loaded".
  EXPECT_EQ(sent, (std::vector<std::string>{"FindOpponent"}));
  ASSERT_GT(StepUntilBuilt(1), 0);
  container.Resolve<EventUIDispatcher>()->Raise("FindOpponent");
  // The list is not cleared in between, so it holds the first unanswered event, then the second
  // one with its answer.
  EXPECT_EQ(sent, (std::vector<std::string>{"FindOpponent", "FindOpponent", "Loaded"}));
}

TEST_F(LevelControllerTest, DeveloperLevelIsBuiltForEveryAnnouncementWithoutLoading) {
  // Reads the template directly, which leaves no operation behind; the last check of this test
  // depends on that.
  auto debugLevel = loader.LoadTemplate("levels/level_3.json");
  ASSERT_TRUE(debugLevel.Ok()) << debugLevel.Error;
  Build([&](LevelController& c, GameplayController&) { c.SetDebugLevel(true, *debugLevel.Value); });
  scene->Step(0.02f);
  // An asset needs further frames to arrive, but the developer template is already in memory, so
  // one frame is enough.
  ASSERT_EQ(changed.size(), 1u) << "built in the announcing frame";
  EXPECT_EQ(CurrentName(), "Level3");
  // Level 2 would be loaded here otherwise. The developer level is built within the call, before
  // any Step.
  levelSystem->Load(2);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(CurrentName(), "Level3");
  EXPECT_FALSE(loader.HasOperation(AssetReference("levels/level_3.json"))) << "the announced level is not loaded";
}

TEST_F(LevelControllerTest, LevelWithoutTemplateIsReportedAndThePreviousOneStays) {
  Build();
  ASSERT_GT(StepUntilBuilt(1), 0);
  Ref<LevelInfo> previous = controller->CurrentLevel();
  logs.Clear();
  // Entry 3 has no template reference. The log was cleared just before, so the message found
  // belongs to this attempt.
  levelSystem->Load(3);
  scene->Step(0.02f);
  scene->Step(0.02f);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "[LevelController] No addressable for level 'Bare' with id 'bare'"));
  EXPECT_EQ(controller->CurrentLevel(), previous);
  EXPECT_TRUE(previous);
  EXPECT_EQ(changed.size(), 1u);
}

TEST_F(LevelControllerTest, LoadThatYieldsNothingIsReportedAndThePreviousOneStays) {
  // Valid JSON with a number where the camera settings should be, so the file is found and parsed
  // and the failure comes from building the component.
  Write("levels/broken.json", R"({"components": [{"type": "LevelInfo", "_cameraSettings": 5}]})");
  Build();
  ASSERT_GT(StepUntilBuilt(1), 0);
  Ref<LevelInfo> previous = controller->CurrentLevel();
  logs.Clear();
  levelSystem->Load(4);
  for (int i = 0; i < 4; ++i) scene->Step(0.02f);
  // The loader reports what is wrong with the file, and the controller then reports that it got no
  // level.
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "[AssetLoader]"));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "[LevelController] Level not loaded!"));
  EXPECT_EQ(controller->CurrentLevel(), previous);
  // The old level is torn down only once a new one is at hand, so a failed load destroys nothing.
  EXPECT_EQ(destroyed, 0);
}

TEST_F(LevelControllerTest, TemplateWithoutLevelInfoLeavesThePreviousLevel) {
  Write("levels/plain.json", R"({"name": "Plain"})");
  Build();
  ASSERT_GT(StepUntilBuilt(1), 0);
  Ref<LevelInfo> previous = controller->CurrentLevel();
  auto plain = loader.LoadTemplate("levels/plain.json");
  // The developer level puts the faulty template straight into the build, so the error is there
  // when LoadLast returns and no frame is needed.
  controller->SetDebugLevel(true, *plain.Value);
  levelSystem->LoadLast();
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "[LevelController] Level template 'Plain' has no LevelInfo"));
  EXPECT_EQ(controller->CurrentLevel(), previous);
}

TEST_F(LevelControllerTest, UpgradeRefreshesTheCurrentStagesBuildings) {
  Event<> upgraded;
  // The event is connected before the controller wakes, though it is raised only much later.
  Build([&](LevelController& c, GameplayController&) { c.ListenToUpgrades(upgraded); });
  ASSERT_GT(StepUntilBuilt(1), 0);
  scene->Step(0.02f);  // the buildings' first frame
  Ref<Building> home = controller->CurrentLevel()->GetPlayerStartBuilding();
  home->GetPopulation()->SetCurrentPopulation(42);
  upgraded.Invoke();
  // The template sets no start population, so the refresh brings 42 back to 0.
  EXPECT_EQ(home->GetPopulation()->CurrentPopulation(), 0) << "start population again";
}

TEST_F(LevelControllerTest, TutorialSceneLoadsNothingAndIgnoresFindOpponent) {
  // Set before Adopt, because the controller asks about the tutorial as it starts up.
  Build([](LevelController&, GameplayController& g) { g.SetIsTutorial(true); });
  for (int i = 0; i < 5; ++i) scene->Step(0.02f);
  EXPECT_TRUE(changed.empty());
  EXPECT_FALSE(loader.HasOperation(AssetReference("levels/level_1.json")));
  // The handler is left out altogether, rather than being registered and then ignoring the event.
  EXPECT_EQ(container.Resolve<EventUIDispatcher>()->HandlerCount("FindOpponent"), 0u);
}

TEST_F(LevelControllerTest, ForceSetupMakesALevelCurrentWithoutSetup) {
  // No frame follows, so the saved level is not being loaded while the test supplies its own.
  Build();
  auto levelTemplate = loader.LoadTemplate("levels/level_3.json");
  GameObject& object = scene->Instantiate(**levelTemplate.Value);
  LevelInfo& level = *object.GetComponent<LevelInfo>();
  controller->ForceSetupLevel(level);
  EXPECT_EQ(controller->CurrentLevel().Get(), &level);
  // The change is still announced; what is left out is the setup and the choice of skins.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_TRUE(level.Stages().empty()) << "no Init";
  EXPECT_EQ(skins.calls, 0);
}

TEST_F(LevelControllerTest, LevelAlreadyInTheSceneBecomesCurrent) {
  auto levelTemplate = loader.LoadTemplate("levels/level_3.json");
  scene = std::make_unique<Scene>();
  // Has to be in the scene before the controller is adopted, since the controller looks for a
  // level as it wakes. That is why this test does not use Build.
  GameObject& authored = scene->Instantiate(**levelTemplate.Value);
  auto holder = std::make_unique<GameObject>("Loader");
  auto& c = holder->AddComponent<LevelController>();
  scene->Adopt(std::move(holder), nullptr, &container);
  EXPECT_EQ(c.CurrentLevel().Get(), authored.GetComponent<LevelInfo>().Get());
}

TEST_F(LevelControllerTest, DestroyedControllerNoLongerListens) {
  Event<> upgraded;
  Build([&](LevelController& c, GameplayController&) { c.ListenToUpgrades(upgraded); });
  ASSERT_GT(StepUntilBuilt(1), 0);
  scene->Destroy(*controller);
  // A frame passes before the checks, so the destruction has been carried out.
  scene->Step(0.02f);
  EXPECT_EQ(upgraded.Count(), 0u);
  levelSystem->LoadLast();
  for (int i = 0; i < 4; ++i) scene->Step(0.02f);
  // The catalogue still announces the level, but with the controller gone nothing is built, and
  // the count stays at the first level.
  EXPECT_EQ(changed.size(), 1u);
}

TEST_F(LevelControllerTest, AWideFramingIsReadAndABadOneNamesItsField) {
  Write("levels/wide.json", R"({"components": [{"type": "LevelInfo", "_cameraFollowsStage": true,
      "_cameraSettings": {"Position": [0, 2, -10], "Size": 8, "WidePosition": [0, 1, -10], "WideSize": 6}}]})");
  auto wide = loader.LoadTemplate("levels/wide.json");
  ASSERT_TRUE(wide.Ok()) << wide.Error;
  EXPECT_EQ((*wide.Value)->GetComponent<LevelInfo>()->CurrentCameraSettings().WideSize, 6);
  // One negative size, one equal to the authored 8 and one above it. A wide framing has to be
  // smaller than the authored one, as the 6 above is.
  for (const char* size : {"-1", "8", "9"}) {
    std::string key = std::string("levels/bad_wide_") + size + ".json";
    Write(key, std::string(R"({"components": [{"type": "LevelInfo",
      "_cameraSettings": {"Position": [0, 2, -10], "Size": 8, "WideSize": )") + size + "}}]}");
    auto bad = loader.LoadTemplate(key);
    ASSERT_FALSE(bad.Ok()) << size;
    // The message has to name the field, so an author can find the value that was refused.
    EXPECT_NE(bad.Error.find("WideSize"), std::string::npos) << bad.Error;
  }
}

TEST_F(LevelControllerTest, TemplateFieldsReachTheGameComponents) {
  Write("fighters/fast.json", R"({"components": [{"type": "Fighter", "_speed": 7, "_radius": 0.3}]})");
  // References inside the file are paths of object names from the root, such as Tower/Gun, while
  // the fighter is an asset path relative to this file.
  Write("levels/fields.json", R"({"components": [{"type": "LevelInfo",
      "_cameraSettings": {"Position": [1, 2, -10], "Size": 8}}],
    "children": [
      {"name": "Spawn", "components": [{"type": "SpawnPoint", "_spawnType": "Bot"}]},
      {"name": "Tower", "components": [
        {"type": "Building", "_playerOnStart": "Sixth", "_selectionSprite": {"ref": "Tower/Ring", "component": "SpriteRenderer"}},
        {"type": "Spawner", "_fighter": {"asset": "../fighters/fast.json", "component": "Fighter"}},
        {"type": "Tower", "_radius": 3, "_fireRate": 4, "_layerMask": [8, 9], "_gunPoint": {"ref": "Tower/Gun"}}],
       "children": [{"name": "Ring", "components": [{"type": "SpriteRenderer"}]}, {"name": "Gun"}]}]})");
  auto loaded = loader.LoadTemplate("levels/fields.json");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  const GameObject& root = **loaded.Value;
  EXPECT_EQ(root.GetComponent<LevelInfo>()->CurrentCameraSettings().Size, 8);
  EXPECT_EQ(root.GetComponent<LevelInfo>()->CurrentCameraSettings().Position, Vec3(1, 2, -10));
  // Read from the template itself, so these values come from the file and not from anything a
  // running scene has done.
  EXPECT_EQ(root.children()[0]->GetComponent<SpawnPoint>()->Type(), SpawnPoint::SpawnType::Bot);
  const GameObject& tower = *root.children()[1];
  EXPECT_FLOAT_EQ(tower.GetComponent<Tower>()->Radius(), 3);
  EXPECT_FLOAT_EQ(tower.GetComponent<Tower>()->FireRate(), 4);
  // Leads into the template of another file, so the 7 and 0.3 below show that the referenced asset
  // was read along with the level.
  auto fighter = tower.GetComponent<Spawner>()->Fighter();
  ASSERT_TRUE(fighter);
  EXPECT_FLOAT_EQ(fighter->Speed(), 7);
  EXPECT_FLOAT_EQ(fighter->Radius(), 0.3f);
  scene = std::make_unique<Scene>();
  // The owner is checked on a live copy, unlike the fields above, which are read from the
  // template.
  GameObject& live = scene->Instantiate(tower);
  EXPECT_EQ(live.GetComponent<Building>()->Owner(), PlayerType::Sixth);
}

TEST_F(LevelControllerTest, BadGameFieldNamesTheFileAndPath) {
  // The name is one letter short of a valid one. The two empty children put the building at index
  // 2, which shows that the reported path counts children and components from 0.
  Write("levels/bad.json", R"({"children": [{}, {}, {"components": [{"type": "Building", "_playerOnStart": "Sixt"}]}]})");
  auto loaded = loader.LoadTemplate("levels/bad.json");
  ASSERT_FALSE(loaded.Ok());
  EXPECT_NE(loaded.Error.find("levels/bad.json: /children/2/components/0/_playerOnStart: unknown PlayerType \"Sixt\""),
            std::string::npos)
      << loaded.Error;
}

}  // namespace
