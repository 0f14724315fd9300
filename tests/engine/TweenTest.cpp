// Tween timing, values, loops, ids, guards and callback safety.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/TweenEase.h"

namespace tweentest {
namespace {

// ---- easings ---------------------------------------------------------------

struct EaseCase {
  // Together with atHalf this is one row of the curve table; the other checks in the test body are
  // the same for each curve, so the midpoint is what tells the curves apart.
  Ease ease;
  float atHalf;
};

class TweenEaseTest : public ::testing::TestWithParam<EaseCase> {};

// The end checks use EXPECT_EQ on purpose: a tween's last write must be the end value itself, so a
// curve that returns 0.9999999 at 1 is a failure. Only the interior points get a tolerance.
TEST_P(TweenEaseTest, EndsExactlyAndPassesItsMidpoint) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(EvaluateEase(c.ease, 0.f), 0.f);
  EXPECT_EQ(EvaluateEase(c.ease, 1.f), 1.f);
  // Progress outside 0 to 1 has to be clamped before the formula runs. Unclamped, InQuad at -0.5
  // would give 0.25 instead of 0.
  EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.f);
  EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.f);
  EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f);
  // Just inside the ends the curve is close to them: no jump at either end.
  EXPECT_NEAR(EvaluateEase(c.ease, 1e-4f), 0.f, 2e-3f);
  // The tolerance leaves room for the steepest curves. OutBack leaves 0 with a slope of 3 *
  // 2.70158 - 2 * 1.70158, about 4.7, so 1e-4 of progress moves it by about 4.7e-4; InBack mirrors
  // that at this end. Both fit in 2e-3, while a real jump would not.
  EXPECT_NEAR(EvaluateEase(c.ease, 1 - 1e-4f), 1.f, 2e-3f);
}

// In and Out variants mirror each other, so their midpoints add up to 1: 0.234375 + 0.765625 for
// bounce, -0.0876975 + 1.0876975 for back. The InOut variants cross 0.5 in the middle. A new curve
// needs its own row here to be covered.
INSTANTIATE_TEST_SUITE_P(AllCurves, TweenEaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
                                           EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f},
                                           EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::OutBounce, 0.765625f},
                                           EaseCase{Ease::InOutBounce, 0.5f}, EaseCase{Ease::InSine, 0.2928932f},
                                           EaseCase{Ease::OutSine, 0.7071068f}, EaseCase{Ease::InOutSine, 0.5f}));

TEST(TweenEaseShape, BackCurvesOvershootAndQuarterPointsMatchTheFormulas) {
  // The constants are the usual back overshoot 1.70158 and that value plus one. With t - 1 = -0.3
  // the cube term is about -0.073 and the square term about 0.153, so the curve stands near 1.080,
  // beyond its end value.
  EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.7f), 1.0 + 2.70158 * std::pow(-0.3, 3) + 1.70158 * 0.09, 1e-5);
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.f);
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.f);
  EXPECT_LT(EvaluateEase(Ease::InOutBack, 0.1f), 0.f);
  EXPECT_GT(EvaluateEase(Ease::InOutBack, 0.9f), 1.f);
  EXPECT_NEAR(EvaluateEase(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
  // Bounce is built from four parabolas that meet at 1/2.75, 2/2.75 and 2.5/2.75, roughly 0.364,
  // 0.727 and 0.909. Progress 0.2 tests the first, 0.9 the third and 0.95 the last; the midpoint
  // table covers the second.
  EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.2f), 7.5625f * 0.04f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.9f), 7.5625f * std::pow(0.9f - 2.25f / 2.75f, 2.f) + 0.9375f, 1e-5f);
  EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.95f), 7.5625f * std::pow(0.95f - 2.625f / 2.75f, 2.f) + 0.984375f, 1e-5f);
}

// ---- value tweens: timing ---------------------------------------------------

using TweenTiming = TweenFixture;

