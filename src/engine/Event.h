#pragma once
// A list of callbacks. Subscribe returns a Subscription that unsubscribes when it
// goes away, so an owner cannot leave a dangling handler behind.
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : _cancel(std::exchange(o._cancel, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) { Reset(); _cancel = std::exchange(o._cancel, nullptr); }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }
  void Reset() {
    if (_cancel) std::exchange(_cancel, nullptr)();
  }
  explicit operator bool() const { return static_cast<bool>(_cancel); }

 private:
  std::function<void()> _cancel;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto id = ++_state->nextId;
    _state->handlers.push_back({id, std::make_shared<const Handler>(std::move(handler))});
    std::weak_ptr<State> weak = _state;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) s->Remove(id);
    });
  }

  // Handlers added while raising wait for the next Invoke; removed ones are skipped.
  // Each handler runs from a shared copy of itself, so it may unsubscribe itself.
  void Invoke(Args... args) {
    auto state = _state;
    const size_t count = state->handlers.size();
    if (count == 0) return;
    std::array<uint64_t, INLINE_IDS> inlineIds;
    std::vector<uint64_t> spilledIds;
    uint64_t* ids = inlineIds.data();
    if (count > INLINE_IDS) {
      spilledIds.resize(count);
      ids = spilledIds.data();
    }
    for (size_t i = 0; i < count; ++i) ids[i] = state->handlers[i].id;
    for (size_t i = 0; i < count; ++i)
      if (auto handler = state->Find(ids[i]); handler && *handler) (*handler)(args...);
  }
  void operator()(Args... args) { Invoke(args...); }

  size_t Count() const { return _state->handlers.size(); }
  void Clear() { _state->handlers.clear(); }

 private:
  static constexpr size_t INLINE_IDS = 16;  // raised without a heap list up to this many
  struct Entry {
    uint64_t id;
    std::shared_ptr<const Handler> handler;  // shared: a raise keeps it alive while it runs
  };
  struct State {
    uint64_t nextId = 0;
    std::vector<Entry> handlers;
    void Remove(uint64_t id) {
      for (auto it = handlers.begin(); it != handlers.end(); ++it)
        if (it->id == id) { handlers.erase(it); return; }
    }
    std::shared_ptr<const Handler> Find(uint64_t id) const {
      for (const auto& e : handlers)
        if (e.id == id) return e.handler;
      return nullptr;
    }
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine
