// Touch gestures end to end: fingers in, selections, arrows, sends and Sent out.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "match/LevelInfo.h"

using namespace inputtest;
using engine::Vec3;

namespace {

// The buildings have radius 1 unless a test says otherwise, so each of these spots lies clear of
// the other colliders. EMPTY_GROUND is more than 4 units from the enemy and farther still from the
// rest.
const Vec3 A_POS{0, 0};
const Vec3 B_POS{4, 0};
const Vec3 ENEMY_POS{0, 8};
const Vec3 NEUTRAL_POS{-4, 6};
const Vec3 EMPTY_GROUND{3, 5};
// The rest needed is 0.25 s, which is 16 frames of 1/64 s. With the frame that starts the timer
// that makes 17.
constexpr int FRAMES_TO_MULTISELECT = 17;  // the first frame on a building only starts the timer

class InputManagerTest : public InputFixture {
 protected:
  // The members are initialised in the order they are declared, so A, B, the enemy and the neutral
  // enter the scene in that order. The base fixture is built first, so the scene already exists
  // here.
  InputManagerTest()
      : a(AddBuilding("A", A_POS, PlayerType::First)),
        b(AddBuilding("B", B_POS, PlayerType::First)),
        enemy(AddBuilding("Enemy", ENEMY_POS, PlayerType::Second)),
        neutral(AddBuilding("Neutral", NEUTRAL_POS, PlayerType::Neutral)) {
    Step();
  }

  // Press on A and rest on B until it joins.
  void SelectAAndB() {
    // On return the finger is still down on B, and two vibrations have been counted, one for A and
    // one for B. Tests that expect 3 peeks build on that.
    Press(A_POS);
    Drag(B_POS, FRAMES_TO_MULTISELECT);
    ASSERT_EQ(Sources(), (std::vector<Building*>{&a, &b}));
  }