// Start and end are values that binary floats cannot hold exactly, so computing start + (end -
// start) * 1 may round. The exact comparison with 0.7f after the second step demands that the end
// value itself is written.
TEST_F(TweenTiming, ReachesTheEndValueExactlyAtTheEndTimeAndCompletesOnce) {
  float value = 0.1f;
  int completions = 0;
  auto handle = FloatTo(value, 0.7f, 0.1f).OnComplete([&] { ++completions; });
  Step(0.05f);
  EXPECT_NEAR(value, 0.4f, 1e-6f);
  EXPECT_TRUE(handle.IsActive());
  Step(0.05f);
  EXPECT_EQ(value, 0.7f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(handle.IsActive());
  // One more frame after the end proves that a finished tween has left the manager and cannot
  // report completion again.
  Step(0.05f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTiming, ManySmallFramesLandOnTheEndFrameDespiteFloatSums) {
  float value = 0;
  int completions = 0;
  FloatTo(value, 1.f, 0.3f).OnComplete([&] { ++completions; });
  // Two frames bring the tween to about two thirds of its duration, so a completion tolerance that
  // is too generous would already show up here.
  Step(0.1f, 2);
  EXPECT_EQ(completions, 0);
  Step(0.1f);  // 0.1f + 0.1f + 0.1f is not exactly 0.3f
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTiming, ZeroDurationCompletesOnItsFirstUpdateEvenWhenPaused) {
  float value = 3;
  int completions = 0;
  FloatTo(value, 5.f, 0.f).OnComplete([&] { ++completions; });
  EXPECT_EQ(value, 3.f);  // nothing happens before an update
  // Both deltas are zero, as in a paused game. The manager must still visit its tweens on such an
  // update, and the tween must go straight to its end rather than divide the elapsed time by a
  // zero duration.
  tweens.Update(0.f, 0.f);
  EXPECT_EQ(value, 5.f);
  EXPECT_EQ(completions, 1);
}

// Time left over when the delay runs out belongs to the tween: 0.4 + 0.35 = 0.75 s, less the 0.5 s
// delay, leaves 0.25 s of a 0.5 s duration, which is half way. Dropping the remainder would leave
// the value at 0.
TEST_F(TweenTiming, DelayWaitsWithoutTouchingTheValueAndTheOvershootCounts) {
  float value = 0;
  int writes = 0;
  CountedTo(value, writes, 1.f, 0.5f).SetDelay(0.5f);
  Step(0.4f);
  EXPECT_EQ(writes, 0);
  Step(0.35f);  // 0.25 s past the delay
  EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTiming, StartValueIsReadWhenTheDelayEndsNotAtCreation) {
  float value = 0;
  FloatTo(value, 10.f, 1.f).SetDelay(0.5f);
  Step(0.25f);
  value = 6;  // someone moved it while the tween waited
  // This step ends exactly with the delay, so the getter is read now and returns 6. Half of the
  // way from 6 to 10 is 8; a start value captured at creation would give 5.
  Step(0.25f);
  Step(0.5f);
  EXPECT_NEAR(value, 8.f, 1e-5f);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
  float value = 0;
  // To is called directly because FloatTo sets a linear ease, which would hide the default.
  // OutQuad at half time is 1 - 0.5^2 = 0.75.
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f);
  Step(0.5f);
  EXPECT_NEAR(value, 0.75f, 1e-5f);
}

// Both tweens read their start value during the first update, one after the other. The first
// writes 5, the second starts from that 5 and goes half way to -10, giving -2.5. Had both started
// from 0, the result would be -5.
TEST_F(TweenTiming, TweensUpdateInCreationOrderSoTheLaterOneWins) {
  float value = 0;
  FloatTo(value, 10.f, 1.f);
  FloatTo(value, -10.f, 1.f);
  Step(0.5f);
  // The second one starts from what the first one just wrote, and writes last.
  EXPECT_NEAR(value, -2.5f, 1e-5f);
}

// ---- loops -------------------------------------------------------------------

struct LoopCase {
  // Used in failure messages and, with its spaces replaced, as the test's name, so it must be
  // unique within the table.
  const char* name;
  // Counts rounds in total, not repeats after the first one: 3 plays three times. -1 never ends by
  // itself, and 0 is treated like 1.
  int loops;
  LoopType type;
  float elapsed;
  float expected;
  bool active;
};

class TweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAfterElapsedTime) {
  const LoopCase& c = GetParam();
  float value = 0;
  auto handle = FloatTo(value, 1.f, 1.f).SetLoops(c.loops, c.type);
  // Uneven frames so that round boundaries fall inside frames.
  float left = c.elapsed;
  // Repeated subtraction can leave a tiny rest instead of zero. The threshold stops that rest from
  // becoming an extra frame.
  while (left > 1e-6f) {
    // Frames of 0.3 s do not divide the 1 s round. The first boundary falls between 0.9 and 1.2,
    // so the part of the frame past 1.0 must carry over into the next round.
    float delta = std::min(left, 0.3f);
    Step(delta);
    left -= delta;
  }
  EXPECT_NEAR(value, c.expected, 1e-4f) << c.name;
  EXPECT_EQ(handle.IsActive(), c.active) << c.name;
}

