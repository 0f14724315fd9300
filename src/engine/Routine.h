#pragma once
// Frame routines: a component's timed sequences written as coroutines.
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);   // scaled game time
//     co_await NextFrame();
//     co_await OtherRoutine();         // nested: runs at once, parent goes on when it ends
//   }
//
// A routine only ever resumes in the routine step of a frame after the one it
// suspended in, so a wait of 0 s still lasts one frame.
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

struct Time;

// What a suspended routine waits for.
struct WaitCondition {
  enum class Kind { None, Seconds, Realtime, Until, While, NextFrame };
  Kind kind = Kind::None;
  float seconds = 0;
  double startTime = 0;
  int suspendFrame = 0;
  std::function<bool()> predicate;

  bool IsReady(const Time& time) const;
};

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    WaitCondition wait;
    Routine* child = nullptr;  // nested routine awaited by this one; lives in the awaiter
    std::exception_ptr exception;
    const Time* time = nullptr;  // clock of the runner, set before each resume

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Destroy(); _handle = std::exchange(o._handle, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  bool Done() const { return !_handle || _handle.done(); }

  // Runs the routine as far as it can go at this moment. True when it has ended.
  // Exceptions thrown by the body come out of here.
  bool Step(const Time& time);

  // Awaiting a nested routine.
  bool await_ready() const noexcept { return Done(); }
  template <typename P>
  void await_suspend(coro::coroutine_handle<P> parent) noexcept {
    parent.promise().child = this;
  }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (_handle) std::exchange(_handle, {}).destroy();
  }
  bool Resume(const Time& time);
  Handle _handle;
};

// Awaitables.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
  WaitCondition condition;
  template <typename P>
  void await_suspend(coro::coroutine_handle<P> h) {
    Arm(h.promise().time);
    h.promise().wait = std::move(condition);
  }
  void Arm(const Time* time);
};

struct WaitForSeconds : WaitBase {
  explicit WaitForSeconds(float seconds) { condition.kind = WaitCondition::Kind::Seconds; condition.seconds = seconds; }
};
struct WaitForSecondsRealtime : WaitBase {
  explicit WaitForSecondsRealtime(float seconds) {
    condition.kind = WaitCondition::Kind::Realtime;
    condition.seconds = seconds;
  }
};
// g++ 12 copies temporaries of a co_await expression bitwise and destroys them
// twice, so a predicate that owns something (a lambda capturing a shared_ptr or a
// string by value) must be named before the co_await: `auto ready = [p]{...};
// co_await WaitUntil(ready);`. Temporaries that own nothing ([this], [&]) are fine.
template <typename F>
constexpr bool SAFE_PREDICATE_ARGUMENT =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>;

struct WaitUntil : WaitBase {
  template <typename F>
  explicit WaitUntil(F&& p) {
    static_assert(SAFE_PREDICATE_ARGUMENT<F>, "name a predicate that owns resources before co_await (see above)");
    condition.kind = WaitCondition::Kind::Until;
    condition.predicate = std::forward<F>(p);
  }
};
struct WaitWhile : WaitBase {
  template <typename F>
  explicit WaitWhile(F&& p) {
    static_assert(SAFE_PREDICATE_ARGUMENT<F>, "name a predicate that owns resources before co_await (see above)");
    condition.kind = WaitCondition::Kind::While;
    condition.predicate = std::forward<F>(p);
  }
};
struct NextFrame : WaitBase {
  NextFrame() { condition.kind = WaitCondition::Kind::NextFrame; }
};

}  // namespace engine
