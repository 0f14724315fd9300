// Aim arrows on their own: geometry, easing, fades and the prior target.
#include <gtest/gtest.h>

#include "InputFixture.h"

using namespace inputtest;
using engine::Vec3;

namespace {

// The enemy is 8 units straight above A, so a full arrow between them has its middle at (2, 7), an
// angle of 90 degrees and a sprite width of 16.
const Vec3 A_POS{2, 3};
const Vec3 B_POS{-2, 3};
const Vec3 ENEMY_POS{2, 11};

// The input ignores the fingers (no match runs), so only the arrows react to them.
class TargetArrowTest : public InputFixture {
 protected:
  TargetArrowTest()
      : a(AddBuilding("A", A_POS, PlayerType::First)),
        b(AddBuilding("B", B_POS, PlayerType::First)),
        enemy(AddBuilding("Enemy", ENEMY_POS, PlayerType::Second)) {
    match.started = false;
    Step();
  }

  // The finger is only pending until the next Step, so each test steps once before it looks at the
  // arrows.
  void PutFinger(Vec3 world) { scene.input().SetFingerPending({0, ScreenOf(world), false, false, true, false}); }
  // The reference holds only while the arrow is listed. at() throws for an index past the end, so
  // a missing arrow fails the test.
  const ArrowInfo& Arrow(size_t i) const { return *arrows->Arrows().at(i); }
  static float ZAngle(const engine::SpriteRenderer& sprite) { return sprite.transform().rotation().EulerAngles().z; }