// Yoyo plays odd-numbered rounds forwards and even-numbered ones backwards. At 11.2 s eleven
// rounds are over and the twelfth runs back, so the value is 1 - 0.2 = 0.8; Restart at 10.2 s
// simply gives 0.2. The finished rows run past their last round to show that the value stays at
// that round's end.
INSTANTIATE_TEST_SUITE_P(
    Rounds, TweenLoopTest,
    ::testing::Values(LoopCase{"restart mid second round", 3, LoopType::Restart, 1.5f, 0.5f, true},
                      LoopCase{"restart finished", 3, LoopType::Restart, 3.2f, 1.f, false},
                      LoopCase{"yoyo on the way back", 2, LoopType::Yoyo, 1.2f, 0.8f, true},
                      LoopCase{"yoyo even count ends at start", 2, LoopType::Yoyo, 2.4f, 0.f, false},
                      LoopCase{"yoyo odd count ends at end", 3, LoopType::Yoyo, 3.6f, 1.f, false},
                      LoopCase{"endless restart", -1, LoopType::Restart, 10.2f, 0.2f, true},
                      LoopCase{"endless yoyo", -1, LoopType::Yoyo, 11.2f, 0.8f, true},
                      LoopCase{"zero loops play once", 0, LoopType::Restart, 1.2f, 1.f, false}),
    [](const ::testing::TestParamInfo<LoopCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
      // test, so the readable names are converted here.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

using TweenLoops = TweenFixture;

TEST_F(TweenLoops, DelayComesOnceBeforeTheFirstRound) {
  float value = 0;
  FloatTo(value, 1.f, 1.f).SetDelay(0.5f).SetLoops(2);
  // A single step crosses the delay and a round boundary at once. A delay repeated before each
  // round would end this step inside the second wait. The expected 0.25 also fixes the default
  // loop type as Restart, since Yoyo would give 0.75.
  Step(1.75f);  // 0.5 delay, one round, a quarter of the second
  EXPECT_NEAR(value, 0.25f, 1e-5f);
}

TEST_F(TweenLoops, CompletingAnEndlessTweenStopsAtTheEndOfItsCurrentRound) {
  float value = 0;
  int completions = 0;
  auto handle = FloatTo(value, 1.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Step(1.25f);  // on the way back
  // The second yoyo round runs from 1 back to 0, so completing writes 0, the end of the round in
  // progress, and not the tween's nominal target of 1.
  handle.Complete();
  EXPECT_EQ(value, 0.f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(handle.IsActive());
}

// ---- relative, from, types -----------------------------------------------------

using TweenValues = TweenFixture;

TEST_F(TweenValues, RelativeAddsToTheStartValue) {
  float value = 2;
  // The end argument becomes an offset: 2 + 3 = 5, where an absolute target would end at 3.
  FloatTo(value, 3.f, 1.f).SetRelative();
  Step(1.f);
  EXPECT_EQ(value, 5.f);
}

TEST_F(TweenValues, FromPlaysFromTheGivenValueBackToTheCurrentOne) {
  float value = 10;
  // From swaps the two ends. The value current at the start, 10, becomes the target and the
  // argument 0 becomes the start, so a quarter of the way is 2.5.
  FloatTo(value, 0.f, 1.f).From();
  Step(0.25f);
  EXPECT_NEAR(value, 2.5f, 1e-5f);
  Step(0.75f);
  EXPECT_EQ(value, 10.f);
}

TEST_F(TweenValues, VectorAndColourTweensInterpolateEveryComponent) {
  Vec2 size{1, 2};
  Vec3 position{0, 0, 5};
  Color color{0, 0, 0, 1};
  tweens.To([&] { return size; }, [&](Vec2 v) { size = v; }, Vec2{3, 6}, 1.f).SetEase(Ease::Linear);
  tweens.To([&] { return position; }, [&](Vec3 v) { position = v; }, Vec3{2, -4, 5}, 1.f).SetEase(Ease::Linear);
  tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 0}, 1.f).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(size.x, 2.f, 1e-5f);
  EXPECT_NEAR(size.y, 4.f, 1e-5f);
  EXPECT_NEAR(position.x, 1.f, 1e-5f);
  EXPECT_NEAR(position.y, -2.f, 1e-5f);
  EXPECT_NEAR(position.z, 5.f, 1e-5f);
  EXPECT_NEAR(color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(color.g, 0.25f, 1e-5f);
  EXPECT_NEAR(color.a, 0.5f, 1e-5f);
  Step(0.5f);
  // The extra parentheses are needed because the preprocessor would otherwise split the macro
  // arguments at the comma inside the braces.
  EXPECT_EQ(size, (Vec2{3, 6}));
  EXPECT_EQ(color, (Color{1, 0.5f, 0, 0}));
}

// Fade has to read the colour again for each write and replace only its alpha. If it kept the
// colour seen at its start, the second step would put red back to 0.2 and undo the other change.
TEST_F(TweenValues, FadeMovesOnlyAlphaAndKeepsColourChangesMadeMeanwhile) {
  Color color{0.2f, 0.4f, 0.6f, 1};
  tweens.Fade([&] { return color; }, [&](Color c) { color = c; }, 0.f, 1.f).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(color.a, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(color.r, 0.2f);
  color.r = 0.9f;  // a colour tween running beside the fade
  Step(0.5f);
  EXPECT_EQ(color.a, 0.f);
  EXPECT_FLOAT_EQ(color.r, 0.9f);
  EXPECT_FLOAT_EQ(color.b, 0.6f);
}

// Euler angles are in degrees, and the tests expect them between 0 and 360, so a turn of -45 reads
// as 315.
float ZAngle(Quat q) { return q.EulerAngles().z; }

TEST_F(TweenValues, QuaternionTweenTakesTheShortestArc) {
  Quat rotation = Quat::Identity();
  tweens.Rotate([&] { return rotation; }, [&](Quat q) { rotation = q; }, Vec3{0, 0, 270}, 1.f)
      .SetEase(Ease::Linear);
  // Going the long way round, half time would read 135 instead of 315. The final angle is the same
  // for both directions, so this middle sample is the one that proves the arc.
  Step(0.5f);
  EXPECT_NEAR(ZAngle(rotation), 315.f, 1e-2f);  // -45: the short way to 270 is -90
  Step(0.5f);
  EXPECT_NEAR(ZAngle(rotation), 270.f, 1e-2f);
}

// Start and end are the same orientation, which the default mode would treat as no turn at all.
// The samples in between show that the angle itself is interpolated in this mode.
TEST_F(TweenValues, FastBeyond360TurnsAFullCircleBackToTheSameOrientation) {
  Quat rotation = Quat::Identity();
  std::vector<float> angles;
  tweens
      .Rotate([&] { return rotation; },
              [&](Quat q) {
                rotation = q;
                angles.push_back(ZAngle(q));
              },
              Vec3{0, 0, 360}, 1.f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear);
  Step(0.25f, 4);
  ASSERT_EQ(angles.size(), 4u);
  EXPECT_NEAR(angles[0], 90.f, 1e-2f);
  EXPECT_NEAR(angles[1], 180.f, 1e-2f);
  EXPECT_NEAR(angles[2], 270.f, 1e-2f);
  // The last angle may read as either 0 or almost 360, so w is checked instead. A quaternion and
  // its negative are the same orientation, and a full turn can end on w = -1, hence the absolute
  // value.
  EXPECT_NEAR(std::fabs(rotation.w), 1.f, 1e-5f);  // back at the start orientation
}

TEST_F(TweenValues, ShortestArcToTheSameOrientationDoesNotTurn) {
  Quat rotation = Quat::Euler(0, 0, 30);
  float largest = 0;
  tweens.Rotate([&] { return rotation; },
                [&](Quat q) {
                  rotation = q;
                  // std::remainder folds the difference into -180 to 180, so a reading just across
                  // the 0/360 seam counts as a tiny deviation and not as almost a full turn.
                  float off = std::fabs(std::remainder(ZAngle(q) - 30.f, 360.f));
                  largest = std::max(largest, off);
                },
                Vec3{0, 0, 390}, 1.f);
  Step(0.1f, 10);
  EXPECT_LT(largest, 1e-2f);
}

TEST_F(TweenValues, MissingGetterOrSetterGivesAnEmptyHandleAndAWarning) {
  LogCapture logs;
  float value = 0;
  // The chained calls are part of the check: setters on an empty handle must do nothing and still
  // return a handle, so callers can chain without testing the result of To first.
  auto handle = tweens.To({}, [&](float v) { value = v; }, 1.f, 1.f).SetId(3).OnComplete([] {});
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[TweenManager]"));
}

// ---- shake -----------------------------------------------------------------------

struct ShakeCase {
  const char* name;
  float duration;
  float strength;
  int vibrato;
  float randomness;
  bool fadeOut;
};

class TweenShakeTest : public TweenFixture, public ::testing::WithParamInterface<ShakeCase> {};

// The tween ends with an exact comparison to the start position, so the last write must be the
// stored start and not a sum of offsets. The lower bound on the largest distance keeps a shake
// that barely moves from passing.
TEST_P(TweenShakeTest, MovesWithinStrengthInThePlaneAndReturnsExactlyToStart) {
  const ShakeCase& c = GetParam();
  // The manager was built with this generator, so seeding it makes the random path the same on
  // each run of the test.
  effects.InitState(42);
  const Vec3 start{1.25f, -3.5f, 2.f};
  Vec3 position = start;
  float largest = 0;
  bool zKept = true;
  int completions = 0;
  tweens
      .Shake([&] { return position; },
             [&](Vec3 p) {
               position = p;
               largest = std::max(largest, Vec2::Distance(p.xy(), start.xy()));
               zKept = zKept && p.z == start.z;
             },
             c.duration, c.strength, c.vibrato, c.randomness, c.fadeOut)
      .OnComplete([&] { ++completions; });
  // Covers the whole duration plus one spare frame for rounding in the summed time: 0.75 s takes
  // 90 + 1 = 91 frames. The spare frame would also expose a second completion.
  Step(1.f / 120.f, static_cast<int>(std::ceil(c.duration * 120.f)) + 1);
  EXPECT_EQ(completions, 1) << c.name;
  EXPECT_EQ(position, start) << c.name;
  EXPECT_TRUE(zKept) << c.name;
  EXPECT_GT(largest, c.strength * 0.2f) << c.name;
  EXPECT_LE(largest, c.strength + 1e-5f) << c.name;
}

// The names here are single words, so they serve as test names without conversion.
INSTANTIATE_TEST_SUITE_P(Settings, TweenShakeTest,
                         ::testing::Values(ShakeCase{"building", 0.1f, 0.07f, 0, 90, true},
                                           ShakeCase{"label", 0.75f, 7, 15, 15, true},
                                           ShakeCase{"steady", 0.5f, 1, 10, 180, false}),
                         [](const ::testing::TestParamInfo<ShakeCase>& info) { return std::string(info.param.name); });

TEST_F(TweenValues, ShakeIsReproducibleFromTheSeedAndDrawsItsPathWhenItStarts) {
  // The tween's callbacks refer to this lambda's local position and path, so the tween must be
  // finished before the lambda returns. Delay and duration take 0.6 s, or 12 frames of 0.05 s; the
  // 14 steps leave two to spare.
  auto run = [this](uint64_t seed) {
    effects.InitState(seed);
    Vec3 position{};
    std::vector<Vec3> path;
    tweens.Shake([&] { return position; },
                 [&](Vec3 p) {
                   position = p;
                   path.push_back(p);
                 },
                 0.5f, 1.f, 10)
        .SetDelay(0.1f);
    effects.InitState(seed);  // the draw happens at the start, after the delay
    Step(0.05f, 14);
    return path;
  };
  auto a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(TweenValues, FadingShakeShrinksTowardsItsEnd) {
  effects.InitState(3);
  Vec3 position{};
  std::vector<float> distances;
  tweens.Shake([&] { return position; },
               [&](Vec3 p) {
                 position = p;
                 distances.push_back(p.Magnitude());
               },
               1.f, 1.f, 10, 90, true);
  Step(0.01f, 101);
  // The shake starts at the origin, so each recorded magnitude is the offset itself. The first 30
  // samples span 0.3 s and the last 20 about 0.2 s; maxima are compared because a single sample
  // may happen to pass near the centre.
  float early = *std::max_element(distances.begin(), distances.begin() + 30);
  float late = *std::max_element(distances.end() - 20, distances.end());
  EXPECT_GT(early, 0.7f);
  EXPECT_LT(late, 0.3f);
}

TEST_F(TweenValues, SnappingShakeWritesWholeUnits) {
  effects.InitState(5);
  // The start must consist of whole numbers, because the shake returns exactly to it and that last
  // write is checked for whole units too.
  Vec3 position{10, 20, 0};
  bool whole = true;
  tweens.Shake([&] { return position; },
               [&](Vec3 p) {
                 position = p;
                 whole = whole && p.x == std::round(p.x) && p.y == std::round(p.y);
               },
               0.75f, 7, 15, 15, true, true);
  Step(0.02f, 40);
  EXPECT_TRUE(whole);
  EXPECT_EQ(position, (Vec3{10, 20, 0}));
}

// ---- ids and kill ------------------------------------------------------------------

using TweenKill = TweenFixture;

TEST_F(TweenKill, KillByIdStopsEveryTweenWithThatIdOnly) {
  float a = 0, b = 0, c = 0;
  int killed = 0, completed = 0;
  FloatTo(a, 1.f, 1.f).SetId(7).OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
  FloatTo(b, 1.f, 1.f).SetId(7).OnKill([&] { ++killed; });
  FloatTo(c, 1.f, 1.f).SetId(8);
  Step(0.5f);
  EXPECT_TRUE(tweens.IsTweening(7));
  // A plain kill freezes values where they are. Both tweens with id 7 stay at 0.5 and fire OnKill
  // but not OnComplete, while the one with id 8 runs on to its end.
  tweens.Kill(7);
  EXPECT_FALSE(tweens.IsTweening(7));
  EXPECT_TRUE(tweens.IsTweening(8));
  EXPECT_EQ(killed, 2);
  EXPECT_EQ(completed, 0);
  Step(0.5f);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
  EXPECT_EQ(c, 1.f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenKill, KillWithCompleteJumpsToTheEndAndFiresCompleteThenKill) {
  float value = 0;
  FloatTo(value, 4.f, 1.f).SetId(2).SetDelay(1.f).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
    events.push_back("kill");
  });
  value = 1;  // start value read at the forced start
  // No update has run yet and the tween is still in its delay, so this call has to skip the wait,
  // start the tween, write the end value and fire both callbacks before it returns.
  tweens.Kill(2, true);
  EXPECT_EQ(value, 4.f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_FALSE(tweens.IsTweening(2));
}

// OnKill follows OnComplete on a natural end just as on a forced one, so cleanup placed in OnKill
// runs in either case.
TEST_F(TweenKill, OnKillAlsoFiresWhenATweenFinishesByItself) {
  float value = 0;
  FloatTo(value, 1.f, 0.1f).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
    events.push_back("kill");
  });
  Step(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenKill, IdZeroMeansNoIdAndKillAllStopsEverything) {
  float a = 0, b = 0;
  FloatTo(a, 1.f, 1.f);
  FloatTo(b, 1.f, 1.f).SetId(4);
  // The first tween has no id, yet killing id 0 must not match it. Otherwise a caller with an
  // unset id would stop unrelated tweens.
  tweens.Kill(0);
  EXPECT_FALSE(tweens.IsTweening(0));
  EXPECT_EQ(tweens.ActiveCount(), 2);
  tweens.KillAll();
  EXPECT_EQ(tweens.ActiveCount(), 0);
  Step(1.f);
  EXPECT_EQ(a, 0.f);
  EXPECT_EQ(b, 0.f);
}

TEST_F(TweenKill, HandlesStaySafeAfterTheTweenAndTheManagerAreGone) {
  float value = 0;
  TweenHandle finished = FloatTo(value, 1.f, 0.1f);
  Step(0.1f);
  // The tween is already gone, so these calls and the chained setters below must have no effect. A
  // handle can therefore be kept without tracking when its tween ends.
  finished.Kill();
  finished.Complete();
  finished.SetDelay(1).SetLoops(3).OnComplete([] {});
  EXPECT_FALSE(finished.IsActive());
  TweenHandle orphan;
  {
    // This manager dies at the end of the block while the handle lives on. The handle must notice
    // that and report inactive instead of reaching into the destroyed manager.
    TweenManager local{effects};
    orphan = local.To([&] { return value; }, [&](float v) { value = v; }, 5.f, 1.f);
    EXPECT_TRUE(orphan.IsActive());
  }
  EXPECT_FALSE(orphan.IsActive());
  orphan.Kill();
  EXPECT_FALSE(TweenHandle{}.IsActive());
}

// ---- guards -------------------------------------------------------------------------

using TweenGuard = TweenFixture;

TEST_F(TweenGuard, DeadGuardKillsSilentlyWithoutTheSetterOrCallbacks) {
  auto life = std::make_shared<Liveness>();
  float value = 0;
  int writes = 0, callbacks = 0;
  tweens.To([&] { return value; }, [&](float v) { value = v; ++writes; }, 1.f, 1.f, life)
      .SetId(9)
      .OnComplete([&] { ++callbacks; })
      .OnKill([&] { ++callbacks; })
      .OnUpdate([&] { ++callbacks; });
  Step(0.5f);
  // Counters are saved while the guard is alive, so the later comparison shows that nothing at all
  // ran afterwards, not even OnKill.
  int writesWhileAlive = writes;
  int callbacksWhileAlive = callbacks;
  // The flag has to be checked before the getter, the setter or a callback is called, since
  // whatever they refer to may no longer exist once it is false.
  life->alive = false;
  Step(0.5f);
  EXPECT_EQ(writes, writesWhileAlive);
  EXPECT_EQ(callbacks, callbacksWhileAlive);
  EXPECT_FALSE(tweens.IsTweening(9));
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenGuard, KillOrCompleteOfADeadGuardedTweenDoesNotTouchTheValue) {
  auto life = std::make_shared<Liveness>();
  float value = 0;
  int callbacks = 0;
  FloatTo(value, 1.f, 1.f).SetId(1).OnComplete([&] { ++callbacks; });
  auto guarded = tweens.To([&] { return value; }, [&](float v) { value = v; }, 9.f, 1.f, life)
                     .SetId(1)
                     .OnComplete([&] { ++callbacks; })
                     .OnKill([&] { ++callbacks; });
  life->alive = false;
  // Both tweens share the id and the target variable. The unguarded one writes 1 and fires its
  // OnComplete; a write from the dead one would leave 9, and its callbacks would raise the count
  // above 1.
  tweens.Kill(1, true);
  EXPECT_EQ(value, 1.f);  // the unguarded one completed, the guarded one stayed silent
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(guarded.IsActive());
}

TEST_F(TweenGuard, GuardFromAnEngineObjectFollowsItsLife) {
  auto owner = std::make_unique<Object>();
  float value = 0;
  auto handle = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f, owner->Life());
  Step(0.25f);
  // Nothing tells the manager about the destruction directly; the next update finds the guard dead
  // and drops the tween.
  owner.reset();
  Step(0.25f);
  EXPECT_FALSE(handle.IsActive());
}

// ---- time scale -------------------------------------------------------------------------

using TweenTimeScale = TweenFixture;

TEST_F(TweenTimeScale, ScaledTweensFollowTheScaledClockAndUnscaledOnesTheRealClock) {
  float scaled = 0, unscaled = 0;
  FloatTo(scaled, 1.f, 1.f);
  FloatTo(unscaled, 1.f, 1.f).SetUpdate(true);
  // Update takes the scaled delta first and the real one second. SetUpdate(true) selects the
  // second, so here only that tween moves. After the next call the sums are 0.25 scaled and 0.5 +
  // 0.125 = 0.625 real.
  tweens.Update(0.f, 0.5f);  // paused game
  EXPECT_EQ(scaled, 0.f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-6f);
  tweens.Update(0.25f, 0.125f);  // slow motion
  EXPECT_NEAR(scaled, 0.25f, 1e-6f);
  EXPECT_NEAR(unscaled, 0.625f, 1e-6f);
}

// ---- callbacks that change the tween set ------------------------------------------------------

using TweenCallbacks = TweenFixture;

TEST_F(TweenCallbacks, TweenCreatedInACallbackStartsOnTheNextUpdate) {
  float first = 0, second = 0;
  // The new tween is added while the manager is going through its tweens, yet must not receive the
  // current frame's time. Otherwise it would already be at 1 after this update, as its duration
  // equals the step.
  FloatTo(first, 1.f, 0.1f).OnComplete([&] { FloatTo(second, 1.f, 0.1f); });
  Step(0.1f);
  EXPECT_EQ(first, 1.f);
  EXPECT_EQ(second, 0.f);
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Step(0.05f);
  EXPECT_NEAR(second, 0.5f, 1e-5f);
}

TEST_F(TweenCallbacks, TweenKillingItselfFromOnUpdateStopsAtOnce) {
  float value = 0;
  int writes = 0;
  TweenHandle self;
  // The callback captures self by reference and uses it only during an update, so the handle is
  // assigned by then. The second frame writes 0.5 and kills the tween, which leaves two writes out
  // of four frames and no completion.
  self = CountedTo(value, writes, 1.f, 1.f).OnUpdate([&] {
    if (value >= 0.5f) self.Kill();
  });
  self.OnKill([&] { events.push_back("killed"); }).OnComplete([&] { events.push_back("completed"); });
  Step(0.25f, 4);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"killed"}));
}

