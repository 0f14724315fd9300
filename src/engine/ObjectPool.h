#pragma once
// A pool of reusable objects made by a factory. Get hands out a free object (or a new
// one), Release takes it back into the free list; the pool owns every object it made
// and destroys them with itself. Callbacks run on every hand-out and take-back.
//
// Release marks the object free before onRelease runs, so a release that onRelease
// triggers again (an object that releases itself when it is switched off) is seen
// as a double release and ignored.
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace engine {

template <typename T>
class ObjectPool {
 public:
  using Factory = std::function<std::unique_ptr<T>()>;
  using Callback = std::function<void(T&)>;

  explicit ObjectPool(Factory factory, Callback onGet = {}, Callback onRelease = {})
      : _factory(std::move(factory)), _onGet(std::move(onGet)), _onRelease(std::move(onRelease)) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // A free object, the most recently released first; null only if the factory fails.
  T* Get() {
    T* object = _free.empty() ? Create() : TakeFree();
    if (!object) return nullptr;
    _entries[object].active = true;
    ++_active;
    if (_onGet) _onGet(*object);
    return object;
  }

  // Takes an object back. Releasing a free object or one the pool did not make is
  // logged and ignored.
  void Release(T& object) {
    auto it = _entries.find(&object);
    if (it == _entries.end()) {
      Log::Error("ObjectPool", "released an object the pool did not make");
      return;
    }
    if (!it->second.active) {
      Log::Error("ObjectPool", "object released twice");
      return;
    }
    it->second.active = false;
    --_active;
    _free.push_back(&object);
    if (_onRelease) _onRelease(object);
  }

  // Releases every active object, oldest first.
  void ReleaseAll() {
    std::vector<T*> active;
    for (const auto& owned : _owned)
      if (_entries[owned.get()].active) active.push_back(owned.get());
    for (T* object : active) Release(*object);
  }

  // Makes objects up front so that play never waits on the factory. Each one goes
  // through onRelease, as if it had been handed out and returned.
  void Prewarm(int count) {
    for (int i = 0; i < count; ++i) {
      T* object = Create();
      if (!object) return;
      _free.push_back(object);
      if (_onRelease) _onRelease(*object);
    }
  }

  int CountActive() const { return _active; }
  int CountInactive() const { return static_cast<int>(_free.size()); }
  int CountAll() const { return static_cast<int>(_owned.size()); }

 private:
  struct Entry {
    bool active = false;
  };

  T* Create() {
    std::unique_ptr<T> made = _factory ? _factory() : nullptr;
    if (!made) {
      Log::Error("ObjectPool", "factory made no object");
      return nullptr;
    }
    T* object = made.get();
    _owned.push_back(std::move(made));
    _entries.emplace(object, Entry{});
    return object;
  }

  T* TakeFree() {
    T* object = _free.back();
    _free.pop_back();
    return object;
  }

  Factory _factory;
  Callback _onGet;
  Callback _onRelease;
  std::unordered_map<const T*, Entry> _entries;
  std::vector<T*> _free;
  int _active = 0;
  // Last, so the objects go first and the bookkeeping is still there if one of them
  // talks to the pool while it is destroyed.
  std::vector<std::unique_ptr<T>> _owned;  // creation order
};

}  // namespace engine
