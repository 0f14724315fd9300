/*
 * Checks the tree of debug objects that the debugger builds while it watches a planner
 * calculation. The fixture sets up a three-building battle and a bot whose object also carries the
 * debugger, then runs the planner directly on a snapshot with the debugger as its last argument.
 * The debugger must be initialized before Calculate, or no tree appears. The tree has one object
 * per candidate, and below that one object per simulated step with building labels and fighter
 * segments. One test goes through the bot's own loop instead, and the last checks the label text
 * without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BotBattleScene.h"
#include "battle/FighterGroupsSystem.h"
#include "bot/BattleSnapshot.h"
#include "bot/BotCalculationLogicV3.h"
#include "bot/BotV3Debugger.h"
#include "bot/BuildingDebug.h"
#include "bot/VisualSegment.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace {

using namespace BotTesting;
using Quarnel::Bot::V3::BotCalculationLogicV3;
using Quarnel::Bot::V3::BotPresetV3;
using Quarnel::Bot::V3::BotV3Debugger;
using Quarnel::Bot::V3::BuildingDebug;
using Quarnel::Bot::V3::BuildingModel;
using Quarnel::Bot::V3::ISidePalette;
using Quarnel::Bot::V3::VisualSegment;

constexpr PlayerType BOT = PlayerType::Second;
const engine::Color SECOND_COLOR{0.2f, 0.4f, 0.9f, 1};

// Gives the bot's side a colour of its own and every other side white, so a segment in
// SECOND_COLOR shows that the palette was asked for the right side.
class FixedPalette : public ISidePalette {
 public:
  engine::Color SideColor(PlayerType side) const override { return side == BOT ? SECOND_COLOR : engine::Color::White(); }
};

std::unique_ptr<engine::GameObject> Marker(const char* name) {
  auto marker = std::make_unique<engine::GameObject>(name);
  marker->AddComponent<engine::SpriteRenderer>().sprite = "ring";
  return marker;
}

std::unique_ptr<engine::GameObject> LabelTemplate() {
  auto root = std::make_unique<engine::GameObject>("BuildingDebug");
  // The reference has no further use; the void cast below only quiets the unused-variable warning.
  auto& label = root->AddComponent<engine::TextLabel>();
  root->AddComponent<BuildingDebug>();
  (void)label;
  return root;
}

std::unique_ptr<engine::GameObject> SegmentTemplate() {
  auto root = std::make_unique<engine::GameObject>("Segment");
  root->AddComponent<engine::SpriteRenderer>().sprite = "ui/white";
  root->AddComponent<VisualSegment>();
  return root;
}

// One bot building A next to a weak human building H and a neutral N: the planner lists
// a send to H, a send to N and the wait, in that order.
class BotV3DebuggerTest : public ::testing::Test {
 protected:
  // The palette is bound before Adopt is handed the container. The raw bot and debugger pointers
  // stay valid after the tree is moved, because moving a unique_ptr changes the owner and not the
  // object's address. Buildings are added in the order A, H, N, so world.buildings[1] is H in the
  // tests below.
  BotV3DebuggerTest() {
    world.container.Bind<ISidePalette>(palette);
    world.AddBuilding("A", {0, 0, 0}, BOT, 20);
    world.AddBuilding("H", {4, 0, 0}, PlayerType::First, 2);
    world.AddBuilding("N", {0, 4, 0}, PlayerType::Neutral, 50);
    auto tree = std::make_unique<engine::GameObject>("BotSecond");
    bot = &tree->AddComponent<Quarnel::Bot::V3::BotV3>();
    bot->SetOwner(BOT);
    BotPresetV3 preset;
    preset.SetFightersInSegment(5);
    bot->SetPreset(preset);
    debugger = &tree->AddComponent<BotV3Debugger>();
    debugger->SetTemplates(target.get(), source.get(), segment.get(), label.get());
    world.scene.Adopt(std::move(tree), nullptr, &world.container);
    bot->SetBuildings(world.Buildings());
    // The fixture's own planner is set up for the same side and with the bot's preset, so step
    // counts can be checked against bot->Preset().
    logic.Initialize(BOT);
    logic.SetPreset(*bot->Preset());
  }

  // One calculation on the battle as it stands, watched by the debugger.
  void Calculate() {
    auto buildings = world.Buildings();
    auto start = Quarnel::Bot::V3::BattleSnapshot::GenerateStartState(buildings, world.Groups().GetActiveGroups(),
                                                                      world.Now());
    // The random stream belongs to the fixture and is not reseeded, so a second Calculate in one
    // test continues it.
    result = logic.CalculateNow(start, Quarnel::Bot::V3::BattleSnapshot::CaptureQueries(buildings), random, debugger);
  }

  static int CountChildren(const engine::GameObject& object, const std::string& name) {
    // Looks at direct children only; objects nested deeper are not counted.
    int n = 0;
    for (const auto& child : object.children()) n += child->name() == name ? 1 : 0;
    return n;
  }

  BotBattleScene world;
  FixedPalette palette;
  // These initializers run before the constructor body, so the templates exist when SetTemplates
  // receives their raw pointers. The fixture keeps ownership of them.
  std::unique_ptr<engine::GameObject> target = Marker("TargetMarker");
  std::unique_ptr<engine::GameObject> source = Marker("SourceMarker");
  std::unique_ptr<engine::GameObject> segment = SegmentTemplate();
  std::unique_ptr<engine::GameObject> label = LabelTemplate();
  Quarnel::Bot::V3::BotV3* bot = nullptr;
  BotV3Debugger* debugger = nullptr;
  BotCalculationLogicV3 logic;
  engine::Random random{7};
  Quarnel::Bot::V3::CalculationResult result;
};

// The debugger is still passed to the planner here, so the calculation must succeed while its
// observer ignores what it is shown.
TEST_F(BotV3DebuggerTest, SwitchedOffItBuildsNothing) {
  debugger->Initialize(false);
  Calculate();
  ASSERT_TRUE(result.IsSuccess);
  EXPECT_FALSE(debugger->Root());
  EXPECT_TRUE(debugger->States().empty());
  EXPECT_EQ(debugger->ActiveIndex(), -1);
}

TEST_F(BotV3DebuggerTest, EachCalculationBecomesOneObjectPerCandidateWithOnlyTheChosenLeftActive) {
  debugger->Initialize(true);
  engine::LogCapture log;
  Calculate();
  ASSERT_TRUE(result.IsSuccess);
  ASSERT_TRUE(debugger->Root());
  const engine::GameObject& root = *debugger->Root();
  EXPECT_EQ(root.name(), "Debug");
  EXPECT_EQ(root.parent(), &bot->gameObject());
  // Fatal checks, because the loop below indexes both lists up to 2.
  ASSERT_EQ(root.children().size(), 3u);
  ASSERT_EQ(debugger->States().size(), 3u);
  int chosen = result.CommandIndex;
  ASSERT_GE(chosen, 0);
  EXPECT_EQ(debugger->ActiveIndex(), chosen);
  const char* types[] = {"Move", "Move", "Wait"};
  for (size_t i = 0; i < 3; ++i) {
    const engine::GameObject& state = *root.children()[i];
    const auto& info = debugger->States()[i];
    EXPECT_EQ(info.Container.Get(), &state);
    // The name is the index, the type and the score with four decimals: a chosen first move
    // scoring 1.25 would read "0 Move 1.2500 ACTIVE".
    std::string expected = fmt::format("{} {} {:.4f}", i, types[i], info.Score);
    if (static_cast<int>(i) == chosen) expected += " ACTIVE";
    EXPECT_EQ(state.name(), expected);
    EXPECT_EQ(state.activeSelf(), static_cast<int>(i) == chosen) << state.name();
    EXPECT_FLOAT_EQ(info.Sum, info.DeltaForceWithFactor + info.DeltaBuildingsWithFactor + info.DeltaSpawnWithFactor);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BotV3Debugger] Calculation Done"));
}

TEST_F(BotV3DebuggerTest, AMoveHoldsItsMarkersAndOneChildPerStepWithALabelPerBuilding) {
  debugger->Initialize(true);
  Calculate();
  const engine::GameObject& move = *debugger->Root()->children()[0];  // A sends to H
  EXPECT_EQ(CountChildren(move, "Target"), 1);
  EXPECT_EQ(CountChildren(move, "Source"), 1);
  const engine::GameObject* target = nullptr;
  for (const auto& child : move.children())
    if (child->name() == "Target") target = child.get();
  ASSERT_TRUE(target);
  EXPECT_EQ(target->transform().position(), world.buildings[1]->transform().position());

  // Every candidate is simulated over the same steps; the wait has no markers.
  int steps = static_cast<int>(move.children().size()) - 2;
  // With the default durations this asks for at least 6 / 0.5 = 12 steps.
  EXPECT_GE(static_cast<float>(steps), bot->Preset()->TraceDuration() / bot->Preset()->StepDuration());
  EXPECT_EQ(debugger->StepCount(), steps);
  // The wait has no markers, so its child count is compared with the steps directly, without
  // taking off two.
  EXPECT_EQ(static_cast<int>(debugger->Root()->children()[2]->children().size()), steps);
  // The two markers fill slots 0 and 1, so slot 2 is the first step. It is named after its
  // simulated time, here "0.5".
  const engine::GameObject& first = *move.children()[2];
  EXPECT_EQ(first.name(), fmt::format("{}", bot->Preset()->StepDuration()));
  int labels = 0, segments = 0;
  for (const auto& child : first.children()) {
    labels += child->GetComponent<BuildingDebug>() ? 1 : 0;
    // Both components are required, so a sprite that is not a fighter segment is left out of the
    // count.
    if (auto s = child->GetComponent<engine::SpriteRenderer>(); s && child->GetComponent<VisualSegment>()) {
      ++segments;
      EXPECT_EQ(s->color, SECOND_COLOR);  // the group is the bot's send
    }
  }
  EXPECT_EQ(labels, 3);
  EXPECT_GT(segments, 0) << "the send's fighters are on their way after the first step";
}

TEST_F(BotV3DebuggerTest, TheNextCalculationReplacesTheTree) {
  debugger->Initialize(true);
  Calculate();
  // This handle does not keep the old root alive; it turns false once the object is destroyed,
  // which is what the check after the step relies on.
  engine::Ref<engine::GameObject> first = debugger->Root();
  Calculate();
  world.Step();  // the old tree goes at the end of the frame
  EXPECT_FALSE(first);
  ASSERT_TRUE(debugger->Root());
  EXPECT_EQ(debugger->Root()->children().size(), 3u);
  EXPECT_EQ(debugger->Calculations(), 2);
}

TEST_F(BotV3DebuggerTest, AViewCanShowAnotherCandidateAndOneStep) {
  debugger->Initialize(true);
  Calculate();
  // Picks a candidate that was not chosen: 1 when the choice was 0, otherwise 0. It is therefore
  // one of the two moves.
  int other = result.CommandIndex == 0 ? 1 : 0;
  debugger->ShowState(other);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(debugger->Root()->children()[static_cast<size_t>(i)]->activeSelf(), i == other);
  debugger->ShowStep(2);
  const engine::GameObject& move = *debugger->Root()->children()[0];
  int active = 0;
  // The count is made on candidate 0 even when candidate 1 is the one shown, so ShowStep has to
  // reach hidden candidates as well. The markers are left out because they are not steps.
  for (const auto& child : move.children())
    if (child->name() != "Target" && child->name() != "Source") active += child->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
  debugger->SetShown(false);
  EXPECT_FALSE(debugger->Root()->activeSelf());
}

TEST_F(BotV3DebuggerTest, ThePlannersSwitchOnTheBotRunsTheCalculationThroughTheDebugger) {
  world.match.started = true;
  // The test never calls the debugger's Initialize; the bot's switch alone has to turn it on, and
  // off again at the end, where the tree is gone without another step.
  bot->SetIsCalculationDebugEnabled(true);
  bot->Initialize();
  ASSERT_TRUE(world.StepUntil([&] { return debugger->Calculations() > 0; }, 8));
  EXPECT_EQ(debugger->States().size(), debugger->Root()->children().size());
  EXPECT_EQ(world.Submits(), 0u) << "a debugged calculation stays on the main thread";
  bot->SetIsCalculationDebugEnabled(false);
  EXPECT_FALSE(debugger->Root());
}

TEST(BuildingDebugText, FiveLinesWithOwnerPopulationLimitAndRates) {
  BuildingModel model;
  model.Owner = PlayerType::Third;
  model.CurrentPopulation = 12.5f;
  model.SpawnLimit = 60;
  model.SpawnRate = 1.5f;
  EXPECT_EQ(BuildingDebug::Text(model), "Owner: Third\nAmount: 12.5\nLimit: 60\nRate: 1.5\nCurrentRate: 1.5");
  // At the limit the current rate drops to 0 while the nominal rate still reads 1.5; at 12.5 of 60
  // the two were equal.
  model.CurrentPopulation = 60;
  EXPECT_EQ(BuildingDebug::Text(model), "Owner: Third\nAmount: 60\nLimit: 60\nRate: 1.5\nCurrentRate: 0");
}

}  // namespace