  Building& a;
  Building& b;
  Building& enemy;
  Building& neutral;
};

TEST_F(InputManagerTest, TapOnOwnBuildingSelectsItShowsItsArrowAndVibratesOnce) {
  Press(A_POS);
  EXPECT_EQ(Sources(), std::vector<Building*>{&a});
  EXPECT_TRUE(a.IsSelected());
  ASSERT_EQ(arrows->Arrows().size(), 1u);
  EXPECT_EQ(arrows->Arrows()[0]->Source(), &a);
  EXPECT_EQ(LiveArrowSprites(), 1u);
  EXPECT_EQ(vibration.peeks, 1);
  EXPECT_EQ(input->TargetCandidate(), &a) << "the drag step of the same frame makes it the candidate too";
}

// The cases share one battlefield, so sends are counted relative to sentBefore. In the "own" case
// the finger is over B for only two frames, far fewer than 17, so B is a target and never joins
// the sources.
TEST_F(InputManagerTest, ReleaseOverAnyOtherBuildingSendsToItAndRaisesSentOnce) {
  struct Case {
    const char* name;
    Building* target;
  };
  for (const Case& c : {Case{"enemy", &enemy}, Case{"neutral", &neutral}, Case{"own", &b}}) {
    SCOPED_TRACE(c.name);
    int sentBefore = sentCount;
    Swipe(A_POS, c.target->transform().position());
    EXPECT_EQ(SentTo(a), c.target);
    EXPECT_EQ(sentCount, sentBefore + 1);
    EXPECT_TRUE(Sources().empty());
    EXPECT_FALSE(a.IsSelected());
    EXPECT_FALSE(input->TargetCandidate());
    EXPECT_EQ(arrows->PriorTarget(), &c.target->gameObject()) << "the fading arrow turns to the target";
    ASSERT_EQ(arrows->Arrows().size(), 1u);
    EXPECT_TRUE(arrows->Arrows()[0]->IsFading());
    // This wait also prepares the next case: an old arrow would break its check for exactly one
    // arrow, and an old prior target would steer its new one.
    Step(32);  // the arrow fades out
    EXPECT_TRUE(arrows->Arrows().empty());
    EXPECT_FALSE(arrows->PriorTarget());
  }
}

TEST_F(InputManagerTest, ReleaseOverEmptyGroundSendsNothingAndClearsEverything) {
  Swipe(A_POS, EMPTY_GROUND);
  EXPECT_EQ(SentTo(a), nullptr);
  EXPECT_EQ(sentCount, 0);
  EXPECT_TRUE(Sources().empty());
  EXPECT_FALSE(a.IsSelected());
  ASSERT_EQ(arrows->Arrows().size(), 1u);
  EXPECT_TRUE(arrows->Arrows()[0]->IsFading());
  // The fade takes 32 frames. The release frame and these 30 make 31, so the arrow must survive
  // here and go with the one frame that follows.
  Step(30);  // the release frame's tween step was the fade's first 1/64 s
  EXPECT_EQ(LiveArrowSprites(), 1u) << "still fading";
  EXPECT_EQ(arrows->Arrows().size(), 1u) << "and still aimed until the fade ends";
  Step(1);
  EXPECT_TRUE(arrows->Arrows().empty());
  EXPECT_EQ(LiveArrowSprites(), 0u);
}

TEST_F(InputManagerTest, RestingOnASecondOwnBuildingAddsItAfterAQuarterSecond) {
  Press(A_POS);
  // Of these 16 frames the first starts the timer and 15 are counted. The next Drag brings the
  // count to 16/64 s and B joins.
  Drag(B_POS, FRAMES_TO_MULTISELECT - 1);
  EXPECT_EQ(Sources(), std::vector<Building*>{&a}) << "15/64 s of rest is not enough";
  Drag(B_POS);
  EXPECT_EQ(Sources(), (std::vector<Building*>{&a, &b}));
  EXPECT_EQ(arrows->Arrows().size(), 2u);
  EXPECT_EQ(vibration.peeks, 2);

  Drag(ENEMY_POS);
  Release(ENEMY_POS);
  EXPECT_EQ(SentTo(a), &enemy);
  EXPECT_EQ(SentTo(b), &enemy);
  // Sent is raised once for the release, however many sources send.
  EXPECT_EQ(sentCount, 1);
  EXPECT_FALSE(b.IsSelected());
}

TEST_F(InputManagerTest, RestingAgainOnAnAddedSourceRemovesItWhileTwoRemain) {
  SelectAAndB();
  // The finger has to leave B first. Resting on it after it joined never toggles it, so only a
  // fresh visit can remove it.
  Drag(EMPTY_GROUND);
  Drag(B_POS, FRAMES_TO_MULTISELECT - 1);
  EXPECT_EQ(Sources(), (std::vector<Building*>{&a, &b}));
  Drag(B_POS);
  EXPECT_EQ(Sources(), std::vector<Building*>{&a});
  // One peek each for selecting A, adding B and removing B.
  EXPECT_EQ(vibration.peeks, 3);
  ASSERT_EQ(arrows->Arrows().size(), 1u) << "B's arrow leaves the list at once";
  EXPECT_EQ(arrows->Arrows()[0]->Source(), &a);
  EXPECT_EQ(LiveArrowSprites(), 2u) << "and fades";

  Drag(EMPTY_GROUND);
  // 51 frames is three times the rest that would toggle a building, which shows that the refusal
  // isn't a matter of time.
  Drag(A_POS, 3 * FRAMES_TO_MULTISELECT);
  EXPECT_EQ(Sources(), std::vector<Building*>{&a}) << "the last source cannot be removed";
  EXPECT_EQ(vibration.peeks, 3);
}

TEST_F(InputManagerTest, StayingOnTheBuildingAfterItJoinedDoesNotToggleIt) {
  SelectAAndB();
  Drag(B_POS, 3 * FRAMES_TO_MULTISELECT);
  EXPECT_EQ(Sources(), (std::vector<Building*>{&a, &b}));
  EXPECT_EQ(vibration.peeks, 2);
}

// B spans x = 3 to 5 and C spans 5 to 7, so the finger passes from one to the other without a
// frame over empty ground. Had B's 9 counted frames carried over, C would have joined well within
// its first 16 frames.
TEST_F(InputManagerTest, MovingStraightIntoAnotherBuildingRestartsTheTimer) {
  Building& c = AddBuilding("C", {6, 0}, PlayerType::First);  // touches B at x = 5
  Step();
  Press(A_POS);
  Drag(B_POS, 10);
  Drag({6, 0}, FRAMES_TO_MULTISELECT - 1);
  EXPECT_EQ(Sources(), std::vector<Building*>{&a});
  Drag({6, 0});
  EXPECT_EQ(Sources(), (std::vector<Building*>{&a, &c}));
}

TEST_F(InputManagerTest, LeavingTheRangeWithoutLeavingTheBuildingKeepsTheTime) {
  // With radius 2 the collider reaches beyond the 1-unit range around the centre, so a finger 1.5
  // units off is on the building but out of range.
  Building& big = AddBuilding("Big", {0, -6}, PlayerType::First, 2);
  Step();
  Press(A_POS);
  Drag({0, -6}, 10);     // 9 frames counted
  Drag({1.5f, -6}, 40);  // on the building, outside the 1-unit range
  EXPECT_EQ(Sources(), std::vector<Building*>{&a}) << "outside the range the timer doesn't run";
  // 9 + 6 = 15 counted frames, one short. All six count: coming back into range doesn't spend a
  // frame on starting the timer again.
  Drag({0, -6}, 6);
  EXPECT_EQ(Sources(), std::vector<Building*>{&a});
  Drag({0, -6});
  EXPECT_EQ(Sources(), (std::vector<Building*>{&a, &big})) << "9 + 7 frames: the earlier time was kept";
}

TEST_F(InputManagerTest, ASourceCapturedDuringTheDragDropsOut) {
  SelectAAndB();
  Drag(ENEMY_POS);
  b.SetStartOwner(PlayerType::Second);  // captured: BuildingOccupied
  // No frame has run since the capture, so the source is dropped within the SetStartOwner call
  // itself.
  EXPECT_EQ(Sources(), std::vector<Building*>{&a});
  EXPECT_EQ(vibration.peeks, 3);
  ASSERT_EQ(arrows->Arrows().size(), 1u);
  Step(32);
  EXPECT_EQ(LiveArrowSprites(), 1u) << "B's arrow has faded out";
  Release(ENEMY_POS);
  EXPECT_EQ(SentTo(a), &enemy);
  EXPECT_EQ(SentTo(b), nullptr);
}

TEST_F(InputManagerTest, ReleasingOverOneOfSeveralSourcesMakesTheOthersSendToIt) {
  SelectAAndB();
  // One frame over A is too short to toggle it, so A is still a source when the finger goes up and
  // is target and source at once.
  Drag(A_POS);
  Release(A_POS);
  EXPECT_EQ(SentTo(b), &a);
  EXPECT_EQ(SentTo(a), nullptr) << "a source never sends to itself";
  EXPECT_EQ(sentCount, 1);
}

TEST_F(InputManagerTest, ASingleSourceReleasedOverItselfSendsNothingButRaisesSent) {
  Press(A_POS);
  Release(A_POS);
  EXPECT_EQ(SentTo(a), nullptr);
  // Sent follows from a release over a building, even if nobody sends. A release over empty ground
  // leaves the count at 0.
  EXPECT_EQ(sentCount, 1);
  EXPECT_FALSE(a.IsSelected());
}

TEST_F(InputManagerTest, ALevelChangeEmptiesTheSourcesWithoutDeselecting) {
  Press(A_POS);
  auto& levelObject = scene.CreateGameObject("Level");
  // The sources are emptied during the announcement, without a frame in between.
  loader.Announce(levelObject.AddComponent<LevelInfo>());
  EXPECT_TRUE(Sources().empty());
  EXPECT_TRUE(a.IsSelected());
  EXPECT_EQ(arrows->Arrows().size(), 1u) << "the arrows are left alone";
}

TEST_F(InputManagerTest, NothingHappensWhileNoMatchRuns) {
  match.started = false;
  Swipe(A_POS, ENEMY_POS);
  EXPECT_TRUE(Sources().empty());
  EXPECT_TRUE(arrows->Arrows().empty());
  EXPECT_EQ(SentTo(a), nullptr);
  EXPECT_EQ(sentCount, 0);
  EXPECT_EQ(vibration.peeks, 0);
}

// Each gesture goes on after the failed tap: it rests on B long enough to join a selection and
// ends over a valid target. Only a press on an own building, clear of the UI, may open a
// selection, so none of this has any effect.
TEST_F(InputManagerTest, TapsThatSelectNothing) {
  struct Case {
    const char* name;
    Vec3 at;
    bool overUI;
  };
  for (const Case& c : {Case{"enemy building", ENEMY_POS, false}, Case{"empty ground", EMPTY_GROUND, false},
                        Case{"own building under a UI element", A_POS, true}}) {
    SCOPED_TRACE(c.name);
    Press(c.at, c.overUI);
    Drag(B_POS, FRAMES_TO_MULTISELECT);
    Release(NEUTRAL_POS);
    EXPECT_TRUE(Sources().empty());
    EXPECT_TRUE(arrows->Arrows().empty());
    EXPECT_EQ(SentTo(a), nullptr);
    EXPECT_EQ(SentTo(b), nullptr);
    EXPECT_EQ(sentCount, 0);
  }
}

TEST_F(InputManagerTest, TheArrowFollowsTheFinger) {
  Press(A_POS);
  Drag(EMPTY_GROUND, 2);
  ASSERT_EQ(arrows->Arrows().size(), 1u);
  const ArrowInfo& arrow = *arrows->Arrows()[0];
  EXPECT_FLOAT_EQ(arrow.End.x, EMPTY_GROUND.x);
  EXPECT_FLOAT_EQ(arrow.End.y, EMPTY_GROUND.y);
  // The sprite's width is twice the arrow's length in world units. Here the length is the root of
  // 34, about 5.83, and the width about 11.66.
  EXPECT_FLOAT_EQ(arrow.ArrowRenderer->size.x, 2 * (EMPTY_GROUND - A_POS).Magnitude());
  EXPECT_FALSE(input->TargetCandidate());
}

TEST_F(InputManagerTest, AGestureSoonAfterAReleaseAimsAtThePreviousTargetUntilTheOldArrowsFade) {
  Swipe(A_POS, ENEMY_POS);
  Step(8);
  Press(B_POS);
  Drag(B_POS);
  ASSERT_EQ(arrows->Arrows().size(), 2u);
  // The old arrow still holds index 0 while it fades, so the new one is at index 1. Once the old
  // one is dropped the new one moves to index 0.
  const ArrowInfo& fresh = *arrows->Arrows()[1];
  EXPECT_EQ(fresh.Source(), &b);
  // The finger is on B, yet the arrow points at the enemy, because the prior target outranks the
  // finger while it is set.
  EXPECT_EQ(fresh.End, ENEMY_POS);
  // 8 + 2 frames have passed since the swipe, and these 22 bring the total to the fade's 32. The
  // next frame then aims at the finger.
  Drag(EMPTY_GROUND, 32 - 8 - 2);
  EXPECT_EQ(arrows->Arrows().size(), 1u) << "the old arrow has faded and cleared the prior target";
  Drag(EMPTY_GROUND);
  EXPECT_FLOAT_EQ(arrows->Arrows()[0]->End.x, EMPTY_GROUND.x);
  EXPECT_FLOAT_EQ(arrows->Arrows()[0]->End.y, EMPTY_GROUND.y);
}

// ---- the building query

class BuildingQueryTest : public InputFixture {};

TEST_F(BuildingQueryTest, FindsTheBuildingWhereverItsColliderSits) {
  struct Case {
    const char* name;
    ColliderPlace place;
  };
  float x = -4;
  for (const Case& c : {Case{"same object", ColliderPlace::SameObject},
                        Case{"collider below the building", ColliderPlace::ChildOfBuilding},
                        Case{"collider above the building", ColliderPlace::ParentOfBuilding}}) {
    SCOPED_TRACE(c.name);
    Building& building = AddBuilding(c.name, {x, 0}, PlayerType::First, 1, c.place);
    Step();
    // The touch is half a unit off the centre, inside the radius of 1. The buildings stand 4
    // apart, so no other collider is near.
    EXPECT_EQ(input->GetBuildingUnderTouch(ScreenOf({x + 0.5f, 0})), &building);
    building.SetInactive();
    Step();
    EXPECT_FALSE(input->GetBuildingUnderTouch(ScreenOf({x + 0.5f, 0}))) << "a retired building is never hit";
    x += 4;
  }
}

// The circles overlap from x = 4 to 6. At 4.75 the centres are 0.75 and 1.25 away, at 5.25 the
// reverse, and at 5 both are 1 away, so the order of adding decides.
TEST_F(BuildingQueryTest, OfOverlappingBuildingsTheNearestWinsAndTiesGoToTheEarlier) {
  Building& left = AddBuilding("Left", {4, 0}, PlayerType::First, 2);
  Building& right = AddBuilding("Right", {6, 0}, PlayerType::First, 2);
  Step();
  EXPECT_EQ(input->GetBuildingUnderTouch(ScreenOf({4.75f, 0})), &left);
  EXPECT_EQ(input->GetBuildingUnderTouch(ScreenOf({5.25f, 0})), &right);
  EXPECT_EQ(input->GetBuildingUnderTouch(ScreenOf({5, 0})), &left);
  EXPECT_FALSE(input->GetBuildingUnderTouch(ScreenOf({0, 8})));
}

// The centres run from x = -5 to -2.5 in steps of 0.25, and with radius 4 all eleven circles cover
// the touch. It lies exactly on the eleventh centre, but that hit is past the limit, so the tenth
// wins at 0.25 away.
TEST_F(BuildingQueryTest, OnlyTheFirstTenHitsAreConsidered) {
  std::vector<Building*> stack;
  for (int i = 0; i < 11; ++i)
    stack.push_back(&AddBuilding("Stacked" + std::to_string(i), {-5 + 0.25f * i, -8}, PlayerType::First, 4));
  Step();
  Vec3 onTheEleventh{-5 + 0.25f * 10, -8};
  EXPECT_EQ(input->GetBuildingUnderTouch(ScreenOf(onTheEleventh)), stack[9]);
}

}  // namespace

