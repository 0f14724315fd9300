/*
 * Turns progress through a tween's round into eased progress with closed-form curves. EvaluateEase
 * answers for both ends itself and hands what lies between to Evaluate, which picks the formula by
 * Ease; the bounce and in-out back curves have helpers. No state is kept, so a round can be
 * evaluated at any moment, in any order.
 */
#include "engine/TweenEase.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {
namespace {

constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;

// Four parabolas of equal steepness, each shifted sideways and lifted so that neighbours meet at
// 1, where the curve bounces. At t = 2 / d the second arc gives n * (0.5 / d)^2 + 0.75 = 0.25 +
// 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InOutBack(float t) {
  constexpr float c = BACK_IN_OUT_OVERSHOOT;
  // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
  if (t < 0.5f) return (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2;
  return (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}

float Evaluate(Ease ease, float t) {
  constexpr float c1 = BACK_OVERSHOOT;
  constexpr float c3 = c1 + 1;
  constexpr float halfPi = mathf::PI / 2;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InSine: return 1 - std::cos(t * halfPi);
    case Ease::OutSine: return std::sin(t * halfPi);
    case Ease::InOutSine: return -(std::cos(mathf::PI * t) - 1) / 2;
  }
  return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return Evaluate(ease, t);
}

}  // namespace engine
