#pragma once
// Owns and drives every tween of a scene. Tweens reach the values they animate only
// through getter and setter functions, and an optional liveness guard: once the
// guarded object is dead its tweens die silently, without touching the setter.
//
// Order: root tweens update in creation order; one created during Update waits for
// the next Update. Callbacks may create and kill tweens, their own included.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/TweenHandle.h"
#include "engine/TweenSequenceHandle.h"

namespace engine {

enum class RotateMode {
  Fast,           // shortest arc to the end orientation
  FastBeyond360,  // straight through the Euler angles: z 0 -> 360 makes a full turn
};

class TweenManager {
 public:
  template <typename T>
  using Getter = std::function<T()>;
  template <typename T>
  using Setter = std::function<void(T)>;

  // Effects that draw (shakes) draw from `effects`, the scene's cosmetic stream.
  explicit TweenManager(Random& effects) : _effects(effects) {}
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Once per frame, after the scene's LateUpdate; tweens with SetUpdate(true) take
  // the unscaled delta.
  void Update(float scaledDelta, float unscaledDelta);
  // A held frame: only the tweens on unscaled time move (the screens' animations).
  void UpdateUnscaledOnly(float unscaledDelta);
  // Nothing draws this scene (a headless match): every tween that may keep time only
  // while unseen (Tween::SetUnseen) does, and is brought up to date when it is killed,
  // completed or shown, exactly as an unseen one.
  void SetUnobserved(bool unobserved) { _unobserved = unobserved; }
  // Kills every root tween and sequence with this id (0 is no id); with `complete`
  // they first jump to their end.
  void Kill(uint64_t id, bool complete = false);
  void KillAll();
  bool IsTweening(uint64_t id) const;
  // Live root tweens; a sequence counts once, with everything placed in it.
  int ActiveCount() const;

  TweenHandle To(Getter<float> getter, Setter<float> setter, float endValue, float duration, LivenessToken guard = {});
  TweenHandle To(Getter<Vec2> getter, Setter<Vec2> setter, Vec2 endValue, float duration, LivenessToken guard = {});
  TweenHandle To(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 endValue, float duration, LivenessToken guard = {});
  TweenHandle To(Getter<Color> getter, Setter<Color> setter, Color endValue, float duration, LivenessToken guard = {});
  // Shortest arc.
  TweenHandle To(Getter<Quat> getter, Setter<Quat> setter, Quat endValue, float duration, LivenessToken guard = {});
  // Fast turns the shortest way to the orientation of these angles. FastBeyond360 moves
  // the Euler angles themselves from the current ones (each in [0, 360)), so z from 0
  // to 360 is one full turn; with SetRelative the angles are added to the current ones.
  TweenHandle Rotate(Getter<Quat> getter, Setter<Quat> setter, Vec3 endEulerDegrees, float duration,
                     RotateMode mode = RotateMode::Fast, LivenessToken guard = {});
  // Only the alpha moves; the colour's other channels are read afresh every step.
  TweenHandle Fade(Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration,
                   LivenessToken guard = {});
  // Shakes a position in the x-y plane and ends exactly where it started. vibrato:
  // direction changes per second (0: one push out and back); randomness: degrees a
  // new direction may stray from the opposite of the last; snapping rounds x and y.
  TweenHandle Shake(Getter<Vec3> getter, Setter<Vec3> setter, float duration, float strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true, bool snapping = false, LivenessToken guard = {});
  TweenSequenceHandle Sequence(LivenessToken guard = {});

 private:
  void Advance(float scaledDelta, float unscaledDelta, bool unscaledOnly);
  template <typename T>
  TweenHandle CreateValue(Getter<T> getter, Setter<T> setter, T endValue, float duration, LivenessToken guard);
  void Adopt(std::shared_ptr<Tween> tween);
  void CompactWhenIdle();

  Random& _effects;
  std::vector<std::shared_ptr<Tween>> _tweens;     // creation order
  std::vector<std::shared_ptr<Tween>> _graveyard;  // reused buffer for finished tweens
  int _depth = 0;                                  // manager calls on the stack
  bool _compacting = false;
  bool _unobserved = false;
};

}  // namespace engine
