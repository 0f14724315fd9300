// The one command path for sends: checked once in the battle step, applied through
// Building::SendTo, or refused without changing anything.
#include <functional>

#include "BattleFixture.h"
#include "battle/SendCommandQueue.h"
#include "engine/Log.h"

namespace battle_test {
namespace {

// Members are public so that the table's set-up functions can reach them.
class SendCommandQueueTest : public BattleFixture {
 public:
  using BattleFixture::AddBuilding;
  using BattleFixture::Step;
  using BattleFixture::match;
  using BattleFixture::scene;

  // The order matters. Paths need all four buildings in place, and the populations are set after
  // the first frame because that frame replaces them with the start population.
  SendCommandQueueTest() {
    auto object = std::make_unique<engine::GameObject>("Commands");
    queue = &object->AddComponent<SendCommandQueue>();
    scene.Adopt(std::move(object), nullptr, &container);
    a = &AddBuilding("A", {0, 0, 0}, PlayerType::First);
    b = &AddBuilding("B", {0, 4, 0}, PlayerType::First);
    enemy = &AddBuilding("Enemy", {6, 0, 0}, PlayerType::Second);
    neutral = &AddBuilding("Neutral", {6, 4, 0}, PlayerType::Neutral);
    GeneratePaths();
    Step();  // first frames: start populations
    // The same number everywhere lets NothingSent notice a unit that left or joined one of the
    // four buildings.
    for (auto* building : {a, b, enemy, neutral}) building->GetPopulation()->SetCurrentPopulation(7);
    // The subscriptions are kept in members so that they last as long as the test.
    applied = queue->Applied.Subscribe([this](const SendCommand&) { ++appliedEvents; });
    refused = queue->Refused.Subscribe([this](const SendCommand&, SendRefusal r) { lastRefusal = r; });
  }

  // A null target becomes an empty reference, which is how the missing target case is made. The
  // sources are dereferenced and must not be null.
  static SendCommand Command(PlayerType side, std::vector<Building*> sources, Building* target) {
    SendCommand command{side, {}, target ? engine::Ref<Building>(*target) : engine::Ref<Building>()};
    for (Building* source : sources) command.Sources.emplace_back(*source);
    return command;
  }

  // Nothing was handed to any spawner.
  bool NothingSent() {
    // Growth would change the 7 as well, so this holds only for the first few frames after the
    // set-up, before a unit has had time to grow.
    for (auto* building : {a, b, enemy, neutral})
      if (building->GetSpawner()->TargetBuilding() || building->CurrentPopulation() != 7) return false;
    return FighterGroupsSystem::Of(scene).GetActiveGroups().empty();
  }

