// Tweens out of sight: an endless looping sequence kept unseen only keeps time, and
// once seen, killed or completed its values are bit for bit those of one stepped every
// frame; anything with a callback, or not endless, goes on stepping.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace tweentest {
namespace {

struct Probe {
  float rise = 0, fade = 1;
  int writes = 0;
};

class TweenUnseenTest : public TweenFixture {
 protected:
  // Two tweens of different lengths in an endless loop, like the growth sign's float.
  TweenSequenceHandle Float(Probe& p) {
    auto sequence = tweens.Sequence();
    sequence.Append(CountedTo(p.rise, p.writes, 0.5f, 2.f).SetEase(Ease::OutQuad));
    sequence.Join(tweens
                      .To([&p] { return p.fade; },
                          [&p](float v) {
                            p.fade = v;
                            ++p.writes;
                          },
                          0.f, 1.3f)
                      .SetEase(Ease::InCubic));
    sequence.SetLoops(-1, LoopType::Restart);
    return sequence;
  }

  static bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  static void ExpectSame(const Probe& seen, const Probe& unseen, const std::string& when) {
    EXPECT_TRUE(SameBits(seen.rise, unseen.rise)) << when << ": " << seen.rise << " vs " << unseen.rise;
    EXPECT_TRUE(SameBits(seen.fade, unseen.fade)) << when << ": " << seen.fade << " vs " << unseen.fade;
  }
};

TEST_F(TweenUnseenTest, SeenAgainItStandsWhereFramesWouldHaveLeftIt) {
  Probe stepped, waiting;
  Float(stepped);
  auto hidden = Float(waiting);
  Step(1 / 60.f, 3);
  hidden.SetUnseen(true);
  // Frames of uneven length across many rounds, as a held match and a long hide give.
  std::vector<float> frames = {1 / 60.f, 1 / 30.f, 0.25f, 1 / 60.f, 0.7f};
  for (int round = 0; round < 40; ++round) {
    int writesBefore = waiting.writes;
    for (float f : frames) Step(f);
    EXPECT_EQ(waiting.writes, writesBefore) << "an unseen float writes nothing";
  }
  hidden.SetUnseen(false);
  ExpectSame(stepped, waiting, "seen again");
  for (int i = 0; i < 200; ++i) {
    Step(1 / 60.f);
    ExpectSame(stepped, waiting, "frame " + std::to_string(i) + " after");
  }
}

TEST_F(TweenUnseenTest, KilledOrCompletedWhileUnseenEndsAsAFramedOneWould) {
  for (bool complete : {false, true}) {
    Probe stepped, waiting;
    auto shown = Float(stepped);
    auto hidden = Float(waiting);
    Step(1 / 60.f, 2);
    hidden.SetUnseen(true);
    Step(1 / 60.f, 517);
    if (complete) {
      shown.Complete();
      hidden.Complete();
    } else {
      shown.Kill();
      hidden.Kill();
    }
    ExpectSame(stepped, waiting, complete ? "completed" : "killed");
    EXPECT_FALSE(hidden.IsActive());
  }
}

TEST_F(TweenUnseenTest, KilledByIdWhileUnseenLeavesTheValuesOfItsLastFrame) {
  Probe stepped, waiting;
  Float(stepped).SetId(1);
  Float(waiting).SetId(2).SetUnseen(true);  // not started yet: its first frame still renders
  Step(1 / 60.f, 301);
  tweens.Kill(1);
  tweens.Kill(2);
  ExpectSame(stepped, waiting, "killed by id");
  EXPECT_GT(waiting.writes, 0);
}

// What an unseen tween may not skip: a callback at its time, and an ending.
TEST_F(TweenUnseenTest, CallbacksAndEndingsKeepStepping) {
  int fired = 0;
  Probe a, b;
  auto calling = tweens.Sequence();
  calling.Append(FloatTo(a.rise, 1.f, 0.5f)).AppendCallback([&fired] { ++fired; });
  calling.SetLoops(-1, LoopType::Restart).SetUnseen(true);
  auto finite = tweens.Sequence();
  finite.Append(CountedTo(b.rise, b.writes, 1.f, 0.5f));
  finite.SetLoops(3, LoopType::Restart).SetUnseen(true);
  Step(0.1f, 16);  // 1.6 s
  EXPECT_EQ(fired, 3);
  EXPECT_NEAR(a.rise, 0.2f, 1e-4f);
  EXPECT_EQ(b.rise, 1.f);
  EXPECT_FALSE(finite.IsActive());
}

// A part given a callback after the loop began keeping time makes it step again.
TEST_F(TweenUnseenTest, APartsLateCallbackWakesTheLoop) {
  Probe p;
  int updates = 0;
  auto sequence = tweens.Sequence();
  auto rise = CountedTo(p.rise, p.writes, 0.5f, 2.f);
  sequence.Append(rise);
  sequence.SetLoops(-1, LoopType::Restart).SetUnseen(true);
  Step(1 / 60.f, 30);
  const int writes = p.writes;
  rise.OnUpdate([&updates] { ++updates; });
  Step(1 / 60.f, 10);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(p.writes, writes + 10);
}

// With nothing drawing the scene every such loop waits, as an unseen one does.
TEST_F(TweenUnseenTest, UnobservedLoopsWaitAndEndAsFramedOnesWould) {
  auto floatOn = [](TweenManager& manager, Probe& p) {
    auto sequence = manager.Sequence();
    sequence.Append(manager.To([&p] { return p.rise; }, [&p](float v) {
                                 p.rise = v;
                                 ++p.writes;
                               }, 0.5f, 2.f)
                        .SetEase(Ease::OutQuad));
    sequence.Join(manager.To([&p] { return p.fade; }, [&p](float v) {
                                 p.fade = v;
                                 ++p.writes;
                               }, 0.f, 1.3f)
                      .SetEase(Ease::InCubic));
    return sequence.SetLoops(-1, LoopType::Restart);
  };
  TweenManager framedTweens{effects};
  Probe framed, waiting;
  auto shown = floatOn(framedTweens, framed);
  auto unobserved = floatOn(tweens, waiting);
  auto both = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      framedTweens.Update(1 / 60.f, 1 / 60.f);
      tweens.Update(1 / 60.f, 1 / 60.f);
    }
  };
  both(2);
  tweens.SetUnobserved(true);
  const int writes = waiting.writes;
  both(211);
  EXPECT_EQ(waiting.writes, writes) << "an unobserved float writes nothing";
  shown.Kill();
  unobserved.Kill();
  ExpectSame(framed, waiting, "killed while unobserved");
}

}  // namespace
}  // namespace tweentest
