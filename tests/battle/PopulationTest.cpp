/*
 * Checks how a building's population starts, grows, pauses, stops at its cap and reports changes.
 * Growth is driven by frames: at 1.5 units a second a tick falls due every 2/3 s, and a frame adds
 * at most one unit. The timings below are therefore chosen to end just before or just after a
 * multiple of 2/3 s. The clock starts on the first frame in which the match runs.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/TextLabel.h"

using namespace battle_test;

namespace {

class PopulationTest : public BattleFixture {
 protected:
  // A running building at 0 units, the growth clock started on this frame.
  Population& StartedPopulation() {
    // The population is created full and drops to 0 in the first frame, so the Step has to come
    // before a test sets or reads a number.
    Building& b = AddBuilding("B", {0, 0, 0}, PlayerType::First);
    Step();  // first frame: start population 0, growth clock starts
    return *b.GetPopulation();
  }
};

TEST_F(PopulationTest, CreatedFullAndTheFirstFrameTakesTheStartPopulation) {
  Building& b = AddBuilding("B", {0, 0, 0}, PlayerType::First);
  EXPECT_EQ(b.GetPopulation()->CurrentPopulation(), 60) << "created at the cap";
  Step();
  EXPECT_EQ(b.GetPopulation()->CurrentPopulation(), 0) << "default start population";
  EXPECT_EQ(b.GetPopulation()->CurrentCap(), 60);
  EXPECT_FLOAT_EQ(b.GetPopulation()->PopulationSpeed(), 1.5f);
}

TEST_F(PopulationTest, GrowsOneUnitEveryTwoThirdsOfASecond) {
  Population& p = StartedPopulation();
  float start = Now();
  std::vector<float> growthTimes;
  int last = p.CurrentPopulation();
  // The sixth tick is due at 6 * 2/3 = 4 s; the extra 0.05 s leaves room for the frame that
  // carries it out.
  while (Now() - start < 4.05f) {
    Step();
    if (p.CurrentPopulation() != last) growthTimes.push_back(Now() - start);
    last = p.CurrentPopulation();
  }
  ASSERT_EQ(growthTimes.size(), 6u);
  for (size_t i = 0; i < growthTimes.size(); ++i)
    EXPECT_NEAR(growthTimes[i], (i + 1) * (2.f / 3), FRAME) << "the remainder carries over";
}

TEST_F(PopulationTest, CatchesUpOneUnitPerFrameAfterALongFrame) {
  Population& p = StartedPopulation();
  // 3 s * 1.5 units a second = 4.5 ticks. The four whole ones are paid out over the following
  // frames, and the half is not enough for a fifth unit yet.
  scene.Step(3.f);  // 4.5 ticks due
  EXPECT_EQ(p.CurrentPopulation(), 1) << "never several in one frame";
  Step();
  EXPECT_EQ(p.CurrentPopulation(), 2);
  Step();
  EXPECT_EQ(p.CurrentPopulation(), 3);
  Step(2);
  EXPECT_EQ(p.CurrentPopulation(), 4) << "caught up: 4 whole ticks had passed";
  Step();
  EXPECT_EQ(p.CurrentPopulation(), 4);
}

TEST_F(PopulationTest, TicksInsideABlockAreLost) {
  Population& p = StartedPopulation();
  float start = Now();
  StepSeconds(0.6f);
  // Blocked at 0.6 s and free again at 1.1 s. Checking at 1.3 s and 1.35 s brackets the tick at
  // 1.33 s, so a tick postponed to the end of the block would be noticed.
  p.Block();
  // The tick at 2/3 s falls inside the pause (until 1.1 s) and is lost, not postponed.
  while (Now() - start < 1.3f) Step();
  EXPECT_EQ(p.CurrentPopulation(), 0);
  while (Now() - start < 1.35f) Step();
  EXPECT_EQ(p.CurrentPopulation(), 1) << "the next tick, at 4/3 s, grows";
}

TEST_F(PopulationTest, StopsAtTheCapAndFriendlyArrivalsMayExceedIt) {
  Population& p = StartedPopulation();
  p.SetPopulationLimit(3);
  p.Add(5);
  EXPECT_EQ(p.CurrentPopulation(), 5) << "no cap on arrivals";
  EXPECT_TRUE(p.IsFull());
  StepSeconds(2);
  EXPECT_EQ(p.CurrentPopulation(), 5);
  p.Remove(3);
  EXPECT_FALSE(p.IsFull());
  // Two units are left, and 1.4 s has room for two ticks of 2/3 s. Only one may count, since the
  // first already reaches the cap of 3.
  StepSeconds(1.4f);
  EXPECT_EQ(p.CurrentPopulation(), 3) << "grows back to the cap, then stops";
}

TEST_F(PopulationTest, GrowsOnlyWhileTheMatchRunsAndNeverAfterSetInactive) {
  match.started = false;
  Population& p = StartedPopulation();
  StepSeconds(2);
  EXPECT_EQ(p.CurrentPopulation(), 0);
  match.started = true;
  // Just over one tick. Had the 2 s before the start counted, the overdue ticks would have added a
  // unit in frame after frame.
  StepSeconds(0.7f);
  EXPECT_EQ(p.CurrentPopulation(), 1) << "the clock starts on the first running frame";
  p.SetInactive();
  StepSeconds(2);
  EXPECT_EQ(p.CurrentPopulation(), 1);
}

TEST_F(PopulationTest, RemoveTakesOnlyWhatIsThere) {
  Population& p = StartedPopulation();
  p.SetCurrentPopulation(3);
  // The return value is the number really taken, 3 of the 5 asked for, and the population never
  // goes below zero.
  EXPECT_EQ(p.Remove(5), 3);
  EXPECT_EQ(p.CurrentPopulation(), 0);
  EXPECT_EQ(p.Remove(2), 0);
}

TEST_F(PopulationTest, TheLabelShowsTheWholeNumberAndEverySetRaisesTheEvent) {
  auto tree = std::make_unique<engine::GameObject>("Labelled");
  auto& label = tree->CreateChild("Label").AddComponent<engine::TextLabel>();
  tree->AddComponent<Population>().SetPopulationText(engine::Ref<engine::TextLabel>(label));
  engine::GameObject& placed = scene.Adopt(std::move(tree), nullptr, &container);
  Population& p = *placed.GetComponent<Population>();
  auto& placedLabel = *placed.GetComponentInChildren<engine::TextLabel>();
  EXPECT_EQ(placedLabel.text, "60") << "the copy's label, not the template's";
  int raised = 0;
  auto sub = p.PopulationUpdated.Subscribe([&] { ++raised; });
  p.SetCurrentPopulation(7);
  // Adding nothing leaves the number at 7 but still raises the event, which makes two in all.
  p.Add(0);
  EXPECT_EQ(placedLabel.text, "7");
  EXPECT_EQ(raised, 2);
  p.SetInactive();
  EXPECT_FALSE(placedLabel.enabled()) << "an inactive population hides its label";
}

}  // namespace
