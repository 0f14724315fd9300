/*
 * Checks the parts of a battle that only change how it looks: showing and hiding a building,
 * scaling a pack, spinning objects and colouring the scenery. The show and hide tests step through
 * the effect in fractions of its duration and look at a child of the building, since the
 * building's own transform must stay fixed. The spinner tests compare rotations with values worked
 * out from rate, speed and frame count. The last tests cover the environment colour, from its
 * config file to the sprites that take it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

#include "BattleFixture.h"
#include "battle/BuildingPackScaleSetter.h"
#include "battle/BuildingVisual.h"
#include "battle/EnviromentColorSetter.h"
#include "battle/EnviromentConfig.h"
#include "battle/SimpleRotator.h"
#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenManager.h"

using namespace battle_test;
using engine::Quat;
using engine::Vec3;

namespace {

float TurnZ(const engine::Transform& t) { return t.localRotation().EulerAngles().z; }

// A building of scale 1.3 whose look is one child, "Body", a little off its centre.
class BuildingVisualTest : public BattleFixture {
 protected:
  // The child stands 0.5 off centre on purpose: turning about its own middle would leave its
  // position alone, while turning about the building's centre carries it round.
  BuildingVisual& MakeVisual() {
    Building& b = AddBuilding("Visual", {0, 0, 0}, PlayerType::First, 1.3f);
    body = &b.gameObject().CreateChild("Body").transform();
    body->SetLocalPosition({0.5f, 0, 0});
    return b.gameObject().AddComponent<BuildingVisual>();
  }
  // The building itself never changes: spawning reads its scale.
  static void ExpectBuildingUntouched(const BuildingVisual& visual) {
    // Compared exactly, so even a tiny change left behind by an effect would fail.
    EXPECT_EQ(visual.transform().localScale(), Vec3(1.3f, 1.3f, 1.3f));
    EXPECT_EQ(visual.transform().localRotation(), Quat::Identity());
  }
  engine::Transform* body = nullptr;
};

TEST_F(BuildingVisualTest, ShowOnAVisibleObjectAndHideOnAHiddenOneDoNothing) {
  BuildingVisual& visual = MakeVisual();
  Step();
  visual.Show(false);
  // Effects are looked up by the visual's instance id, so finding none means the call started
  // nothing.
  EXPECT_FALSE(scene.tweens().IsTweening(visual.InstanceId()));
  // With true the hiding is done at once: the scale is already zero, though no frame has been
  // stepped.
  visual.Hide(true);
  EXPECT_FALSE(visual.IsVisible());
  EXPECT_EQ(body->localScale(), Vec3(0, 0, 0));
  ExpectBuildingUntouched(visual);
  visual.Hide(false);
  EXPECT_FALSE(scene.tweens().IsTweening(visual.InstanceId()));
}

TEST_F(BuildingVisualTest, HideShrinksWithoutTurningAndShowGrowsBackTurningOnce) {
  BuildingVisual& visual = MakeVisual();
  Step();
  visual.Hide(false);
  // A quarter of the way in, the look is larger than at rest. The next step brings it to three
  // quarters, where it must be smaller.
  StepSeconds(visual.EffectDuration() * 0.25f);
  EXPECT_GT(body->localScale().x, 1.f) << "pulls back first";
  StepSeconds(visual.EffectDuration() * 0.5f);
  EXPECT_LT(body->localScale().x, 1.f);
  EXPECT_NEAR(TurnZ(*body), 0, 1e-3f) << "no turn on the way out";
  ExpectBuildingUntouched(visual);
  // Goes to 1.75 durations in all, well past the end, so rounding to whole frames can't leave the
  // effect unfinished.
  StepSeconds(visual.EffectDuration());
  EXPECT_EQ(body->localScale(), Vec3(0, 0, 0));

  visual.Show(false);
  // The visual counts as visible from the start of the effect, not from its end.
  EXPECT_TRUE(visual.IsVisible());
  StepSeconds(visual.EffectDuration() / 2);
  float midTurn = TurnZ(*body);
  // The bounds are wide because the angle half way depends on the easing. They only rule out a
  // turn that has not begun or is already over.
  EXPECT_GT(midTurn, 30.f);
  EXPECT_LT(midTurn, 330.f) << "half way round";
  ExpectBuildingUntouched(visual);
  StepSeconds(visual.EffectDuration());
  EXPECT_NEAR(body->localScale().x, 1, 1e-5f);
  // A turned axis is compared instead of the angle, because a full turn may read as 0 or as nearly
  // 360.
  Vec3 end = body->localRotation() * Vec3(1, 0, 0);
  EXPECT_NEAR(end.x, 1, 1e-4f) << "a full turn ends where it began";
  EXPECT_NEAR(body->localPosition().x, 0.5f, 1e-4f) << "the look turns about the building's centre";
  EXPECT_NEAR(body->localPosition().y, 0, 1e-4f);
}

TEST_F(BuildingVisualTest, ShowOvershootsBeforeSettling) {
  BuildingVisual& visual = MakeVisual();
  Step();
  visual.Hide(true);
  visual.Show(false);
  float largest = 0;
  // Keeps the largest scale seen in 40 frames, 0.625 s, as the overshoot is brief and a single
  // sample could miss it.
  for (int i = 0; i < 40; ++i) {
    Step();
    largest = std::max(largest, body->localScale().x);
  }
  EXPECT_GT(largest, 1.02f);
  ExpectBuildingUntouched(visual);
}

TEST_F(BattleFixture, PackScaleSetterScalesEveryBuildingUnderIt) {
  auto& pack = scene.CreateGameObject("Pack");
  Building& a = AddBuilding("A", {0, 0, 0}, PlayerType::Neutral, 1);
  Building& b = AddBuilding("B", {3, 0, 0}, PlayerType::Neutral, 2);
  a.gameObject().SetParent(&pack);
  b.gameObject().SetParent(&pack);
  auto& setter = pack.AddComponent<BuildingPackScaleSetter>();
  setter.SetScaleValue(0.5f);
  // The value replaces the old scale and does not multiply it: 1 and 2 both end at 0.5.
  setter.SetScale();
  EXPECT_EQ(a.transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(b.transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(BattleFixture, SpinnerTurnsAtItsRateInItsSpace) {
  auto& parent = scene.CreateGameObject("Parent");
  // The tipped parent puts its z axis away from the world's, so a spinner using the wrong space
  // would give a different result.
  parent.transform().SetLocalRotation(Quat::Euler(90, 0, 0));
  auto& own = parent.CreateChild("Own");
  auto& self = own.AddComponent<SimpleRotator>();
  self.SetRotation({0, 0, 32});
  self.SetSpeed(2);
  auto& world = parent.CreateChild("World");
  auto& spinner = world.AddComponent<SimpleRotator>();
  spinner.SetRotation({0, 0, 32});
  spinner.SetSpace(SimpleRotator::Space::World);
  Step(32);  // half a second
  EXPECT_NEAR(own.transform().localRotation().EulerAngles().z, 32, 1e-2f) << "32 deg/s x 2 x 0.5 s";
  // Turned about the world's z: the child's x axis, seen from the world, has turned 16 degrees.
  Vec3 x = world.transform().rotation() * Vec3(1, 0, 0);
  // The parent's tilt about x leaves the x axis in place, so the angle starts at 0, and 32 degrees
  // a second at speed 1 for 0.5 s makes 16.
  EXPECT_NEAR(std::atan2(x.y, x.x) * engine::mathf::RAD2DEG, 16, 1e-2f);
}

// Unobserved, a turn about its own axes waits; caught up (observed again or re-aimed)
// it stands where the frames would have left it, to the bit.
TEST_F(BattleFixture, SpinnerUnobservedCatchesUpToTheSameBits) {
  auto addSpinner = [this](const char* name) -> SimpleRotator& {
    auto& spinner = scene.CreateGameObject(name).AddComponent<SimpleRotator>();
    spinner.SetRotation({0, 0, -45});
    return spinner;
  };
  SimpleRotator& watched = addSpinner("Watched");
  SimpleRotator& reaimed = addSpinner("Reaimed");
  SimpleRotator& switchedOff = addSpinner("SwitchedOff");
  Step(1);
  const Quat started = watched.transform().localRotation();
  scene.SetUnobserved(true);
  Step(37);
  EXPECT_EQ(watched.transform().localRotation(), started) << "nothing turned while unobserved";
  reaimed.SetSpeed(3);      // the waiting turns are played at the old speed first
  switchedOff.SetEnabled(false);
  scene.SetUnobserved(false);
  Step(5);
  // The five frames spent switched off must not be made up for; only the 37 that passed before it
  // was switched off are owed.
  switchedOff.SetEnabled(true);
  Step(1);

  // The same frames, all observed.
  auto expected = [&](float speed, int oldFrames, int newFrames, float newSpeed) {
    Quat q = started;
    Quat oldTurn = Quat::Euler(0, 0, -45 * (scene.time().deltaTime * speed));
    Quat newTurn = Quat::Euler(0, 0, -45 * (scene.time().deltaTime * newSpeed));
    // Turns are multiplied one frame at a time, because a single large turn could round
    // differently and fail the exact comparison.
    for (int i = 0; i < oldFrames; ++i) q = q * oldTurn;
    for (int i = 0; i < newFrames; ++i) q = q * newTurn;
    return q;
  };
  // The watched spinner gets 37 + 5 + 1 = 43 turns at one speed. The re-aimed one gets 37 at the
  // old speed and 6 at the new.
  EXPECT_EQ(watched.transform().localRotation(), expected(1, 37 + 5 + 1, 0, 1));
  EXPECT_EQ(reaimed.transform().localRotation(), expected(1, 37, 5 + 1, 3));
  EXPECT_EQ(switchedOff.transform().localRotation(), expected(1, 37 + 1, 0, 1)) << "the waiting turns, then its own";
}

TEST_F(BattleFixture, EnvironmentColourPaintsEverySpriteUnderItOnItsFirstFrame) {
  EnviromentConfig config({0.2f, 0.3f, 0.4f, 1});
  container.Bind(config);
  auto tree = std::make_unique<engine::GameObject>("Scenery");
  auto& own = tree->AddComponent<engine::SpriteRenderer>();
  auto& inner = tree->CreateChild("Rock").AddComponent<engine::SpriteRenderer>();
  // An inactive child must be painted as well, or it would show the old colour when switched on
  // later.
  tree->CreateChild("Hidden").SetActive(false);
  auto& hidden = tree->children().back()->AddComponent<engine::SpriteRenderer>();
  tree->AddComponent<EnviromentColorSetter>();
  scene.Adopt(std::move(tree), nullptr, &container);
  EXPECT_EQ(own.color, engine::Color::White()) << "not before its first frame";
  Step();
  for (auto* sprite : {&own, &inner, &hidden}) EXPECT_EQ(sprite->color, config.CurrentColor());
}

TEST(EnviromentConfigTest, ReadsTheColourAndNamesABadField) {
  engine::LogCapture quiet;
  engine::ComponentRegistry registry;
  engine::AssetLoader loader(registry, ".");
  // A missing file is not an error and gives white, unlike a file with a bad field, which must
  // fail below.
  EXPECT_EQ(*EnviromentConfig::Load(loader, "no/such/environment.json").Value, engine::Color::White());
  auto dir = std::string(TARVO_SOURCE_DIR) + "/content";
  engine::AssetLoader shipped(registry, dir);
  auto color = EnviromentConfig::Load(shipped);
  ASSERT_TRUE(color.Ok()) << color.Error;
  EXPECT_LT(color.Value->r, 0.5f) << "the shipped ground is dark";

  // The process id in the name keeps two test runs at the same time out of each other's folder.
  auto scratch = std::filesystem::temp_directory_path() / ("tarvo_env_" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch / "config");
  // One text holds a colour component above 1, the other a misspelt key. Each error has to name
  // both the file and the field.
  for (const auto& [text, field] : {std::pair<std::string, std::string>{R"({"_color": [2, 0, 0, 1]})", "_color"},
                                    {R"({"_colour": [1, 0, 0, 1]})", "_colour"}}) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the loader opens the file.
    std::ofstream(scratch / "config" / "environment.json") << text;
    engine::AssetLoader bad(registry, scratch);
    auto result = EnviromentConfig::Load(bad);
    EXPECT_FALSE(result.Ok()) << text;
    EXPECT_NE(result.Error.find("environment.json"), std::string::npos) << result.Error;
    EXPECT_NE(result.Error.find(field), std::string::npos) << result.Error;
  }
  std::filesystem::remove_all(scratch);
}

}  // namespace