namespace {

TEST_F(InputManagerTest, AReleaseIssuesOneCommandOfTheHumanSideCarriedOutInTheSameFrame) {
  std::vector<SendCommand> commands;
  // The local vector hides the fixture's queue of the same name, hence this->.
  auto applied = this->commands->Applied.Subscribe([&](const SendCommand& c) { commands.push_back(c); });
  SelectAAndB();
  Release(ENEMY_POS);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].Side, PlayerType::First);
  EXPECT_EQ(commands[0].Sources, (std::vector<engine::Ref<Building>>{engine::Ref<Building>(a), engine::Ref<Building>(b)}));
  EXPECT_EQ(commands[0].Target, &enemy);
  EXPECT_EQ(this->commands->RefusedCount(), 0);
}

TEST_F(InputManagerTest, ASendTheBattleRefusesChangesNothing) {
  Press(A_POS);
  Drag(ENEMY_POS);
  // The retired building stays among the sources, so the release still issues a command. It is the
  // queue that refuses it, and the spawner is never told to send.
  a.SetInactive();  // retired between the drag and the release, still a source
  Release(ENEMY_POS);
  EXPECT_EQ(SentTo(a), nullptr);
  EXPECT_EQ(commands->RefusedCount(), 1);
  EXPECT_EQ(sentCount, 1) << "the release itself still happened";
}

}  // namespace
