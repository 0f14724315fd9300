/*
 * Builds tweens, owns them in one list and moves the root ones each frame. A creation call checks
 * its accessors, makes the tween, adopts it into the list and returns a weak handle. Update, Kill
 * and KillAll walk the list by index with _depth raised, so callbacks may add tweens while nothing
 * is removed. The call that brings _depth back to 0 then drops the tweens that are finished,
 * killed or placed in a sequence.
 */
#include "engine/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/TweenSequence.h"
#include "engine/TweenShake.h"
#include "engine/TweenValue.h"

namespace engine {

namespace {

// Calling an empty std::function throws, so a missing accessor is refused at creation. The caller
// then returns an empty handle, on which every call is a no-op.
bool HasAccess(const auto& getter, const auto& setter) {
  if (getter && setter) return true;
  Log::Warning("TweenManager", "A tween needs both a getter and a setter");
  return false;
}

}  // namespace

void TweenManager::Update(float scaledDelta, float unscaledDelta) { Advance(scaledDelta, unscaledDelta, false); }

// The flag matters, not the 0: tweens on scaled time are skipped entirely rather than advanced by
// a zero step.
void TweenManager::UpdateUnscaledOnly(float unscaledDelta) { Advance(0, unscaledDelta, true); }

void TweenManager::Advance(float scaledDelta, float unscaledDelta, bool unscaledOnly) {
  ++_depth;
  size_t count = _tweens.size();  // tweens created from here on wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = _tweens[i].get();  // kept alive: nothing is removed while _depth > 0
    // A nested tween is moved by its sequence and would run twice as fast if moved here too. Dead
    // ones may still be listed, because removal waits for _depth to reach 0.
    if (tween->IsNested() || !tween->IsAlive()) continue;
    if (tween->IgnoresTimeScale()) tween->Advance(unscaledDelta, _unobserved);
    else if (!unscaledOnly) tween->Advance(scaledDelta, _unobserved);
  }
  --_depth;
  CompactWhenIdle();
}

void TweenManager::Kill(uint64_t id, bool complete) {
  // 0 is the id a tween has until one is set, so letting it through would match every tween
  // without an id.
  if (id == 0) return;
  ++_depth;
  size_t count = _tweens.size();
  // Indexing survives a callback that creates a tween: push_back may move the list's storage,
  // which would break iterators. Tweens added meanwhile lie beyond count and are left alone.
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = _tweens[i].get();
    if (tween->IsNested() || !tween->IsAlive() || tween->Id() != id) continue;
    if (complete) tween->Complete();
    else tween->Kill();
  }
  --_depth;
  CompactWhenIdle();
}

void TweenManager::KillAll() {
  ++_depth;
  // Tweens created by OnKill callbacks during this loop lie beyond count, so they outlive the
  // call.
  size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = _tweens[i].get();
    if (!tween->IsNested()) tween->Kill();
  }
  --_depth;
  CompactWhenIdle();
}

bool TweenManager::IsTweening(uint64_t id) const {
  if (id == 0) return false;
  return std::any_of(_tweens.begin(), _tweens.end(), [id](const std::shared_ptr<Tween>& t) {
    return !t->IsNested() && t->IsAlive() && t->Id() == id;
  });
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<Tween>& t) {
    return !t->IsNested() && t->IsAlive();
  }));
}

template <typename T>
TweenHandle TweenManager::CreateValue(Getter<T> getter, Setter<T> setter, T endValue, float duration,
                                      LivenessToken guard) {
  if (!HasAccess(getter, setter)) return {};
  auto tween =
      std::make_shared<TweenValue<T>>(std::move(getter), std::move(setter), endValue, duration, std::move(guard));
  // The handle must be taken before the move below empties the local pointer. It holds the tween
  // weakly, which leaves the list as owner.
  TweenHandle handle(tween);
  Adopt(std::move(tween));
  return handle;
}

TweenHandle TweenManager::To(Getter<float> getter, Setter<float> setter, float endValue, float duration,
                             LivenessToken guard) {
  return CreateValue(std::move(getter), std::move(setter), endValue, duration, std::move(guard));
}

TweenHandle TweenManager::To(Getter<Vec2> getter, Setter<Vec2> setter, Vec2 endValue, float duration,
                             LivenessToken guard) {
  return CreateValue(std::move(getter), std::move(setter), endValue, duration, std::move(guard));
}

