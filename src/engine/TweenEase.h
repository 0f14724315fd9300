#pragma once
// Easing curves of the tween service: progress in [0, 1] to eased progress.
namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InSine,
  OutSine,
  InOutSine,
};

// Eased progress; exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween always
// lands on its end values. Back curves overshoot in between.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
