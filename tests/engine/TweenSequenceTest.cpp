// Sequence timelines: placement, carried-over time, callbacks at exact times, loops,
// ids, guards and changes made from inside callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/Log.h"

namespace tweentest {
namespace {

using TweenSequenceTest = TweenFixture;

TEST_F(TweenSequenceTest, OvershootOfOneTweenCarriesIntoTheNext) {
  float a = 0, b = 0;
  tweens.Sequence().Append(FloatTo(a, 1.f, 0.1f)).Append(FloatTo(b, 1.f, 0.1f));
  // The first tween ends at 0.1 s, and the remaining 0.05 s must be spent on the second, which is
  // then halfway.
  Step(0.15f);
  EXPECT_EQ(a, 1.f);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
}

struct PlacementCase {
  const char* name;
  float firstStart;   // where the probe tween's slot begins
  float totalLength;  // where the sequence ends
};

// Builds: [interval 0.2 when prepended] a 0.4 s tween, then the probe placed as named.
class TweenPlacementTest : public TweenFixture, public ::testing::WithParamInterface<PlacementCase> {};

// Checks the probe just before its slot, halfway through its 0.2 s and at the end. For "insert"
// the probe runs from 0.1 to 0.3 s, yet the sequence ends at 0.4 s with the lead tween; for
// "insert_past_end" a gap from 0.4 to 0.6 s stays empty and the end moves to 0.8 s.
TEST_P(TweenPlacementTest, ProbeStartsInItsSlotAndTheSequenceEndsOnTime) {
  const PlacementCase& c = GetParam();
  std::string name = c.name;
  float lead = 0, probe = 0;
  int completions = 0;
  auto sequence = tweens.Sequence().OnComplete([&] { ++completions; });
  sequence.Append(FloatTo(lead, 1.f, 0.4f));
  TweenHandle probeTween = FloatTo(probe, 1.f, 0.2f);
  if (name == "append") sequence.Append(probeTween);
  if (name == "join") sequence.Join(probeTween);
  if (name == "insert") sequence.Insert(0.1f, probeTween);
  if (name == "insert_past_end") sequence.Insert(0.6f, probeTween);
  if (name == "interval_then_append") sequence.AppendInterval(0.3f).Append(probeTween);
  // The interval goes in last, so it must shift tweens that are already placed: the probe moves
  // from 0.4 to 0.6 s.
  if (name == "prepend_interval") sequence.Append(probeTween).PrependInterval(0.2f);
  float elapsed = 0;
  // Takes a time on the sequence's own clock and steps by the difference, so calls must come in
  // ascending order.
  auto stepTo = [&](float time) {
    Step(time - elapsed);
    elapsed = time;
  };
  // A joined probe starts at 0, so there is no moment before its slot to check.
  if (c.firstStart > 0) {
    stepTo(c.firstStart - 0.01f);
    EXPECT_EQ(probe, 0.f) << name;
  }
  stepTo(c.firstStart + 0.1f);
  EXPECT_NEAR(probe, 0.5f, 1e-4f) << name;
  stepTo(c.totalLength - 0.01f);
  EXPECT_EQ(completions, 0) << name;
  stepTo(c.totalLength);
  EXPECT_EQ(completions, 1) << name;
  EXPECT_EQ(probe, 1.f) << name;
  EXPECT_EQ(lead, 1.f) << name;
}

INSTANTIATE_TEST_SUITE_P(Placements, TweenPlacementTest,
                         ::testing::Values(PlacementCase{"append", 0.4f, 0.6f}, PlacementCase{"join", 0.f, 0.4f},
                                           PlacementCase{"insert", 0.1f, 0.4f},
                                           PlacementCase{"insert_past_end", 0.6f, 0.8f},
                                           PlacementCase{"interval_then_append", 0.7f, 0.9f},
                                           PlacementCase{"prepend_interval", 0.6f, 0.8f}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                           // gtest allows only letters, digits and underscores in these names,
                           // hence spellings such as insert_past_end.
                           return std::string(info.param.name);
                         });

TEST_F(TweenSequenceTest, PrependIntervalDelaysEverythingPlacedBefore) {
  float lead = 0;
  tweens.Sequence().Append(FloatTo(lead, 1.f, 0.4f)).PrependInterval(0.2f);
  Step(0.2f);
  EXPECT_EQ(lead, 0.f);
  // 0.4 s in all, of which 0.2 s is the interval, so the 0.4 s tween is halfway.
  Step(0.2f);
  EXPECT_NEAR(lead, 0.5f, 1e-5f);
}

// The tower shot: turn, show the ray, fire (ray, width and recoil together), kill at
// 0.15 s, recoil back, fade the ray, hide it; 0.3 s in all.
class TowerShot {
 public:
  TowerShot(TweenManager& tweens, std::vector<std::string>& events) : _tweens(tweens), _events(events) {}

