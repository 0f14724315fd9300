#pragma once
// Shared fixture of the tween tests: a manager, a few animated values and a clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/TweenManager.h"

namespace tweentest {

using namespace engine;

class TweenFixture : public ::testing::Test {
 protected:
  // Runs whole frames of the same length on both clocks.
  void Step(float delta, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.Update(delta, delta);
  }

  // A linear float tween on `target`, the most convenient probe of timing.
  TweenHandle FloatTo(float& target, float end, float duration) {
    return tweens.To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  // A linear float tween that also counts its setter calls.
  TweenHandle CountedTo(float& target, int& writes, float end, float duration) {
    return tweens
        .To([&target] { return target; },
            [&target, &writes](float v) {
              target = v;
              ++writes;
            },
            end, duration)
        .SetEase(Ease::Linear);
  }

  Random effects;
  TweenManager tweens{effects};
  std::vector<std::string> events;
};

}  // namespace tweentest