  // A member, so it also captures what is logged while the test sets up its command.
  engine::LogCapture logs;
  SendCommandQueue* queue = nullptr;
  Building* a = nullptr;
  Building* b = nullptr;
  Building* enemy = nullptr;
  Building* neutral = nullptr;
  int appliedEvents = 0;
  SendRefusal lastRefusal = SendRefusal::None;
  engine::Subscription applied, refused;
};

TEST_F(SendCommandQueueTest, AnAcceptedCommandIsCarriedOutInTheNextBattleStepThroughSendTo) {
  // Submit only queues the command. The spawners get their target in the battle step, so the state
  // is checked on both sides of Step.
  queue->Submit(Command(PlayerType::First, {a, b}, neutral));
  EXPECT_EQ(queue->Pending(), 1u);
  EXPECT_EQ(a->GetSpawner()->TargetBuilding().Get(), nullptr) << "queued between frames: nothing yet";
  Step();
  EXPECT_EQ(queue->Pending(), 0u);
  EXPECT_EQ(a->GetSpawner()->TargetBuilding().Get(), neutral);
  EXPECT_EQ(b->GetSpawner()->TargetBuilding().Get(), neutral);
  EXPECT_EQ(FighterGroupsSystem::Of(scene).GetActiveGroups().size(), 2u) << "one group per source";
  // One event for the whole command, although two sources sent.
  EXPECT_EQ(appliedEvents, 1);
  EXPECT_EQ(queue->AppliedCount(), 1);
  EXPECT_EQ(queue->RefusedCount(), 0);
}

TEST_F(SendCommandQueueTest, CheckSaysWhatTheStepWouldDoAndChangesNothing) {
  // An enemy building is a valid target but not a valid source for the side that gives the
  // command.
  EXPECT_EQ(queue->Check(Command(PlayerType::First, {a}, enemy)), SendRefusal::None);
  EXPECT_EQ(queue->Check(Command(PlayerType::First, {enemy}, a)), SendRefusal::SourceNotOwned);
  // A frame is run to show that Check left nothing in the queue that would be carried out later.
  Step();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(queue->Pending(), 0u);
}

// Declared ahead because the two types need each other: a case takes the fixture in its set-up
// function, and the fixture takes the case as its parameter.
class SendCommandQueueRefusalTest;

struct RefusalCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  SendRefusal expected;
  // Sets the battle up and returns the command to submit.
  std::function<SendCommand(SendCommandQueueRefusalTest&)> make;
};

// The base fixture is already a test class, so only the parameter interface is added to it.
class SendCommandQueueRefusalTest : public SendCommandQueueTest, public ::testing::WithParamInterface<RefusalCase> {};

using T = SendCommandQueueRefusalTest;

// A case breaks one rule and keeps to the others where it can, so that the expected refusal is not
// hidden by another. The neutral side, for example, sends from a building it does own, which
// leaves the side itself as the reason.
const RefusalCase REFUSAL_CASES[] = {
    {"MatchNotRunning", SendRefusal::MatchNotRunning,
     [](T& t) {
       t.match.started = false;
       return T::Command(PlayerType::First, {t.a}, t.neutral);
     }},
    {"NeutralSide", SendRefusal::NotAPlayer, [](T& t) { return T::Command(PlayerType::Neutral, {t.neutral}, t.a); }},
    {"SideOutOfRange", SendRefusal::NotAPlayer,
     [](T& t) { return T::Command(static_cast<PlayerType>(9), {t.a}, t.b); }},
    {"NoSources", SendRefusal::NoSources, [](T& t) { return T::Command(PlayerType::First, {}, t.neutral); }},
    {"NoTarget", SendRefusal::MissingBuilding, [](T& t) { return T::Command(PlayerType::First, {t.a}, nullptr); }},
    {"TargetDestroyed", SendRefusal::MissingBuilding,
     [](T& t) {
       // The command is built while the target still exists. The target is then destroyed and a
       // frame is run, so the command comes back holding a reference to a building that is gone.
       Building& doomed = t.AddBuilding("Doomed", {9, 9, 0}, PlayerType::Neutral);
       SendCommand command = T::Command(PlayerType::First, {t.a}, &doomed);
       t.scene.Destroy(doomed.gameObject());
       t.Step();
       return command;
     }},
    {"DuplicateSource", SendRefusal::DuplicateSource,
     [](T& t) { return T::Command(PlayerType::First, {t.a, t.b, t.a}, t.neutral); }},
    {"SourceIsTheTarget", SendRefusal::SendToItself, [](T& t) { return T::Command(PlayerType::First, {t.a}, t.a); }},
    {"SourceOfAnotherSide", SendRefusal::SourceNotOwned,
     [](T& t) { return T::Command(PlayerType::First, {t.a, t.enemy}, t.neutral); }},
    {"SourceRetired", SendRefusal::SourceInactive,
     [](T& t) {
       // The source a could still send, so the case also shows that one retired source refuses the
       // command as a whole.
       t.b->SetInactive();
       return T::Command(PlayerType::First, {t.a, t.b}, t.neutral);
     }},
    {"TargetRetired", SendRefusal::TargetInactive,
     [](T& t) {
       t.neutral->SetInactive();
       return T::Command(PlayerType::First, {t.a}, t.neutral);
     }},
    {"NoPathToTheTarget", SendRefusal::NoPath,
     [](T& t) {
       Building& unreachable = t.AddBuilding("Late", {9, 9, 0}, PlayerType::Neutral);  // after the paths were made
       return T::Command(PlayerType::First, {t.a}, &unreachable);
     }},
};

TEST_P(SendCommandQueueRefusalTest, IsRefusedCountedAndLoggedAndChangesNothing) {
  const RefusalCase& c = GetParam();
  SendCommand command = c.make(*this);
  // Check has to give the same answer before the command is queued as the step gives when it takes
  // the command up.
  EXPECT_EQ(queue->Check(command), c.expected);
  queue->Submit(command);
  Step();
  EXPECT_EQ(lastRefusal, c.expected);
  EXPECT_EQ(queue->RefusedCount(), 1);
  EXPECT_EQ(appliedEvents, 0);
  EXPECT_TRUE(NothingSent()) << "a refused command sends from none of its sources";
  // The warning must contain the text for this very refusal, so a general message would not pass.
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, std::string(SendRefusalText(c.expected))));
}

// Makes one test for each row of the table and names it after the row, so a failure shows which
// rule broke.
INSTANTIATE_TEST_SUITE_P(Rules, SendCommandQueueRefusalTest, ::testing::ValuesIn(REFUSAL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendCommandQueueTest, CommandsOfOneStepAreCheckedInTurnAgainstTheBattleAsItThenStands) {
  queue->Submit(Command(PlayerType::First, {a}, enemy));
  queue->Submit(Command(PlayerType::First, {a}, enemy));  // still the side's: a new order replaces the first
  // The building a belongs to the first side, so this order is refused. The two accepted before it
  // in the same step stay applied, which gives counts of 2 and 1.
  queue->Submit(Command(PlayerType::Second, {a}, enemy));
  Step();
  EXPECT_EQ(queue->AppliedCount(), 2);
  EXPECT_EQ(queue->RefusedCount(), 1);
  EXPECT_EQ(lastRefusal, SendRefusal::SourceNotOwned);
}

}  // namespace
}  // namespace battle_test