TEST_F(TweenCallbacks, CompletingItselfFromOnUpdateFinishesAfterTheCurrentStep) {
  float value = 0;
  TweenHandle self;
  int completions = 0;
  // Complete is called from inside the tween's own step, when the value is only 0.25. It must
  // still end at 1 and report completion once, even though the step has not returned yet.
  self = FloatTo(value, 1.f, 1.f).OnUpdate([&] { self.Complete(); }).OnComplete([&] { ++completions; });
  Step(0.25f);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenCallbacks, KillAllFromACallbackStopsTweensLaterInTheSameUpdate) {
  float a = 0, b = 0, c = 0;
  FloatTo(a, 1.f, 0.1f).OnComplete([&] {
    tweens.KillAll();
    FloatTo(c, 1.f, 1.f);  // made after the kill: survives
  });
  // Created second, so it is updated after the first one. The kill from the first one's callback
  // comes before its turn, and it must be skipped without a single write.
  FloatTo(b, 1.f, 1.f);
  Step(0.1f);
  EXPECT_EQ(b, 0.f);
  Step(0.5f);
  EXPECT_NEAR(c, 0.5f, 1e-5f);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenCallbacks, KillByIdFromOnCompleteOfATweenWithThatId) {
  float a = 0, b = 0;
  // The tween kills its own id while it is completing. It must not complete a second time and
  // re-enter this callback, but the other tween with the id still jumps to its end after only 0.1
  // s.
  FloatTo(a, 1.f, 0.1f).SetId(5).OnComplete([&] { tweens.Kill(5, true); });
  FloatTo(b, 1.f, 1.f).SetId(5);
  Step(0.1f);
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(b, 1.f);
  EXPECT_FALSE(tweens.IsTweening(5));
}

