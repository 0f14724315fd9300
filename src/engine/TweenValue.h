#pragma once
// A tween of one value read and written through a getter and a setter, so it needs
// nothing of the object it animates. Start values are read when the delay is over.
#include <functional>
#include <utility>

#include "engine/Tween.h"
#include "engine/TweenInterpolation.h"

namespace engine {

template <typename T>
class TweenValue final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  TweenValue(Getter getter, Setter setter, T endValue, float duration, LivenessToken guard)
      : Tween(duration, std::move(guard)),
        _getter(std::move(getter)),
        _setter(std::move(setter)),
        _endValue(endValue) {}

 protected:
  void Startup() override {
    T current = _getter();
    T target = IsRelative() ? TweenOffset(current, _endValue) : _endValue;
    _start = IsFrom() ? target : current;
    _end = IsFrom() ? current : target;
  }

  void Render(int64_t iteration, double local) override {
    float p = EasedProgress(iteration, local);
    // The ends are set exactly, not through interpolation rounding.
    if (p == 0) _setter(_start);
    else if (p == 1) _setter(_end);
    else _setter(TweenInterpolate(_start, _end, p));
  }

 private:
  Getter _getter;
  Setter _setter;
  T _endValue;
  T _start{};
  T _end{};
};

}  // namespace engine