  Building& a;
  Building& b;
  Building& enemy;
};

TEST_F(TargetArrowTest, ANewArrowHasZeroLengthAndLiesOnItsSource) {
  // The scale is set before the arrow is made, because its height is checked with no frame in
  // between.
  a.transform().SetLocalScale({2, 2, 2});
  arrows->CreateArrow(a);
  const ArrowInfo& arrow = Arrow(0);
  EXPECT_EQ(arrow.Start, A_POS);
  EXPECT_EQ(arrow.End, A_POS);
  EXPECT_EQ(arrow.ArrowRenderer->transform().position(), A_POS);
  EXPECT_EQ(arrow.ArrowRenderer->size, (engine::Vec2{0, 2 * TargetArrow::SIZE})) << "height follows the source scale";
  Step();
  EXPECT_EQ(arrow.ArrowRenderer->size.x, 0) << "without a finger or a target nothing changes";
}

// The fade-in lasts 32 frames, or 0.5 s, and ends at 0.5 rather than full opacity. Halfway through
// only the bounds are checked, not the easing.
TEST_F(TargetArrowTest, ItFadesInToHalfAlpha) {
  arrows->CreateArrow(a);
  Step(16);
  float alpha = Arrow(0).ArrowRenderer->color.a;
  EXPECT_GT(alpha, 0);
  EXPECT_LT(alpha, 0.5f);
  Step(16);
  EXPECT_FLOAT_EQ(Arrow(0).ArrowRenderer->color.a, 0.5f);
}

TEST_F(TargetArrowTest, FollowingTheFingerItSnapsEveryFrame) {
  arrows->CreateArrow(a);
  PutFinger({2, 7});
  Step();
  const engine::SpriteRenderer& sprite = *Arrow(0).ArrowRenderer;
  // From (2, 3) to the finger at (2, 7) the middle is (2, 5), and the width is twice the length of
  // 4. One frame is enough to get there.
  EXPECT_EQ(sprite.transform().position(), (Vec3{2, 5}));
  EXPECT_FLOAT_EQ(sprite.size.x, 8);
  EXPECT_FLOAT_EQ(sprite.size.y, TargetArrow::SIZE);
  EXPECT_NEAR(ZAngle(sprite), 90, 1e-3);
  PutFinger({6, 3});
  Step();
  EXPECT_EQ(sprite.transform().position(), (Vec3{4, 3}));
  EXPECT_NEAR(ZAngle(sprite), 0, 1e-3);
}

TEST_F(TargetArrowTest, AimedAtATargetItTurnsAndStretchesSmoothly) {
  arrows->CreateArrow(a);
  arrows->SetAim(engine::Ref<engine::GameObject>(enemy.gameObject()));
  Step();
  const engine::SpriteRenderer& sprite = *Arrow(0).ArrowRenderer;
  // Each frame covers the fraction k of what is left, for position, width and angle alike. The
  // middle is 4 units up, the full width 16 and the full turn 90 degrees, which gives the three
  // products below.
  float k = TargetArrow::DEFAULT_SPEED * FRAME;  // scale 1
  EXPECT_FLOAT_EQ(sprite.transform().position().y, A_POS.y + 4 * k) << "k of the way to the middle";
  EXPECT_FLOAT_EQ(sprite.size.x, 16 * k);
  EXPECT_NEAR(ZAngle(sprite), 90 * k, 1e-2);
  // A fixed fraction of the rest only approaches the goal, so the end values are compared with a
  // tolerance.
  Step(200);
  EXPECT_NEAR(sprite.transform().position().y, 7, 1e-3);
  EXPECT_NEAR(sprite.size.x, 16, 1e-3);
  EXPECT_NEAR(ZAngle(sprite), 90, 1e-2);
}

TEST_F(TargetArrowTest, WithTwoSourcesEachArrowStartsAtItsOwnAndBothAimAtTheFinger) {
  arrows->CreateArrow(a);
  arrows->CreateArrow(b);
  PutFinger({0, 9});
  Step();
  EXPECT_EQ(Arrow(0).Start, A_POS);
  EXPECT_EQ(Arrow(1).Start, B_POS);
  EXPECT_EQ(Arrow(0).End, Arrow(1).End);
  EXPECT_FLOAT_EQ(Arrow(0).End.y, 9);
}

TEST_F(TargetArrowTest, RemoveAimFadesEveryArrowThenDropsItAndClearsThePriorTarget) {
  arrows->CreateArrow(a);
  arrows->CreateArrow(b);
  // The fade-in has to finish first, so that the fade-out starts from the full 0.5.
  Step(32);
  arrows->SetAim(engine::Ref<engine::GameObject>(enemy.gameObject()));
  arrows->RemoveAim();
  Step(16);
  EXPECT_EQ(arrows->Arrows().size(), 2u) << "kept, and aimed, while fading";
  // At half time a quarter of 0.5 is left. A linear fade would still be at 0.25.
  EXPECT_NEAR(Arrow(0).ArrowRenderer->color.a, 0.125f, 0.01f);
  EXPECT_EQ(Arrow(0).End, ENEMY_POS);
  EXPECT_TRUE(arrows->PriorTarget());
  Step(16);
  // The prior target is cleared along with the last arrows, not when RemoveAim is called.
  EXPECT_TRUE(arrows->Arrows().empty());
  EXPECT_FALSE(arrows->PriorTarget());
  Step();
  EXPECT_EQ(LiveArrowSprites(), 0u);
}

TEST_F(TargetArrowTest, HideArrowTakesOnlyThatArrowOutAtOnceWhileItsSpriteFades) {
  arrows->CreateArrow(a);
  arrows->CreateArrow(b);
  arrows->SetAim(engine::Ref<engine::GameObject>(enemy.gameObject()));
  arrows->HideArrow(a);
  ASSERT_EQ(arrows->Arrows().size(), 1u);
  EXPECT_EQ(Arrow(0).Source(), &b);
  // The list and the sprites differ here: one arrow is aimed, while two sprites are drawn until
  // A's has faded.
  EXPECT_EQ(LiveArrowSprites(), 2u);
  Step(32);
  EXPECT_EQ(LiveArrowSprites(), 1u);
  EXPECT_TRUE(arrows->PriorTarget()) << "hiding one arrow leaves the aim alone";
  arrows->HideArrow(enemy);  // no arrow of its own: nothing happens
  EXPECT_EQ(arrows->Arrows().size(), 1u);
}

TEST_F(TargetArrowTest, TheEndOfAMatchFadesTheArrows) {
  arrows->CreateArrow(a);
  // The arrows hear the event themselves. The match flag is already false in this fixture and has
  // no part in it.
  gameplay->GameStopped.Invoke(StopType::Lose);
  EXPECT_TRUE(Arrow(0).IsFading());
  Step(32);
  EXPECT_TRUE(arrows->Arrows().empty());
}

}  // namespace