TEST_F(TweenCallbacks, CallbackMayReplaceItselfWhileRunning) {
  float value = 0;
  TweenHandle self;
  int firstRuns = 0, secondRuns = 0;
  self = FloatTo(value, 1.f, 1.f).OnUpdate([&] {
    ++firstRuns;
    // Replacing the callback must not destroy the one now running, whose captures are still in
    // use. The new one takes over from the next frame: one run of the first, then two of the
    // second.
    self.OnUpdate([&] { ++secondRuns; });
  });
  Step(0.1f, 3);
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(secondRuns, 2);
}

TEST_F(TweenCallbacks, ExplicitCompleteOutsideUpdateMayKillEverythingFromItsCallback) {
  float a = 0, b = 0;
  auto first = FloatTo(a, 1.f, 1.f).OnComplete([&] { tweens.KillAll(); });
  FloatTo(b, 1.f, 1.f);
  // No update is running here, so removal cannot be left to a later pass: the count must be 0 as
  // soon as the call returns.
  first.Complete();  // the manager drops the tweens while the completing one is still on the stack
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  Step(1.f);
  EXPECT_EQ(b, 0.f);
}

// A step that is not finite (an infinite frame, or the sum of a runaway clock) ends the
// tween instead of computing an iteration count beyond the int64 range.
TEST_F(TweenTiming, AnInfiniteStepCompletesAndANanStepIsIgnored) {
  float once = 0, looping = 0, ignored = 0;
  int completions = 0;
  FloatTo(once, 1.f, 0.5f).OnComplete([&] { ++completions; });
  FloatTo(looping, 1.f, 0.5f).SetLoops(-1);
  tweens.Update(INFINITY, INFINITY);
  EXPECT_EQ(once, 1.f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(std::isfinite(looping));
  // Created only after the infinite step so that it sees the NaN step alone. Adding NaN to the
  // elapsed time would make it NaN for good, so the step has to be dropped and the tween stays
  // active.
  auto handle = FloatTo(ignored, 1.f, 1.f);
  Step(0.25f);
  tweens.Update(NAN, NAN);
  EXPECT_TRUE(std::isfinite(ignored));
  EXPECT_TRUE(handle.IsActive());
}

TEST_F(TweenTiming, AnEndlessLoopFarIntoTheRunStaysFinite) {
  float value = 0;
  FloatTo(value, 1.f, 1e-3f).SetLoops(-1);
  // The delta itself fits in a float, but dividing it by the 1e-3 duration gives 3e41, above the
  // float maximum of about 3.4e38 as well. The position within the round is meaningless at this
  // size, so only a finite value between start and end is required.
  tweens.Update(3.0e38f, 3.0e38f);  // 3e41 iterations, beyond any int64
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_GE(value, 0.f);
  EXPECT_LE(value, 1.f);
}

}  // namespace
}  // namespace tweentest
