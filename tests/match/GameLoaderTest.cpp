// The boot loader: version and frame rate, the loading bar, the loading screen and the
// tutorial scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/UIView.h"
#include "match/GameLoader.h"
#include "match/IApplication.h"
#include "match/LevelController.h"
#include "match/MatchFakes.h"

namespace {

// A power of two, so frame times add up in float without rounding.
constexpr float FRAME = 1.f / 64;

// Loads take ten frames to reach 0.9 and then wait for activation; unloads take three.
class FakeApplication : public IApplication {
 public:
  // One load or unload in progress. Its state is shared with the caller: the loader polls progress
  // and isDone and sets allowSceneActivation, while Tick reads that flag and writes the rest.
  struct Operation {
    std::string scene;
    bool isLoad;
    std::shared_ptr<SceneLoadOperation> state;
    int frames = 0;
  };

  std::string Version() const override { return "1.2.3"; }
  void SetTargetFrameRate(int framesPerSecond) override { frameRate = framesPerSecond; }
  bool IsSceneLoaded(const std::string& sceneName) const override {
    return std::find(loaded.begin(), loaded.end(), sceneName) != loaded.end();
  }
  std::shared_ptr<SceneLoadOperation> LoadSceneAdditiveAsync(const std::string& sceneName) override {
    // The request is journaled here and its completion in Advance, so a test can tell whether one
    // operation had finished before the next was asked for.
    journal.push_back("load " + sceneName);
    return Start(sceneName, true);
  }
  std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(const std::string& sceneName) override {
    journal.push_back("unload " + sceneName);
    return Start(sceneName, false);
  }

  // Once per frame, after the scene's own work.
  void Tick() {
    // Finished operations stay in the list and are skipped, so a test can still find one by the
    // order of its request.
    for (auto& op : operations)
      if (!op.state->isDone) Advance(op);
  }

  int frameRate = 0;
  std::vector<std::string> loaded;
  std::vector<std::string> journal;
  std::vector<Operation> operations;

 private:
  std::shared_ptr<SceneLoadOperation> Start(const std::string& sceneName, bool isLoad) {
    operations.push_back({sceneName, isLoad, std::make_shared<SceneLoadOperation>()});
    // The shared pointer stays valid when a later push_back moves the operations to new storage.
    return operations.back().state;
  }
  // Advances one operation by a frame. An unload finishes on its third call. A load gains 0.09 per
  // call, stands at 0.9 after the tenth, and completes on a later call once activation is allowed,
  // so the eleventh at the earliest.
  void Advance(Operation& op) {
    ++op.frames;
    if (!op.isLoad) {
      if (op.frames < 3) return;
      op.state->isDone = true;
      loaded.erase(std::remove(loaded.begin(), loaded.end(), op.scene), loaded.end());
      journal.push_back("unloaded " + op.scene);
      return;
    }
    if (op.state->progress >= 0.9f) {
      // Waits without a limit: a loader that does not allow activation leaves the scene unloaded
      // for good.
      if (!op.state->allowSceneActivation) return;
      op.state->progress = 1;
      op.state->isDone = true;
      loaded.push_back(op.scene);
      journal.push_back("loaded " + op.scene);
      return;
    }
    // The cap makes the tenth step land on exactly 0.9f, the value the comparison above tests for.
    op.state->progress = std::min(0.9f, op.frames * 0.09f);
  }
};

class GameLoaderTest : public ::testing::Test {
 protected:
  // Prepares the boot object outside the scene, so a test can still configure the loader before it
  // wakes. The application ticks as a late system, which means the loader sees new progress one
  // frame after it was made.
  GameLoaderTest() {
    container.Bind<IApplication>(application);
    scene.AddLateSystem([this](engine::Scene&) { application.Tick(); });
    boot = std::make_unique<engine::GameObject>("Boot");
    loader = &boot->AddComponent<GameLoader>();
    auto& screen = boot->CreateChild("LoadingScreen");
    views.push_back(&screen.AddComponent<engine::UIView>());
    views.push_back(&screen.CreateChild("Logo").AddComponent<engine::UIView>());
    bar = &screen.CreateChild("Bar").AddComponent<engine::UIImage>();
    version = &screen.CreateChild("Version").AddComponent<engine::UIText>();
    loader->SetLoadingScreen({engine::Ref<engine::UIView>(views[0]), engine::Ref<engine::UIView>(views[1])});
    loader->SetBar(engine::Ref<engine::UIImage>(bar));
    loader->SetVersionText(engine::Ref<engine::UIText>(version));
  }

  // Places the boot scene's object; its first frame runs with the next Step.
  void Boot(bool bindLevelLoader = true) {
    // Has to be bound before Adopt, which hands the container to the loader.
    if (bindLevelLoader) container.Bind<ILevelLoader>(levelLoader);
    // Empties boot, so Boot works once per test. The raw pointers to the loader, views, bar and
    // text stay valid because the scene now owns the same object.
    scene.Adopt(std::move(boot), nullptr, &container);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(FRAME);
  }
  bool ScreenShown() const {
    return std::all_of(views.begin(), views.end(), [](auto* v) { return v->IsShown(); });
  }
  // Not the opposite of ScreenShown: with one of the two views shown and the other hidden, both
  // return false.
  bool ScreenHidden() const {
    return std::none_of(views.begin(), views.end(), [](auto* v) { return v->IsShown(); });
  }
  // Frames until `done` holds (at most `limit`), keeping the highest bar value seen.
  void StepUntil(const std::function<bool()>& done, float& highestBar, int limit = 200) {
    // Gives up silently at the limit, so a caller has to check the condition again afterwards. The
    // highest value is only raised here and must be initialised by the caller.
    for (int frames = 0; !done() && frames < limit; ++frames) {
      Step();
      highestBar = std::max(highestBar, bar->fillAmount);
    }
  }
  bool Loaded(const std::string& sceneName) const { return application.IsSceneLoaded(sceneName); }

