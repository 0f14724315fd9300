/*
 * Checks what happens to a building when fighters arrive, when its owner changes and when it is
 * selected or retired. Most tests place a building, step one frame so that it takes its start
 * values, set a population and then hand fighters to TryOccupy one at a time. The rules that run
 * through them are that a hostile fighter removes one unit, that a hostile fighter finding none
 * captures, and that a friendly one adds one. Visual effects are followed frame by frame, and must
 * act on the building's children while its own transform stays as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFixture.h"
#include "battle/IOwnerIndicator.h"
#include "battle/IVibrationManager.h"
#include "engine/ColliderComponents.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"

using namespace battle_test;
using engine::Vec3;

namespace {

class CountingVibration : public IVibrationManager {
 public:
  int peeks = 0;
  void VibratePeekTimeout() override { ++peeks; }
};

class RecordingIndicator : public engine::ComponentT<RecordingIndicator, IOwnerIndicator> {
 public:
  int inactivations = 0;
  void SetInactive() override { ++inactivations; }
};

// Each side gets its own numbers from its enum value, so stats read for the wrong owner show up,
// and the fractions reveal truncation. Second (2) gets rate 3, limit 12.9 and start population
// 5.4.
class FixedBalance : public IBuildingBalance {
 public:
  float GetPopulationRate(PlayerType p) const override { return 1 + static_cast<float>(p); }
  float GetBuildingPopulationLimit(PlayerType p) const override { return 10.9f + static_cast<float>(p); }
  float GetStartPopulation(PlayerType p) const override { return 2.7f * static_cast<float>(p); }
};

class BuildingTest : public BattleFixture {
 protected:
  // A building that has had its first frame, holding `units`.
  Building& Defender(PlayerType owner, int units) {
    // The first frame writes the start population, so the wanted number is set after it; set
    // earlier, it would be overwritten.
    Building& b = AddBuilding("Defender", {0, 0, 0}, owner);
    Step();
    b.GetPopulation()->SetCurrentPopulation(units);
    return b;
  }
  void Arrive(Building& b, PlayerType side, int count) {
    // Fighters are handed over directly, without walking, so the count of arrivals is exact and no
    // time passes between them.
    for (int i = 0; i < count; ++i) b.TryOccupy(SpawnFighter(side, {5, 5, 0}));
  }
  std::vector<std::pair<Building*, PlayerType>> occupations;
  // Declared after the vector it fills, so it is created later and destroyed first; the handler
  // can't run on a vector that is gone.
  engine::Subscription onOccupied = Building::BuildingOccupied(scene).Subscribe(
      [this](Building& b, PlayerType owner) { occupations.emplace_back(&b, owner); });
};

TEST_F(BuildingTest, FiveDefendersHoldAgainstFiveTheSixthCapturesTheSeventhReinforces) {
  Building& b = Defender(PlayerType::Second, 5);
  // Drops whatever was recorded during setup, so that only what the arrivals below cause is
  // counted.
  occupations.clear();
  // Each strike takes one unit, 5, 4, 3, 2, 1, 0. Reaching 0 does not change the owner; that takes
  // one more hostile fighter.
  Arrive(b, PlayerType::First, 5);
  EXPECT_EQ(b.Owner(), PlayerType::Second);
  EXPECT_EQ(b.CurrentPopulation(), 0);
  EXPECT_TRUE(occupations.empty());

  EXPECT_TRUE(b.TryOccupy(SpawnFighter(PlayerType::First, {5, 5, 0})));
  EXPECT_EQ(b.Owner(), PlayerType::First);
  EXPECT_EQ(b.CurrentPopulation(), 0) << "the capturing fighter is not added";
  ASSERT_EQ(occupations.size(), 1u);
  EXPECT_EQ(occupations[0].first, &b);
  EXPECT_EQ(occupations[0].second, PlayerType::First);

  Arrive(b, PlayerType::First, 1);
  EXPECT_EQ(b.CurrentPopulation(), 1);
}

TEST_F(BuildingTest, ASentArmyOfSixTakesABuildingOfFiveAndTheSeventhReinforcesIt) {
  match.started = false;  // no growth on either side
  Building& a = AddBuilding("A", {0, 0, 0}, PlayerType::First);
  Building& b = AddBuilding("B", {10, 0, 0}, PlayerType::Second);
  // Both buildings must stand before paths are generated, as the caches are made from the list of
  // buildings.
  GeneratePaths();
  Step();
  a.GetPopulation()->SetCurrentPopulation(7);
  b.GetPopulation()->SetCurrentPopulation(5);
  occupations.clear();
  a.SendTo(b);
  StepSeconds(5);
  // Without this check a fighter still on its way could make the population below look wrong for
  // the wrong reason.
  EXPECT_EQ(movement->Count(), 0) << "all arrived";
  EXPECT_EQ(b.Owner(), PlayerType::First);
  EXPECT_EQ(b.CurrentPopulation(), 1) << "5 defenders, 1 captures, 1 reinforces";
  ASSERT_EQ(occupations.size(), 1u);
  EXPECT_EQ(occupations[0].second, PlayerType::First);
}

TEST_F(BuildingTest, TryOccupyReportsWhetherTheFighterReinforcedOrCaptured) {
  Building& b = Defender(PlayerType::Second, 1);
  EXPECT_TRUE(b.TryOccupy(SpawnFighter(PlayerType::Second, {})));
  EXPECT_EQ(b.CurrentPopulation(), 2);
  // Two different sides wear the count down from 2 to 0, and both get false. The next hostile
  // arrival captures for its own side, whoever did the earlier work.
  EXPECT_FALSE(b.TryOccupy(SpawnFighter(PlayerType::Third, {})));
  EXPECT_FALSE(b.TryOccupy(SpawnFighter(PlayerType::First, {})));
  EXPECT_TRUE(b.TryOccupy(SpawnFighter(PlayerType::Third, {})));
  EXPECT_EQ(b.Owner(), PlayerType::Third) << "sides arriving in turn are handled one by one";
}

TEST_F(BuildingTest, EveryArrivalBlocksGrowth) {
  Building& b = Defender(PlayerType::Second, 3);
  // Lets a second pass so that a new stamp must differ from the old one. Friendly and hostile
  // arrivals both set the stamp to the current scene time.
  StepSeconds(1);
  float before = b.LastBlockTimestamp();
  b.TryOccupy(SpawnFighter(PlayerType::Second, {}));
  EXPECT_GT(b.LastBlockTimestamp(), before);
  EXPECT_EQ(b.LastBlockTimestamp(), Now());
  StepSeconds(1);
  b.TryOccupy(SpawnFighter(PlayerType::First, {}));
  EXPECT_EQ(b.LastBlockTimestamp(), Now());
}

TEST_F(BuildingTest, CaptureTakesTheNewOwnersStatsAndStopsTheBuildingsOwnSending) {
  FixedBalance balance;
  BuildingBalanceService service(balance);
  // Bound before the buildings are added, because they are injected when their trees are adopted.
  container.Bind<BuildingBalanceService>(service);
  Building& b = AddBuilding("Sender", {0, 0, 0}, PlayerType::Second);
  Building& target = AddBuilding("Target", {10, 0, 0}, PlayerType::Neutral);
  GeneratePaths();
  Step();
  EXPECT_EQ(b.CurrentPopulation(), 5) << "start population (int)(2.7 * 2)";
  // The limit for Second is 10.9 + 2 = 12.9, and the cap is that truncated.
  EXPECT_EQ(b.GetPopulation()->CurrentCap(), 12);
  b.GetPopulation()->SetCurrentPopulation(12);
  // The first 5 leave within the call, 12 - 5 = 7, and the rest are still due, so the capture
  // below has a sending to stop.
  b.SendTo(target);
  EXPECT_TRUE(b.GetSpawner()->IsSending());
  EXPECT_EQ(b.CurrentPopulation(), 7);

  // At 0 units a single hostile fighter is enough to capture.
  b.GetPopulation()->SetCurrentPopulation(0);
  b.TryOccupy(SpawnFighter(PlayerType::Fourth, {}));
  EXPECT_EQ(b.Owner(), PlayerType::Fourth);
  EXPECT_FALSE(b.GetSpawner()->IsSending());
  EXPECT_EQ(b.GetSpawner()->TargetAmount(), 0);
  EXPECT_EQ(b.GetPopulation()->CurrentCap(), 14) << "(int)14.9, truncated";
  EXPECT_FLOAT_EQ(b.GetPopulation()->PopulationSpeed(), 5);
  // The state info keeps the limit as 14.9, while the cap above is cut to 14.
  EXPECT_EQ(b.CurrentStateInfo(), (StateInfo{5, 14.9f}));
  // The stats are those of the side passed in, not of the owner: Neutral is 0, which gives 1 + 0
  // and 10.9 + 0.
  EXPECT_EQ(b.AttackedStateInfo(PlayerType::Neutral), (StateInfo{1, 10.9f}));
}

TEST_F(BuildingTest, WithoutABalanceServiceTheDefaultBalanceApplies) {
  // No balance service is bound in this test, so the building has to find its numbers without one.
  Building& b = Defender(PlayerType::Third, 0);
  EXPECT_EQ(b.AttackedStateInfo(PlayerType::Neutral),
            (StateInfo{DefaultBuildingBalance::POPULATION_RATE, DefaultBuildingBalance::POPULATION_LIMIT}));
}

TEST_F(BuildingTest, CaptureDeselectsASelectedSource) {
  Building& b = Defender(PlayerType::First, 0);
  b.SelectAsSource();
  EXPECT_TRUE(b.IsSelected());
  b.TryOccupy(SpawnFighter(PlayerType::Second, {}));
  EXPECT_FALSE(b.IsSelected());
}

TEST_F(BuildingTest, OnlyHostileStrikesOfTheHumanSideVibrate) {
  CountingVibration vibration;
  container.Bind<IVibrationManager>(vibration);
  Building& b = Defender(PlayerType::Second, 5);
  // The count goes 5, 6, 5 and then 3, so the building is not captured and the two peeks come from
  // plain strikes by First.
  Arrive(b, PlayerType::Second, 1);
  Arrive(b, PlayerType::Third, 1);
  EXPECT_EQ(vibration.peeks, 0);
  Arrive(b, PlayerType::First, 2);
  EXPECT_EQ(vibration.peeks, 2);
}

// The look shakes; the building itself, where fighters leave from and bots plan with,
// never moves.
TEST_F(BuildingTest, HostileStrikesShakeTheLookAndPutItBack) {
  Building& b = AddBuilding("Defender", {3, 1, 0}, PlayerType::Second, 2);
  // The effects act on children, so a building without one would show no shake to measure.
  engine::Transform& body = b.gameObject().CreateChild("Body").transform();
  Step();
  b.GetPopulation()->SetCurrentPopulation(5);
  Vec3 home = b.transform().position();
  Arrive(b, PlayerType::First, 1);
  float largest = 0;
  // Covers the first 4/64 = 0.0625 s, while the shake is running, and compares the building's
  // position exactly on each frame.
  for (int frame = 0; frame < 4; ++frame) {
    Step();
    EXPECT_EQ(b.transform().position(), home);
    largest = std::max(largest, Vec3::Distance(body.position(), home));
  }
  EXPECT_GT(largest, 0) << "the look shook";
  // The building has scale 2, so 0.07 in the world is 0.035 in the child's own units. An offset of
  // 0.07 applied locally would measure 0.14 and fail.
  EXPECT_LE(largest, 0.07f + 1e-5f) << "by at most the strength, in world units";
  Arrive(b, PlayerType::First, 1);  // a new shake while one runs
  StepSeconds(0.2f);
  EXPECT_EQ(b.transform().position(), home);
  // The second shake begins while the child may be off its place. If it took that place as its
  // rest, the child would end displaced, so the end must be exactly zero.
  EXPECT_EQ(body.localPosition(), Vec3{});
}

TEST_F(BuildingTest, OwnerChangePulsesAndRepaintsAtThePeak) {
  // Put together by hand because AddBuilding adopts its tree at once, leaving no chance to add the
  // skin recorder first.
  auto tree = std::make_unique<engine::GameObject>("Skinned");
  tree->transform().SetLocalScale({2, 2, 2});
  tree->AddComponent<Building>();
  tree->AddComponent<Population>();
  tree->AddComponent<Spawner>();
  tree->AddComponent<PathHolder>();
  tree->AddComponent<RecordingBuildingSkin>();
  engine::GameObject& placed = scene.Adopt(std::move(tree), nullptr, &container);
  Building& b = *placed.GetComponent<Building>();
  engine::Transform& look = placed.CreateChild("Look").transform();
  look.SetLocalPosition({0.5f, 0, 0});
  auto& skin = *placed.GetComponent<RecordingBuildingSkin>();
  Step();
  ASSERT_EQ(skin.calls.size(), 1u) << "first frame: skin without pulse";
  EXPECT_FALSE(skin.calls[0].inactive);

  occupations.clear();
  b.SetStartOwner(PlayerType::Third);
  EXPECT_EQ(occupations.size(), 1u) << "SetStartOwner raises BuildingOccupied too";
  float start = Now();
  float peak = 0;
  // Runs 10 frames, as 9/64 = 0.141 s is still short of 0.15 and 10/64 = 0.156 s is past it, so
  // the loop ends just after the peak.
  while (Now() - start < 0.15f) {
    Step();
    // The lossy scale includes the building's 2, so 2.6 at the peak means the child itself reached
    // 1.3.
    peak = std::max(peak, look.lossyScale().x);
    EXPECT_EQ(b.transform().localScale(), (Vec3{2, 2, 2})) << "the look swells, not the building";
  }
  EXPECT_NEAR(peak, 2.6f, 0.01f) << "1.3 x the start scale";
  ASSERT_EQ(skin.calls.size(), 2u);
  EXPECT_EQ(skin.calls[1].owner, PlayerType::Third);
  // The repaint can only fall on a frame, so it may come up to one frame after 0.15 s.
  EXPECT_NEAR(skin.calls[1].time - start, 0.15f, FRAME);
  StepSeconds(0.2f);
  EXPECT_EQ(b.transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(look.localScale(), Vec3::One()) << "back at rest exactly";
  EXPECT_EQ(look.localPosition(), (Vec3{0.5f, 0, 0}));
}

// A capture's pulse swells the look; fighters sent meanwhile still take the
// building's own scale for their size and speed.
TEST_F(BuildingTest, FightersSentDuringTheOwnerPulseTakeTheBuildingsScale) {
  Building& source = AddBuilding("Source", {0, 0, 0}, PlayerType::First, 2);
  // The target's scale differs from the source's, so a fighter that took its size from the wrong
  // end would fail.
  Building& target = AddBuilding("Target", {6, 0, 0}, PlayerType::Second, 1);
  source.gameObject().CreateChild("Look");
  GeneratePaths();
  Step();
  source.GetPopulation()->SetCurrentPopulation(10);
  source.SetStartOwner(PlayerType::First);  // pulses
  // 3/64 = 0.047 s is before the pulse's peak at 0.15 s, so the fighters leave while the look is
  // swelling.
  Step(3);
  source.SendTo(target);
  Step(2);
  std::vector<engine::Ref<Fighter>> sent = movement->Fighters();
  // With an empty list the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(sent.empty());
  for (const auto& f : sent) {
    EXPECT_EQ(f->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(f->Speed(), Fighter::NORMAL_SPEED * 2);
  }
}

TEST_F(BuildingTest, SkinsChangedRepaintsWithoutAPulse) {
  // The interface leaves nothing to override; an empty type is enough to supply the SkinsChanged
  // event.
  struct Skins : ISkinManager {} skins;
  container.Bind<ISkinManager>(skins);
  auto tree = std::make_unique<engine::GameObject>("Skinned");
  tree->AddComponent<Building>().SetPlayerOnStart(PlayerType::Fifth);
  tree->AddComponent<Population>();
  tree->AddComponent<RecordingBuildingSkin>();
  engine::GameObject& placed = scene.Adopt(std::move(tree), nullptr, &container);
  auto& skin = *placed.GetComponent<RecordingBuildingSkin>();
  Step();
  // No frame is stepped before the checks, so the repaint has to happen within Invoke, and there
  // is no time for a pulse.
  skins.SkinsChanged.Invoke();
  ASSERT_EQ(skin.calls.size(), 2u);
  EXPECT_EQ(skin.calls[1].owner, PlayerType::Fifth);
  EXPECT_FALSE(skin.calls[1].inactive);
  EXPECT_EQ(placed.transform().localScale(), Vec3::One());
  scene.Destroy(placed);
  Step();
  skins.SkinsChanged.Invoke();  // unsubscribed with the building; must not touch it
  EXPECT_EQ(skins.SkinsChanged.Count(), 0u);
}

TEST_F(BuildingTest, SelectionRingsTweenToTheirColoursAndFadeOut) {
  const engine::Color enemy{1, 0, 0, 1}, allied{0, 1, 0, 1};
  auto tree = std::make_unique<engine::GameObject>("Ringed");
  auto& selection = tree->CreateChild("Selection").AddComponent<engine::SpriteRenderer>();
  auto& aim = tree->CreateChild("Aim").AddComponent<engine::SpriteRenderer>();
  Building& templ = tree->AddComponent<Building>();
  templ.SetPlayerOnStart(PlayerType::Second);
  templ.SetRings(engine::Ref<engine::SpriteRenderer>(selection), engine::Ref<engine::SpriteRenderer>(aim));
  templ.SetRingColors(enemy, allied);
  tree->AddComponent<Population>();
  engine::GameObject& placed = scene.Adopt(std::move(tree), nullptr, &container);
  Building& b = *placed.GetComponent<Building>();
  Step();
  EXPECT_EQ(selection.color.a, 0) << "hidden at once on the first frame";
  EXPECT_EQ(aim.color.a, 0);

  b.SelectAsTarget();
  // 0.32 s rounds to 20 frames, 0.3125 s, by which the tween must have landed exactly on its
  // colour.
  StepSeconds(0.32f);
  EXPECT_EQ(aim.color, enemy) << "aimed at a building not owned by First";
  b.SetStartOwner(PlayerType::First);
  // Aimed again because the owner has changed since: the ring takes the allied colour for First
  // and the enemy colour for other owners.
  b.SelectAsTarget();
  StepSeconds(0.32f);
  EXPECT_EQ(aim.color, allied);
  EXPECT_FALSE(b.IsSelected()) << "aiming does not select";

  b.SelectAsSource();
  EXPECT_TRUE(b.IsSelected());
  // This runs 10 frames and the later 0.17 s runs 11, so the first check falls inside the tween
  // and the second after its end.
  StepSeconds(0.15f);
  EXPECT_GT(selection.color.a, 0);
  EXPECT_GT(selection.color.r, 0) << "half way from white to green";
  EXPECT_LT(selection.color.r, 1);
  StepSeconds(0.17f);
  EXPECT_EQ(selection.color, allied);
  b.Deselect();
  EXPECT_FALSE(b.IsSelected());
  StepSeconds(0.32f);
  EXPECT_EQ(selection.color.a, 0);
  // The aim ring was last seen in the allied colour, and nothing has hidden it by name since, so
  // selecting or deselecting must fade it too.
  EXPECT_EQ(aim.color.a, 0);
}

TEST_F(BuildingTest, SetInactiveRetiresTheBuilding) {
  auto tree = std::make_unique<engine::GameObject>("Retired");
  // The collider sits above the building and the indicator below it, so retiring the building has
  // to reach both its parent and its children.
  tree->AddComponent<engine::CircleCollider2D>();
  auto& child = tree->CreateChild("Body");
  child.AddComponent<Building>().SetPlayerOnStart(PlayerType::First);
  child.AddComponent<Population>();
  child.AddComponent<RecordingBuildingSkin>();
  child.CreateChild("Indicator").AddComponent<RecordingIndicator>();
  engine::GameObject& placed = scene.Adopt(std::move(tree), nullptr, &container);
  engine::GameObject& body = *placed.children()[0];
  Building& b = *body.GetComponent<Building>();
  Step();
  auto collider = placed.GetComponent<engine::CircleCollider2D>();
  ASSERT_TRUE(scene.physics().IsValid(collider->Id()));
  std::vector<engine::ColliderId> hits;
  // One hit beforehand gives the 0 at the end its meaning: without it, a collider that was never
  // registered would pass too.
  EXPECT_EQ(scene.physics().OverlapPoint({0, 0}, engine::ALL_LAYERS, hits), 1);

  b.SetInactive();
  EXPECT_TRUE(b.IsInactive());
  EXPECT_TRUE(b.GetPopulation()->IsInactive());
  auto& skin = *body.GetComponent<RecordingBuildingSkin>();
  EXPECT_EQ(skin.calls.back().owner, PlayerType::First);
  EXPECT_TRUE(skin.calls.back().inactive);
  EXPECT_EQ(body.GetComponentInChildren<RecordingIndicator>()->inactivations, 1);
  EXPECT_EQ(scene.physics().OverlapPoint({0, 0}, engine::ALL_LAYERS, hits), 0) << "touch no longer hits it";
}

TEST_F(BuildingTest, UpdateStatsReadsTheStartPopulationCapAndRateOfTheOwner) {
  FixedBalance balance;
  BuildingBalanceService service(balance);
  container.Bind<BuildingBalanceService>(service);
  Building& b = Defender(PlayerType::First, 9);
  // The new owner brings its cap, (int)(10.9 + 3) = 13, but the 9 units stay. The start population
  // is read only by the UpdateStats call further down.
  b.SetStartOwner(PlayerType::Third);
  EXPECT_EQ(b.CurrentPopulation(), 9) << "SetStartOwner leaves the population";
  EXPECT_EQ(b.GetPopulation()->CurrentCap(), 13);
  b.UpdateStats();
  EXPECT_EQ(b.CurrentPopulation(), 8) << "(int)(2.7 * 3)";
  EXPECT_FLOAT_EQ(b.GetPopulation()->PopulationSpeed(), 4);
}

TEST_F(BuildingTest, DebugTextOnlyWhenEnabled) {
  // Both settings run through the same steps. Disabled, the label is switched off and appended
  // text is dropped; enabled, each text is followed by a line break.
  for (bool enabled : {false, true}) {
    auto tree = std::make_unique<engine::GameObject>("Debug");
    auto& label = tree->CreateChild("Label").AddComponent<engine::TextLabel>();
    tree->AddComponent<Building>().SetDebugText(engine::Ref<engine::TextLabel>(label), enabled);
    engine::GameObject& placed = scene.Adopt(std::move(tree), nullptr, &container);
    Building& b = *placed.GetComponent<Building>();
    auto& placedLabel = *placed.GetComponentInChildren<engine::TextLabel>(true);
    EXPECT_EQ(placedLabel.enabled(), enabled);
    b.AppendDebugText("a");
    b.AppendDebugText("b");
    EXPECT_EQ(placedLabel.text, enabled ? "a\nb\n" : "");
    b.ClearDebugText();
    EXPECT_EQ(placedLabel.text, "");
  }
}

}  // namespace
