#pragma once
// The fluent controls shared by tween and sequence handles. A handle refers to its
// tween weakly: once the tween has finished or been killed every call is a no-op.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Tween.h"

namespace engine {

template <typename Self>
class TweenHandleBase {
 public:
  TweenHandleBase() = default;
  explicit TweenHandleBase(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

  bool IsActive() const {
    auto tween = Lock();
    return tween && tween->IsActive();
  }
  void Kill() const {
    if (auto tween = Lock()) tween->Kill();
  }
  void Complete() const {
    if (auto tween = Lock()) tween->Complete();
  }

  Self& SetEase(Ease ease) { return Apply([&](Tween& t) { t.SetEase(ease); }); }
  Self& SetDelay(float seconds) { return Apply([&](Tween& t) { t.SetDelay(seconds); }); }
  // count -1 loops forever.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    return Apply([&](Tween& t) { t.SetLoops(count, type); });
  }
  Self& SetId(uint64_t id) { return Apply([&](Tween& t) { t.SetId(id); }); }
  // true: driven by unscaled (real) time. Only a root tween's setting counts.
  Self& SetUpdate(bool ignoreTimeScale) { return Apply([&](Tween& t) { t.SetIgnoreTimeScale(ignoreTimeScale); }); }
  // The end value is added to the start value read when the tween starts.
  Self& SetRelative(bool relative = true) { return Apply([&](Tween& t) { t.SetRelative(relative); }); }
  // Plays from the end value back to the value read when the tween starts.
  Self& From() { return Apply([](Tween& t) { t.SetFrom(); }); }
  Self& OnComplete(std::function<void()> callback) {
    return Apply([&](Tween& t) { t.SetOnComplete(std::move(callback)); });
  }
  Self& OnUpdate(std::function<void()> callback) {
    return Apply([&](Tween& t) { t.SetOnUpdate(std::move(callback)); });
  }
  // Fired whenever the tween goes away: killed, or removed after completing.
  Self& OnKill(std::function<void()> callback) {
    return Apply([&](Tween& t) { t.SetOnKill(std::move(callback)); });
  }

  // Out of sight: see Tween::SetUnseen.
  Self& SetUnseen(bool unseen) { return Apply([&](Tween& t) { t.SetUnseen(unseen); }); }

  // The tween itself, or null once it is gone; for the engine's own plumbing.
  std::shared_ptr<Tween> Lock() const { return _tween.lock(); }

 private:
  template <typename F>
  Self& Apply(F&& change) {
    if (auto tween = Lock()) change(*tween);
    return static_cast<Self&>(*this);
  }

  std::weak_ptr<Tween> _tween;
};

}  // namespace engine