  // Members are destroyed in reverse order, so the scene and its components go before the
  // container, and the container before the fakes bound in it.
  engine::LogCapture logs;
  FakeApplication application;
  matchtest::FakeLevelLoader levelLoader;
  engine::Container container;
  std::unique_ptr<engine::GameObject> boot;
  engine::Scene scene;
  GameLoader* loader = nullptr;
  std::vector<engine::UIView*> views;
  engine::UIImage* bar = nullptr;
  engine::UIText* version = nullptr;
};

TEST_F(GameLoaderTest, WhenCreatedItFixesTheFrameRateAndShowsTheVersion) {
  Boot();
  // Holds before the first Step: placing the object in the scene is enough.
  EXPECT_EQ(application.frameRate, GameLoader::TARGET_FRAME_RATE);
  EXPECT_EQ(version->text, "v1.2.3");
  Step(20);
  EXPECT_TRUE(application.journal.empty()) << "nothing loads until asked";
}

TEST_F(GameLoaderTest, TheBarStaysAtMostAtSeventyTwoPercentUntilTheFirstLevelExists) {
  Boot();
  Step();
  loader->StartSceneLoading();
  float highest = 0;
  StepUntil([this] { return Loaded("MainScene"); }, highest);
  ASSERT_TRUE(Loaded("MainScene"));
  // The maximum over all frames, so the bar did reach this value and did not overshoot it on the
  // way.
  EXPECT_FLOAT_EQ(highest, 0.72f);
  Step(10);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.72f) << "loaded, but no level yet";
  EXPECT_TRUE(ScreenShown());
  EXPECT_TRUE(loader->IsLoading());

  // The loader polls this flag, so a single frame fills the bar, hides the screen and ends the
  // loading.
  levelLoader.firstLoaded = true;
  Step();
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);
  EXPECT_TRUE(ScreenHidden());
  EXPECT_NE(views[0]->State(), engine::UIViewState::Hidden) << "each view plays its hide animation";
  EXPECT_FALSE(loader->IsLoading());
}

TEST_F(GameLoaderTest, ActivationIsAllowedOnlyOnceTheLoadReachesNinetyPercent) {
  Boot();
  Step();
  loader->StartSceneLoading();
  ASSERT_EQ(application.operations.size(), 1u);
  auto load = application.operations[0].state;
  EXPECT_FALSE(load->allowSceneActivation);
  // The frame limit ends the loop if activation never comes, and the check on isDone below then
  // fails instead of the test hanging.
  while (!load->isDone && scene.time().frameCount < 100) {
    // Checked before the Step, because the Step both lets the loader react and moves the progress
    // on.
    if (load->progress < GameLoader::ACTIVATION_PROGRESS) {
      EXPECT_FALSE(load->allowSceneActivation);
    }
    Step();
  }
  EXPECT_TRUE(load->isDone);
}

TEST_F(GameLoaderTest, ATutorialSceneStillLoadedIsUnloadedBeforeTheMainSceneLoads) {
  // Present from the start without an operation, as if left over from an earlier run.
  application.loaded.push_back(GameLoader::TUTORIAL_SCENE);
  Boot();
  Step();
  loader->StartSceneLoading();
  float highest = 0;
  StepUntil([this] { return Loaded("MainScene"); }, highest);
  // The main scene is requested only after "unloaded", so the loader waits for the unload to
  // finish rather than running both at once.
  EXPECT_EQ(application.journal, (std::vector<std::string>{"unload TutorialScene", "unloaded TutorialScene",
                                                           "load MainScene", "loaded MainScene"}));
}

TEST_F(GameLoaderTest, ScreenControlsBringTheScreenBackWithAnEmptyBar) {
  Boot();
  Step();
  loader->StartSceneLoading();
  // Set before the scene has loaded, so loading ends without a further wait for a level.
  levelLoader.firstLoaded = true;
  float highest = 0;
  StepUntil([this] { return !loader->IsLoading(); }, highest);
  ASSERT_TRUE(ScreenHidden());
  loader->OnTutorCompleted();
  loader->ResetBar();
  EXPECT_TRUE(ScreenShown());
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
}

TEST_F(GameLoaderTest, LoadOnStartLoadsTheConfiguredMainScene) {
  loader->SetLoadOnStart(true);
  loader->SetMainScene("Arena");
  // Both settings go in before Boot. Nobody calls StartSceneLoading, and the first frame still
  // makes the request; the load itself takes longer, so "loaded" is absent.
  Boot();
  Step();
  EXPECT_EQ(application.journal, std::vector<std::string>{"load Arena"});
}

TEST_F(GameLoaderTest, WithoutALevelLoaderAtHandTheLevelControllersFlagIsAsked) {
  // Leaves ILevelLoader unbound, so the main scene loads but nothing reports a first level and the
  // loader goes on waiting.
  Boot(false);
  Step();
  loader->StartSceneLoading();
  float highest = 0;
  StepUntil([this] { return Loaded("MainScene"); }, highest);
  Step(20);
  EXPECT_TRUE(ScreenShown()) << "no level has been created in this world";
  EXPECT_TRUE(loader->IsLoading());
}

TEST_F(GameLoaderTest, WithoutAnApplicationNothingLoadsAndItSaysSo) {
  // Replaces Boot, whose container already has the application bound.
  engine::Container bare;
  scene.Adopt(std::move(boot), nullptr, &bare);
  loader->StartSceneLoading();
  Step(5);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "[GameLoader] no IApplication"));
  EXPECT_TRUE(ScreenShown());
}

}  // namespace
