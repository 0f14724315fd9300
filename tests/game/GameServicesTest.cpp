// The services' assembly: broken or missing settings fall back instead of failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "engine/Scene.h"
#include "game/GameServices.h"
#include "services/EmptyAdAdapter.h"

namespace fs = std::filesystem;

namespace {

// Puts the services together over a throwaway directory, with prefs, scene and container of its
// own. The constructor runs the full sequence: create, bind, build the objects, adopt them into
// the scene, start.
struct Assembly {
  explicit Assembly(const std::string& servicesJson) {
    // Named after the running test, so tests don't share settings. Two assemblies within one test
    // use the same path, so the first must be destroyed before the second is built.
    dir = fs::temp_directory_path() /
          (std::string("tarvo-services-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "config");
    // An empty string writes no file at all, which is the case of missing settings.
    if (!servicesJson.empty()) std::ofstream(dir / "config" / "services.json") << servicesJson;
    services = std::make_unique<GameServices>(GamePlatform{}, dir.string(), prefs, scene);
    services->Bind(container);
    auto root = std::make_unique<engine::GameObject>("Game");
    services->BuildObjects(*root, container);
    scene.Adopt(std::move(root), nullptr, &container);
    services->Start();
  }
  ~Assembly() { fs::remove_all(dir); }

  fs::path dir;
  engine::LogCapture log;
  engine::MemoryPrefs prefs;
  engine::Scene scene;
  engine::Container container;
  // Declared last and therefore destroyed first, while the prefs, scene and container it was given
  // still exist.
  std::unique_ptr<GameServices> services;
};

}  // namespace

TEST(GameServices, BrokenMediationSettingsFallBackToTheEmptyAdapterWithAnError) {
  // The first entry leaves the file out, the second writes one with a mediation section; both must
  // end on the same adapter.
  for (const std::string& json : {std::string(), std::string(R"({"mediation": {"sdkKey": ""}})")}) {
    Assembly a(json);
    EXPECT_TRUE(dynamic_cast<EmptyAdAdapter*>(a.services->Ads().CurrentAdapter().Get())) << json;
    EXPECT_TRUE(a.services->Ads().IsInitialized());
    EXPECT_TRUE(a.log.Contains(engine::LogLevel::Error, "ads fall back to the Empty adapter"));
    EXPECT_TRUE(a.services->Config().RateUs.StoreUrl.empty()) << "no store page without its setting";
  }
}

TEST(GameServices, TheServicesAreFoundInTheContainer) {
  Assembly a("");
  EXPECT_TRUE(a.container.Resolve<IAdvertisement>());
  EXPECT_TRUE(a.container.Resolve<IRateUs>());
  EXPECT_TRUE(a.container.Resolve<IAnalytics>());
  EXPECT_TRUE(a.container.Resolve<IVibrationManager>());
  EXPECT_TRUE(a.container.Resolve<engine::IWallClock>());
  EXPECT_TRUE(a.container.Resolve<engine::IUrlOpener>());
}
