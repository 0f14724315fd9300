/*
 * Plays a tween by turning an absolute position in seconds into a round and a time within it.
 * Advance, CatchUp and Complete go through Goto, which checks the guard and wraps Step; Step waits
 * out the delay, runs Startup once, renders, and fires the callbacks. An endless tween that nobody
 * sees may merely keep its time and render later in a single step. Nested tweens leave completing
 * and killing to their sequence.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace engine {

Tween::Tween(float duration, LivenessToken guard)
    : _duration(std::max(0.f, duration)), _guard(std::move(guard)) {}

void Tween::SetDelay(float seconds) {
  if (_locked) {
    Log::Warning("Tween", "Delay of a tween inside a running sequence is fixed");
    return;
  }
  _delay = std::max(0.f, seconds);
}

void Tween::SetLoops(int count, LoopType type) {
  if (_locked) {
    Log::Warning("Tween", "Loops of a tween inside a running sequence are fixed");
    return;
  }
  if (type == LoopType::Yoyo && !SupportsYoyo()) {
    Log::Warning("Tween", "Sequences loop by restarting only");
    type = LoopType::Restart;
  }
  // Any negative count becomes -1, the endless marker, and 0 is raised to one round.
  _loops = count < 0 ? -1 : std::max(1, count);
  _loopType = type;
}

bool Tween::IsActive() const {
  if (!IsAlive()) return false;
  if (!_nested) return true;
  auto parent = _parent.lock();
  return parent && parent->IsActive();
}

void Tween::Advance(double delta, bool unobserved) {
  double position = _position + std::max(delta, 0.0);
  if ((_unseen || unobserved) && IsAlive() && CanKeepTimeOnly(position)) {
    if (GuardLost()) {
      _killed = true;  // as a step would find it
      return;
    }
    _position = position;
    _behind = true;
    return;
  }
  Goto(position);
}

void Tween::SetUnseen(bool unseen) {
  _unseen = unseen;
  if (!unseen) CatchUp();
}

// A step renders from the position alone, so one step to the kept time (playing the
// rounds passed, as a long frame does) leaves every value where the frames would have.
void Tween::CatchUp() {
  if (_behind && IsAlive()) Goto(_position);
  _behind = false;
}

void Tween::CallbacksChanged() {
  if (!_nested) return;
  if (auto parent = _parent.lock()) parent->ForgetContentWaits();
}

bool Tween::WaitsUnseen() const { return _started && !_onUpdate && !_onComplete && !_onKill && ContentWaits(); }

bool Tween::CanKeepTimeOnly(double position) const {
  // Skipping steps must go unnoticed: an endless tween has no completion to miss, and WaitsUnseen
  // rules out callbacks. A non-finite position is left to Step, which knows how to handle it.
  return !_nested && _loops < 0 && _busy == 0 && !_completeRequested && std::isfinite(position) && WaitsUnseen();
}

void Tween::Complete() {
  if (!IsAlive()) return;
  if (_nested) {
    Log::Warning("Tween", "A tween inside a sequence completes with its sequence");
    return;
  }
  // Called from inside a step, for example by a callback, so the request waits until Goto has
  // unwound the outermost step.
  if (_busy > 0) {
    _completeRequested = true;
    return;
  }
  // With delay 1, duration 2 and 3 loops this jumps to 7. An endless tween has no such end and
  // finishes the round it is in, or its first one if still delayed.
  Goto(_loops < 0 ? std::max(_position, _delay) : FullDuration(), true);
}

void Tween::Kill() {
  if (!IsAlive()) return;
  if (_nested) {
    Log::Warning("Tween", "A tween inside a sequence is killed with its sequence");
    return;
  }
  // Renders the kept time first, so the values stop where they would have been. That step may find
  // the guard lost and end the tween, hence the second check.
  CatchUp();
  if (!IsAlive()) return;
  _killed = true;
  if (!GuardLost()) Finalize();
}

float Tween::EasedProgress(int64_t iteration, double local) {
  double duration = IterationDuration();
  float p = duration > TIME_EPSILON ? static_cast<float>(std::clamp(local / duration, 0.0, 1.0)) : 1.f;
  // Mirrored before easing, so odd rounds retrace the same curve: a quarter of the way through
  // round 1, p is 0.75.
  if (_loopType == LoopType::Yoyo && iteration % 2 == 1) p = 1 - p;
  return EvaluateEase(_ease, p);
}

double Tween::FullDuration() {
  if (_loops < 0) return std::numeric_limits<double>::infinity();
  return _delay + IterationDuration() * _loops;
}

void Tween::Fire(const std::shared_ptr<const Callback>& callback) {
  if (!callback) return;
  auto keep = callback;  // the callback may replace itself while it runs
  (*keep)();
}

std::shared_ptr<const Tween::Callback> Tween::Share(Callback callback) {
  if (!callback) return nullptr;
  return std::make_shared<const Callback>(std::move(callback));
}

void Tween::Goto(double position, bool finish) {
  if (!IsAlive()) return;
  if (GuardLost()) {
    _killed = true;  // the animated object is gone: no setter, no callbacks
    return;
  }
  _behind = false;
  ++_busy;
  Step(position, finish);
  --_busy;
  if (_busy == 0 && _completeRequested) {
    _completeRequested = false;
    Complete();
  }
}

// Endless loops can run for longer than an int64 of iterations; such a count saturates.
int64_t Tween::IterationAt(double t, double duration) {
  // The epsilon lets a time a hair short of a boundary count as the next round; Step then clamps
  // the slightly negative local time to 0.
  double cycles = std::floor((t + TIME_EPSILON) / duration);
  constexpr double LIMIT = 9.0e18;
  // Written as a negation so that NaN lands here too, as casting it to an integer is undefined.
  if (!(cycles < LIMIT)) return static_cast<int64_t>(LIMIT);
  return static_cast<int64_t>(cycles);
}

void Tween::Step(double position, bool finish) {
  // An infinite or undefined step completes the tween rather than poisoning it.
  if (std::isnan(position)) {
    position = _position;
  } else if (std::isinf(position)) {
    finish = finish || position > 0;
    // The finish flag does the completing; the largest double just keeps the arithmetic below
    // finite.
    position = position > 0 ? std::numeric_limits<double>::max() : 0.0;
  }
  _position = std::max(position, 0.0);
  // Time still accumulates during the delay, but nothing starts or renders; finishing skips the
  // wait.
  if (!finish && _position < _delay - TIME_EPSILON) return;
  if (!_started) {
    _started = true;
    Startup();
    if (!IsAlive()) return;
  }
  double duration = IterationDuration();
  double t = std::max(0.0, _position - _delay);
  // A round without length completes at once, even when endless, and is never divided by.
  bool instant = duration <= TIME_EPSILON;
  bool done = finish || instant || (_loops >= 0 && t >= duration * _loops - TIME_EPSILON);
  int64_t iteration = instant ? 0 : IterationAt(t, duration);
  double local = std::clamp(t - static_cast<double>(iteration) * duration, 0.0, duration);
  if (done) {
    // At the exact end of 3 rounds of 2 seconds, t = 6 would read as round 3 at time 0; this makes
    // it round 2 at time 2, the true final pose.
    if (_loops >= 0) iteration = _loops - 1;
    local = duration;
  }
  Render(iteration, local);
  // Render and the callbacks may kill the tween, so it is checked again after each.
  if (!IsAlive()) return;
  Fire(_onUpdate);
  if (!IsAlive()) return;
  if (done) Finish();
}

void Tween::Finish() {
  _completed = true;
  Fire(_onComplete);
  // A nested tween fires no kill callback here and can be rewound to play again.
  if (!_nested) Finalize();
}

void Tween::Finalize() {
  Fire(_onKill);
  FinalizeContent();
}

void Tween::Rewind() {
  if (_killed) return;
  _completed = false;
  _completeRequested = false;
  _position = 0;
  // A tween that has not started has no content to rewind. _started stays set otherwise, so
  // Startup does not run again on replay.
  if (!_started) return;
  if (GuardLost()) {
    _killed = true;
    return;
  }
  ++_busy;
  RewindContent();
  --_busy;
}

void Tween::AttachTo(std::weak_ptr<Tween> parent) {
  _nested = true;
  _parent = std::move(parent);
}

void Tween::FreezeTiming() {
  _locked = true;
  // An endless child would make FullDuration infinite, so it is cut to one round.
  if (_loops < 0) {
    Log::Warning("Tween", "Endless loops inside a sequence play once");
    _loops = 1;
  }
}

bool Tween::IsSelfOrAncestor(const Tween& other) const {
  if (this == &other) return true;
  auto parent = _parent.lock();
  return parent && parent->IsSelfOrAncestor(other);
}

}  // namespace engine