  TweenSequenceHandle Fire(uint64_t towerId) {
    auto lin = [](TweenHandle h) { return h.SetEase(Ease::Linear); };
    auto sequence = _tweens.Sequence().SetId(towerId);
    // Join shares the start of the latest Append, and a callback takes no time. That puts the turn
    // at 0 to 0.1 s, "points" at 0.1, ray, width and first recoil at 0.1 to 0.15, "kill" at 0.15,
    // the recoil back until 0.2, the width's fade until 0.3 and "hide" at 0.3.
    sequence.Append(lin(Float(turn, 1.f, 0.1f)))
        .AppendCallback([this] { _events.push_back("points"); })
        .Append(lin(Float(ray, 1.f, 0.05f)))
        .Join(lin(Float(width, 1.f, 0.05f)))
        .Join(lin(Float(recoil, -0.05f, 0.05f)))
        .AppendCallback([this] { _events.push_back("kill"); })
        .Append(lin(Float(recoil, 0.f, 0.05f)))
        .Append(lin(Float(width, 0.f, 0.1f)))
        .AppendCallback([this] { _events.push_back("hide"); });
    return sequence;
  }

  float turn = 0, ray = 0, width = 0, recoil = 0;

 private:
  // The tween keeps references to this object's members, and the callbacks above keep this, so a
  // TowerShot has to outlive the sequences it fires.
  TweenHandle Float(float& target, float end, float duration) {
    return _tweens.To([&target] { return target; }, [&target](float v) { target = v; }, end, duration);
  }
  TweenManager& _tweens;
  std::vector<std::string>& _events;
};

TEST_F(TweenSequenceTest, TowerShotCallbacksFireAtTheirExactTimes) {
  TowerShot shot(tweens, events);
  shot.Fire(11);
  // Two frames reach 0.1 s, where the turn ends and "points" is due. The ray starts at that same
  // moment and has made no progress yet.
  Step(0.05f, 2);
  EXPECT_EQ(shot.turn, 1.f);
  EXPECT_EQ(events, (std::vector<std::string>{"points"}));
  EXPECT_EQ(shot.ray, 0.f);
  Step(0.05f);  // 0.15 s: the fire step has ended and the kill is due in this frame
  EXPECT_EQ(events, (std::vector<std::string>{"points", "kill"}));
  EXPECT_EQ(shot.ray, 1.f);
  EXPECT_EQ(shot.width, 1.f);
  EXPECT_FLOAT_EQ(shot.recoil, -0.05f);
  Step(0.05f);
  EXPECT_EQ(shot.recoil, 0.f);
  Step(0.05f);
  EXPECT_NEAR(shot.width, 0.5f, 1e-5f);
  EXPECT_TRUE(tweens.IsTweening(11));
  Step(0.05f);
  EXPECT_EQ(shot.width, 0.f);
  EXPECT_EQ(events, (std::vector<std::string>{"points", "kill", "hide"}));
  EXPECT_FALSE(tweens.IsTweening(11));
}

TEST_F(TweenSequenceTest, TowerShotKilledBeforeItsKillStepNeverKills) {
  TowerShot shot(tweens, events);
  shot.Fire(11);
  // Eight frames lie past "points" at 0.1 s but short of "kill" at 0.15 s.
  Step(1.f / 60.f, 8);  // 0.133 s
  tweens.Kill(11);      // the next shot comes early
  shot.Fire(11);
  // Brings the second shot to the same 0.133 s. If the first were still playing, its "kill" would
  // fall within these frames.
  Step(1.f / 60.f, 8);
  EXPECT_EQ(events, (std::vector<std::string>{"points", "points"}));
}

TEST_F(TweenSequenceTest, OneLongFrameRunsCallbacksAndTweensInTimeOrder) {
  std::vector<std::string> order;
  float value = 0;
  // Placed out of time order on purpose: the single 1 s step must sort the entries by their time.
  // The tween's own completion counts at its end, 0.4 s, and so comes before the callback at 0.5
  // s.
  tweens.Sequence()
      .InsertCallback(0.5f, [&] { order.push_back("at 0.5"); })
      .InsertCallback(0.2f, [&] { order.push_back("at 0.2"); })
      .Insert(0.3f, FloatTo(value, 1.f, 0.1f).OnComplete([&] { order.push_back("tween 0.3-0.4"); }))
      .InsertCallback(0.f, [&] { order.push_back("at 0"); });
  Step(1.f);
  EXPECT_EQ(order, (std::vector<std::string>{"at 0", "at 0.2", "tween 0.3-0.4", "at 0.5"}));
}

TEST_F(TweenSequenceTest, CallbackAtAnExactFrameBoundaryFiresOnThatFrameOnly) {
  int fired = 0;
  // The interval keeps the sequence running until 0.3 s, so a callback that fired again after 0.15
  // s would be noticed.
  tweens.Sequence().AppendInterval(0.3f).InsertCallback(0.15f, [&] { ++fired; });
  Step(0.05f, 2);
  EXPECT_EQ(fired, 0);
  // Three steps of 0.05 must count as having reached 0.15, although adding floats may round.
  Step(0.05f);
  EXPECT_EQ(fired, 1);
  Step(0.05f, 3);
  EXPECT_EQ(fired, 1);
}

TEST_F(TweenSequenceTest, RestartLoopsResetValuesAndCarryTimeAcrossRounds) {
  // The owner pulse: grow over the round, fade from a quarter of it, repeated.
  float scale = 1, alpha = 0.8f;
  int completions = 0;
  tweens.Sequence()
      .Append(FloatTo(scale, 2.f, 0.5f))
      .Insert(0.125f, FloatTo(alpha, 0.f, 0.375f))
      .SetLoops(6)
      .OnComplete([&] { ++completions; });
  // The scale is at 0.45 / 0.5 of its way from 1 to 2, so 1.9. The fade began at 0.125 s and is
  // 0.325 s into its 0.375 s.
  Step(0.45f);
  EXPECT_NEAR(scale, 1.9f, 1e-5f);
  EXPECT_NEAR(alpha, 0.8f * (1 - 0.325f / 0.375f), 1e-5f);
  Step(0.15f);  // 0.1 s into the second round
  EXPECT_NEAR(scale, 1.2f, 1e-5f);
  EXPECT_EQ(alpha, 0.8f);  // back at its start, fading starts at 0.125
  Step(0.05f);
  EXPECT_NEAR(alpha, 0.8f * (1 - 0.025f / 0.375f), 1e-5f);
  // Brings the total to 2.95 s, just short of six rounds of 0.5 s.
  Step(2.3f);
  EXPECT_EQ(completions, 0);
  Step(0.05f);  // 3.0 s
  EXPECT_EQ(completions, 1);
  // The last round is not rewound: the values stay at their ends once the loops are used up.
  EXPECT_EQ(scale, 2.f);
  EXPECT_EQ(alpha, 0.f);
}

TEST_F(TweenSequenceTest, EndlessRestartRerunsItsCallbacksEveryRoundEvenInLongFrames) {
  int starts = 0, middles = 0;
  float value = 0;
  auto sequence = tweens.Sequence()
                      .AppendCallback([&] { ++starts; })
                      .Append(FloatTo(value, 1.f, 0.3f))
                      .InsertCallback(0.15f, [&] { ++middles; })
                      .SetLoops(-1);
  Step(0.1f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(middles, 0);
  Step(1.f);  // 1.1 s: rounds 0, 1, 2 done and 0.2 s into round 3
  // Rounds 0 to 3 have each begun, which makes four starts. Round 3 is 0.2 s in and so past 0.15
  // s, which makes four middles too, although most of them fell into one step.
  EXPECT_EQ(starts, 4);
  EXPECT_EQ(middles, 4);
  EXPECT_NEAR(value, 0.2f / 0.3f, 1e-4f);
  EXPECT_TRUE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, RestartRewindsChainedTweensOnOneValueToTheFirstStart) {
  // The tutorial hand: shrink, move, grow back, forever.
  float scale = 1, y = 0;
  // Two tweens share the scale, so a restart has to bring back the value from before the first of
  // them, 1, and not the 0.7 from which the second one grew.
  tweens.Sequence()
      .Append(FloatTo(scale, 0.7f, 0.5f))
      .Append(FloatTo(y, -1.f, 1.f))
      .Append(FloatTo(scale, 1.f, 0.5f))
      .SetLoops(-1);
  Step(1.75f);  // in the last step: the growth reads its start (0.7) when it begins
  EXPECT_NEAR(scale, 0.85f, 1e-5f);
  // Time 2.25 s in rounds of 2 s: half of the way from 1 down to 0.7 gives 0.85. Had the restart
  // kept 0.7 as the start, the scale would stand still at 0.7.
  Step(0.5f);  // 0.25 s into round two
  EXPECT_NEAR(scale, 0.85f, 1e-5f);
  EXPECT_EQ(y, 0.f);
}

TEST_F(TweenSequenceTest, YoyoTweenInsideALoopingSequence) {
  // The pendulum: turn out, swing twice, come back, rest.
  float angle = 0;
  // One round lasts 0.2 + 2 x 0.5 + 0.2 + 1 = 2.4 s. The yoyo ends where it began, at -10, and the
  // tween back to 0 starts from there.
  tweens.Sequence()
      .Append(FloatTo(angle, -10.f, 0.2f))
      .Append(FloatTo(angle, 10.f, 0.5f).SetLoops(2, LoopType::Yoyo))
      .Append(FloatTo(angle, 0.f, 0.2f))
      .AppendInterval(1.f)
      .SetLoops(-1);
  Step(0.2f);
  EXPECT_EQ(angle, -10.f);
  Step(0.5f);
  EXPECT_EQ(angle, 10.f);
  // 0.95 s: halfway through the backward swing from 10 to -10, hence 0.
  Step(0.25f);
  EXPECT_NEAR(angle, 0.f, 1e-4f);
  Step(0.25f);
  EXPECT_EQ(angle, -10.f);
  Step(0.2f);
  EXPECT_EQ(angle, 0.f);
  Step(1.f + 0.1f);  // rest, then halfway through the next turn
  EXPECT_NEAR(angle, -5.f, 1e-4f);
}

TEST_F(TweenSequenceTest, PlacedTweensAreDrivenOnlyByTheirSequence) {
  float value = 0;
  auto child = FloatTo(value, 1.f, 0.2f);
  auto sequence = tweens.Sequence().AppendInterval(0.5f).Append(child);
  // Counts the sequence alone: placing the child took it out of the manager's own list.
  EXPECT_EQ(tweens.ActiveCount(), 1);
  // Longer than the child's 0.2 s, so a child that still ran by itself would be finished by now.
  Step(0.4f);
  EXPECT_EQ(value, 0.f);
  EXPECT_TRUE(child.IsActive());
  sequence.Kill();
  EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenSequenceTest, SettingsMadeAfterPlacingStillShapeTheTimeline) {
  float a = 0, b = 0;
  auto first = FloatTo(a, 1.f, 0.2f);
  tweens.Sequence().Append(first).Append(FloatTo(b, 1.f, 0.2f));
  // Slots are not fixed when a tween is appended: the second tween's start must move from 0.2 to
  // 0.5 s.
  first.SetDelay(0.1f).SetLoops(2);  // first slot: 0.1 + 2 x 0.2
  Step(0.5f);
  EXPECT_EQ(b, 0.f);
  Step(0.1f);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
}

TEST_F(TweenSequenceTest, NestedSequencePlaysInItsSlot) {
  float a = 0, b = 0, c = 0;
  auto inner = tweens.Sequence().Append(FloatTo(b, 1.f, 0.1f)).Append(FloatTo(c, 1.f, 0.1f));
  // The inner sequence takes up 0.2 s, so a round of the outer one lasts 0.3 s and the two rounds
  // end at 0.6 s.
  tweens.Sequence().Append(FloatTo(a, 1.f, 0.1f)).Append(inner).SetLoops(2);
  Step(0.25f);
  EXPECT_EQ(b, 1.f);
  EXPECT_NEAR(c, 0.5f, 1e-5f);
  Step(0.1f);  // round two: all rewound, 0.05 into the first tween
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_EQ(b, 0.f);
  EXPECT_EQ(c, 0.f);
  Step(0.25f);
  EXPECT_EQ(c, 1.f);
  // Zero also shows that the inner sequence did not remain behind as an entry of its own.
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, RefusesTweensThatCannotBePlacedAndChangesAfterStart) {
  LogCapture logs;
  float a = 0, b = 0;
  auto running = FloatTo(a, 1.f, 1.f);
  Step(0.1f);
  auto sequence = tweens.Sequence();
  sequence.Append(running);  // already playing on its own
  auto placed = FloatTo(b, 1.f, 0.2f);
  sequence.Append(placed);
  tweens.Sequence().Append(placed);  // already in a sequence
  sequence.Append(sequence);         // itself
  // Counted before the step, so it covers the three refused placements and not the late callback
  // that follows.
  EXPECT_EQ(logs.Count(LogLevel::Warning), 3);
  // The first update starts the sequence, and from then on its timeline is closed to additions.
  Step(0.1f);
  sequence.AppendCallback([] {});  // too late
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[TweenSequence]"));
  // Halfway through 0.2 s, so the refused calls have not shifted or stretched the timeline.
  EXPECT_NEAR(b, 0.5f, 1e-5f);
  EXPECT_NEAR(a, 0.2f, 1e-5f);  // still playing on its own
}

TEST_F(TweenSequenceTest, EndlessLoopsOfAPlacedTweenPlayOnceAndWarn) {
  LogCapture logs;
  float a = 0, b = 0;
  // An endless tween has no end at which the next slot could begin, so it gets the length of one
  // play, 0.1 s, and the second tween is halfway after 0.15 s.
  tweens.Sequence().Append(FloatTo(a, 1.f, 0.1f).SetLoops(-1)).Append(FloatTo(b, 1.f, 0.1f));
  Step(0.15f);
  EXPECT_EQ(a, 1.f);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[Tween]"));
}

TEST_F(TweenSequenceTest, KillByIdWithCompleteRunsTheRestToTheEnd) {
  float a = 0, b = 0;
  std::vector<std::string> order;
  tweens.Sequence()
      .SetId(3)
      .Append(FloatTo(a, 1.f, 0.2f))
      .AppendCallback([&] { order.push_back("middle"); })
      .Append(FloatTo(b, 1.f, 0.2f))
      .OnComplete([&] { order.push_back("complete"); })
      .OnKill([&] { order.push_back("kill"); });
  Step(0.1f);
  // The flag asks for completion: both tweens jump to their ends and the callback still ahead runs
  // in its place, followed by OnComplete and then OnKill.
  tweens.Kill(3, true);
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(b, 1.f);
  EXPECT_EQ(order, (std::vector<std::string>{"middle", "complete", "kill"}));
}

TEST_F(TweenSequenceTest, KillByIdIgnoresTweensInsideSequences) {
  LogCapture logs;
  float a = 0;
  auto child = FloatTo(a, 1.f, 1.f).SetId(6);
  tweens.Sequence().Append(child);
  // Looking up an id sees what the manager drives itself, not what is placed in a sequence, and
  // killing by id follows the same rule.
  EXPECT_FALSE(tweens.IsTweening(6));
  tweens.Kill(6);
  child.Kill();  // refused: it lives and dies with its sequence
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[Tween]"));
  // The child is at 0.5 of its 1 s, so neither attempt to kill it had an effect.
  Step(0.5f);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
}

TEST_F(TweenSequenceTest, DeadGuardOfTheSequenceStopsAllOfItSilently) {
  auto life = std::make_shared<Liveness>();
  float a = 0;
  int calls = 0;
  tweens.Sequence(life)
      .Append(FloatTo(a, 1.f, 0.2f))
      .AppendCallback([&] { ++calls; })
      .OnComplete([&] { ++calls; })
      .OnKill([&] { ++calls; });
  Step(0.1f);
  // Once the guard is dead, the next update drops the sequence without touching the value or
  // running a callback, OnKill included. The 0.2 s step would otherwise have reached the end.
  life->alive = false;
  Step(0.2f);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, DeadGuardOfOneChildStopsOnlyThatChild) {
  auto life = std::make_shared<Liveness>();
  float guarded = 0, free = 0;
  // The guard is given to the tween itself here, not to the sequence around it.
  auto guardedTween =
      tweens.To([&] { return guarded; }, [&](float v) { guarded = v; }, 1.f, 0.2f, life).SetEase(Ease::Linear);
  tweens.Sequence().Append(guardedTween).Join(FloatTo(free, 1.f, 0.2f));
  Step(0.1f);
  life->alive = false;
  Step(0.1f);
  // Keeps the value from before the guard died, while the joined tween runs on to its end in the
  // same slot.
  EXPECT_NEAR(guarded, 0.5f, 1e-5f);
  EXPECT_EQ(free, 1.f);
}

TEST_F(TweenSequenceTest, CallbackKillingItsOwnSequenceStopsTheRestOfTheFrame) {
  float after = 0;
  // Declared before it is assigned because the callback captures it by reference; it refers to the
  // sequence by the time a step runs the callback.
  TweenSequenceHandle sequence;
  sequence = tweens.Sequence()
                 .InsertCallback(0.1f, [&] { sequence.Kill(); })
                 .Insert(0.1f, FloatTo(after, 1.f, 0.1f))
                 .OnKill([&] { events.push_back("killed"); });
  // The callback and the tween are both due at 0.1 s and the callback was placed first, so its
  // kill must keep the tween from moving at all, though 0.4 s of the frame are left.
  Step(0.5f);
  EXPECT_EQ(after, 0.f);
  EXPECT_EQ(events, (std::vector<std::string>{"killed"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, CallbackCompletingItsOwnSequenceFinishesAfterTheStep) {
  float a = 0, b = 0;
  TweenSequenceHandle sequence;
  int completions = 0;
  sequence = tweens.Sequence()
                 .Append(FloatTo(a, 1.f, 0.1f))
                 .AppendCallback([&] { sequence.Complete(); })
                 .Append(FloatTo(b, 1.f, 0.5f))
                 .OnComplete([&] { ++completions; });
  // Without the Complete call at 0.1 s, the second tween would be only 0.05 s into its 0.5 s. The
  // single completion shows that the request made during the step is carried out once.
  Step(0.15f);
  EXPECT_EQ(b, 1.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, CallbackStartingANewShotWithTheSameIdKeepsIt) {
  float value = 0;
  // A lambda cannot name itself, so it receives itself as an argument. The explicit return type is
  // required because the body uses the call before a return type could be deduced.
  auto fire = [&](auto& self) -> void {
    tweens.Sequence().SetId(2).Append(FloatTo(value, 1.f, 0.1f)).AppendCallback([&] {
      tweens.Kill(2);
      value = 0;
      self(self);
    });
  };
  fire(fire);
  // The callback at 0.1 s kills its own sequence by id and at once starts another under the same
  // id. Finishing off the old one after the callback must not take the new one with it.
  Step(0.1f);
  EXPECT_TRUE(tweens.IsTweening(2));
  Step(0.05f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenSequenceTest, EmptySequenceCompletesOnItsFirstUpdate) {
  int completions = 0;
  tweens.Sequence().OnComplete([&] { ++completions; });
  // A step of zero length is enough: with nothing on the timeline, the end is already reached.
  tweens.Update(0.f, 0.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, SequenceDelayAndUnscaledTime) {
  float value = 0;
  tweens.Sequence().Append(FloatTo(value, 1.f, 1.f)).SetDelay(0.5f).SetUpdate(true);
  // The first argument is scaled time and the second unscaled. Scaled time stands still here, so
  // the progress comes from unscaled time: 0.75 s less the 0.5 s delay is a quarter of the 1 s
  // tween.
  tweens.Update(0.f, 0.75f);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
}

}  // namespace
}  // namespace tweentest
