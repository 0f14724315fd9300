#pragma once
// One timed animation: delay, loops, easing, id, callbacks and where it stands in time.
// Derived kinds say what a moment of the animation looks like (a value, a shake, a
// sequence of other tweens). The TweenManager owns root tweens; a sequence owns the
// tweens placed in it. Handles reach them weakly.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "engine/TweenEase.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  // Frame times are floats; a moment within this much of a boundary counts as on it,
  // so summed frame steps land on end times and callback times.
  static constexpr double TIME_EPSILON = 1e-5;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  void SetEase(Ease ease) { _ease = ease; }
  void SetDelay(float seconds);
  void SetLoops(int count, LoopType type);
  void SetId(uint64_t id) { _id = id; }
  void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }
  void SetRelative(bool relative) { _relative = relative; }
  void SetFrom() { _from = true; }
  void SetOnComplete(Callback callback) {
    _onComplete = Share(std::move(callback));
    CallbacksChanged();
  }
  void SetOnUpdate(Callback callback) {
    _onUpdate = Share(std::move(callback));
    CallbacksChanged();
  }
  void SetOnKill(Callback callback) {
    _onKill = Share(std::move(callback));
    CallbacksChanged();
  }
  // Out of sight: an endless root tween with no callbacks anywhere in it, once it has
  // started, then only keeps time; what it animates is brought to where it would
  // stand when it is seen again, killed or completed. Nothing may read those values
  // while it is unseen.
  void SetUnseen(bool unseen);

  uint64_t Id() const { return _id; }
  bool IgnoresTimeScale() const { return _ignoreTimeScale; }
  bool IsNested() const { return _nested; }
  // Neither finished nor killed. A tween inside a sequence is active while its sequence is.
  bool IsActive() const;
  // Its own state only: not yet completed and not killed.
  bool IsAlive() const { return !_killed && !_completed; }

  // Moves a root tween on by one frame; `unobserved` (nothing draws the scene) treats
  // it as unseen for this frame.
  void Advance(double delta, bool unobserved = false);
  // Jumps to the end (the end of the current round for endless loops), fires
  // OnComplete and OnKill. Asked from inside the tween's own callbacks it happens
  // once the tween's current step is over.
  void Complete();
  // Stops where it is and fires OnKill.
  void Kill();

 protected:
  Tween(float duration, LivenessToken guard);

  virtual double IterationDuration() { return _duration; }
  virtual void Startup() = 0;  // captures start values, once, when the delay is over
  virtual void Render(int64_t iteration, double local) = 0;
  virtual void RewindContent() { Render(0, 0); }
  virtual void FinalizeContent() {}
  virtual bool SupportsYoyo() const { return true; }
  // Whether what it holds may wait unseen (a sequence: no callbacks, every part started).
  virtual bool ContentWaits() const { return true; }
  // A part's callbacks changed: what the sequence found of its content no longer holds.
  virtual void ForgetContentWaits() {}

  // Progress through the round in [0, 1], mirrored on the way back of a yoyo, eased.
  float EasedProgress(int64_t iteration, double local);
  bool IsRelative() const { return _relative; }
  bool IsFrom() const { return _from; }
  bool HasStarted() const { return _started || _position > 0; }
  double FullDuration();
  static void Fire(const std::shared_ptr<const Callback>& callback);

 private:
  friend class TweenSequence;

  static std::shared_ptr<const Callback> Share(Callback callback);
  bool GuardLost() const { return _guard && !_guard->alive; }
  void Goto(double position, bool finish = false);
  static int64_t IterationAt(double t, double duration);
  void Step(double position, bool finish);
  void Finish();
  void Finalize();
  void Rewind();
  void AttachTo(std::weak_ptr<Tween> parent);
  void FreezeTiming();
  bool IsSelfOrAncestor(const Tween& other) const;
  bool WaitsUnseen() const;
  bool CanKeepTimeOnly(double position) const;
  void CatchUp();
  void CallbacksChanged();  // tells the owning sequence, if any

  double _duration;
  double _delay = 0;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = Ease::OutQuad;
  uint64_t _id = 0;
  bool _ignoreTimeScale = false;
  bool _relative = false;
  bool _from = false;
  std::shared_ptr<const Callback> _onComplete, _onUpdate, _onKill;
  LivenessToken _guard;

  double _position = 0;  // seconds since (re)start, delay included
  int _busy = 0;         // depth of steps of this tween on the stack
  bool _started = false;
  bool _completed = false;
  bool _killed = false;
  bool _completeRequested = false;
  bool _nested = false;
  bool _locked = false;  // timing frozen by the owning sequence
  bool _unseen = false;
  bool _behind = false;  // time kept while unseen, not yet rendered
  std::weak_ptr<Tween> _parent;
};

}  // namespace engine