TweenHandle TweenManager::To(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 endValue, float duration,
                             LivenessToken guard) {
  return CreateValue(std::move(getter), std::move(setter), endValue, duration, std::move(guard));
}

TweenHandle TweenManager::To(Getter<Color> getter, Setter<Color> setter, Color endValue, float duration,
                             LivenessToken guard) {
  return CreateValue(std::move(getter), std::move(setter), endValue, duration, std::move(guard));
}

TweenHandle TweenManager::To(Getter<Quat> getter, Setter<Quat> setter, Quat endValue, float duration,
                             LivenessToken guard) {
  return CreateValue(std::move(getter), std::move(setter), endValue, duration, std::move(guard));
}

TweenHandle TweenManager::Rotate(Getter<Quat> getter, Setter<Quat> setter, Vec3 endEulerDegrees, float duration,
                                 RotateMode mode, LivenessToken guard) {
  Vec3 e = endEulerDegrees;
  if (mode == RotateMode::Fast) {
    return To(std::move(getter), std::move(setter), Quat::Euler(e.x, e.y, e.z), duration, std::move(guard));
  }
  // Checked before wrapping: the lambdas below are never empty, so the check inside To would pass
  // even when the functions they call are missing.
  if (!HasAccess(getter, setter)) return {};
  // Tweening the angles themselves is what lets 0 -> 360 turn once instead of standing still.
  auto readAngles = [getter = std::move(getter)] { return getter().EulerAngles(); };
  auto writeAngles = [setter = std::move(setter)](Vec3 a) { setter(Quat::Euler(a.x, a.y, a.z)); };
  return To(std::move(readAngles), std::move(writeAngles), e, duration, std::move(guard));
}

TweenHandle TweenManager::Fade(Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration,
                               LivenessToken guard) {
  if (!HasAccess(getter, setter)) return {};
  // The getter is copied into both lambdas, as the writing side needs the current colour to put
  // the new alpha into. It therefore runs on each write as well, not just at the start.
  auto readAlpha = [getter] { return getter().a; };
  auto writeAlpha = [getter, setter = std::move(setter)](float alpha) { setter(getter().WithAlpha(alpha)); };
  return To(std::move(readAlpha), std::move(writeAlpha), endAlpha, duration, std::move(guard));
}

TweenHandle TweenManager::Shake(Getter<Vec3> getter, Setter<Vec3> setter, float duration, float strength, int vibrato,
                                float randomness, bool fadeOut, bool snapping, LivenessToken guard) {
  if (!HasAccess(getter, setter)) return {};
  ShakeSettings settings{strength, vibrato, randomness, fadeOut, snapping};
  auto tween = std::make_shared<TweenShake>(std::move(getter), std::move(setter), duration, settings, _effects,
                                            std::move(guard));
  TweenHandle handle(tween);
  Adopt(std::move(tween));
  return handle;
}

// A sequence joins the list like any tween and starts as a root. Once placed in another sequence
// it counts as nested and leaves the list, kept alive by the sequence that holds it.
TweenSequenceHandle TweenManager::Sequence(LivenessToken guard) {
  auto sequence = std::make_shared<TweenSequence>(std::move(guard));
  TweenSequenceHandle handle(sequence);
  Adopt(std::move(sequence));
  return handle;
}

void TweenManager::Adopt(std::shared_ptr<Tween> tween) { _tweens.push_back(std::move(tween)); }

// Finished, killed and sequence-owned tweens leave the list only when no tween code
// is running, and are destroyed after the list is whole again, so their callbacks'
// captures may safely call back into the manager.
void TweenManager::CompactWhenIdle() {
  // Destroying a tween can run code that calls the manager again and ends up here. _compacting
  // turns that inner call back, so _graveyard is not changed while it is being cleared; tweens
  // killed meanwhile wait for a later pass.
  if (_depth > 0 || _compacting) return;
  _compacting = true;
  for (auto& tween : _tweens) {
    // Moving out leaves a null slot, which the erase below removes while the rest keep their
    // creation order.
    if (tween->IsNested() || !tween->IsAlive()) _graveyard.push_back(std::move(tween));
  }
  if (!_graveyard.empty()) std::erase(_tweens, nullptr);
  _graveyard.clear();
  _compacting = false;
}

}  // namespace engine
