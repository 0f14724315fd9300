// The analytics facade, the local SDKs and the social SDK's cover of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/FixedWallClock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "services/Analytic.h"
#include "services/AttributionInitialization.h"
#include "services/LocalAnalyticsSdk.h"
#include "services/SocialSdkInitialize.h"

namespace fs = std::filesystem;

// An SDK that is gone counts as none (the sanitizers would catch a stale pointer).
TEST(Analytic, WithoutAnSdkEveryCallDoesNothing) {
  // Held by pointer so that the SDK can be destroyed while the facade that was given its address
  // lives on.
  auto sdk = std::make_unique<LocalAnalyticsSdk>();
  Analytic analytic(sdk.get());
  // One event goes through first, which shows that the facade was connected and that the later
  // silence comes from the reset.
  analytic.Send("before");
  EXPECT_EQ(sdk->Records().size(), 1u);
  sdk.reset();
  EXPECT_NO_THROW(analytic.Send("level_start"));
  EXPECT_NO_THROW(analytic.Send("level_start", AnalyticsParams{{"level_count", 1}}));
  EXPECT_NO_THROW(analytic.SendBufferForce());
}

TEST(Analytic, TheThreeFormsReachTheSdkWithUniqueKeys) {
  LocalAnalyticsSdk sdk;
  Analytic analytic(&sdk);
  analytic.Send("plain");
  // The key b comes twice. Its first position and its last value survive, so the line reads b:2
  // and then a:x, with no second b.
  analytic.Send("pairs", AnalyticsParams{{"b", 1}, {"a", std::string("x")}, {"b", 2}});
  // A std::map iterates in key order, so y is written before z although z is listed first. The
  // monostate value has no content and becomes a JSON null.
  analytic.Send("map", std::map<std::string, AnalyticsValue>{{"z", true}, {"y", std::monostate{}}});
  analytic.SendBufferForce();
  const auto& events = sdk.Records();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].params.empty());
  EXPECT_EQ(LocalAnalyticsSdk::ToJsonLine(events[1]), R"({"name":"pairs","params":{"b":2,"a":"x"}})")
      << "the pairs keep their order; a repeated key keeps its last value";
  EXPECT_EQ(LocalAnalyticsSdk::ToJsonLine(events[2]), R"({"name":"map","params":{"y":null,"z":true}})");
  // The forced send reaches the SDK as exactly one flush, and the three sends before it add none
  // of their own.
  EXPECT_EQ(sdk.FlushCount(), 1);
}

TEST(LocalAnalyticsSdk, AppendsOneJsonLinePerEventWithTheLocalTime) {
  fs::path file = fs::temp_directory_path() / "tarvo-analytics-test.jsonl";
  // The SDK appends to an existing file, so lines left by an interrupted run would break the count
  // of three.
  fs::remove(file);
  engine::FixedWallClock clock(engine::DateTime::FromParts(2026, 12, 24, 10, 0, 5, engine::DateTimeKind::Local));
  {
    // The block ends this SDK's life before the second one opens the same path, as a restart of
    // the game would.
    LocalAnalyticsSdk sdk(file.string(), &clock);
    sdk.ReportEvent("rate_us", {{"show_reason", std::string("settings_not_rated")}, {"rate_result", 4}});
    // Sixty seconds move the stamp from 10:00:05 to 10:01:05, which shows that the time is read
    // for each event and not once per SDK.
    clock.Advance(60);
    sdk.ReportEvent("level_start");
    sdk.SendEventsBuffer();
  }
  {
    LocalAnalyticsSdk again(file.string(), &clock);  // a later launch appends
    again.ReportEvent("third");
  }
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  // Each line is parsed by itself. nlohmann's parse throws on an incomplete document, so an event
  // split over two lines would fail here.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["time"], "2026-12-24T10:00:05");
  EXPECT_EQ(lines[0]["name"], "rate_us");
  EXPECT_EQ(lines[0]["params"]["rate_result"], 4);
  EXPECT_EQ(lines[1]["time"], "2026-12-24T10:01:05");
  EXPECT_EQ(lines[2]["name"], "third");
  fs::remove(file);
}

TEST(AttributionInitialization, LaunchStartsTheSdkWithItsKeys) {
  LocalAttributionSdk sdk;
  AttributionInitialization attribution(&sdk, "dev", "app", false);
  EXPECT_FALSE(sdk.Started());
  attribution.Launch();
  EXPECT_TRUE(sdk.Started());
  EXPECT_FALSE(sdk.IsDebug());
  LocalAttributionSdk keyless;
  // The first key is empty, and Launch then leaves the SDK unstarted. The temporary lives until
  // the end of this statement, long enough for the call.
  AttributionInitialization(&keyless, "", "app").Launch();
  EXPECT_FALSE(keyless.Started());
}

TEST(SocialSdkInitialize, StartsOnceAndStopsTheGameClockWhileTheSdkCoversTheGame) {
  engine::Scene scene;
  LocalSocialSdk sdk;
  auto root = std::make_unique<engine::GameObject>("Social");
  // The SDK is handed over before the scene adopts the object, because initialization is expected
  // right after Adopt, without a frame step.
  root->AddComponent<SocialSdkInitialize>().SetSdk(sdk);
  auto& object = scene.Adopt(std::move(root));
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(sdk.Activations(), 1);
  EXPECT_TRUE(object.keepAcrossLoads());
  // The argument is false while the game is covered and true when it is visible again, so false
  // gives a time scale of 0 and true brings back 1.
  sdk.Cover(false);
  EXPECT_EQ(scene.time().timeScale, 0.f);
  sdk.Cover(true);
  EXPECT_EQ(scene.time().timeScale, 1.f);
}
