#pragma once
// Handles that know when their object is gone. Every GameObject and Component owns
// a Liveness token; a Ref holds the token with the pointer and tests false once the
// engine has destroyed the object ("a destroyed object counts as none").
#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>

namespace engine {

struct Liveness {
  bool alive = true;
};
using LivenessToken = std::shared_ptr<Liveness>;

// Base of everything a Ref can point at.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { _life->alive = false; }

  bool IsAlive() const { return _life->alive; }
  // Unique for the process, never reused: usable as a tween id or a stable sort key.
  uint64_t InstanceId() const { return _instanceId; }
  const LivenessToken& Life() const { return _life; }

  // The engine calls this when it destroys the object, before its memory goes.
  void MarkDestroyed() { _life->alive = false; }

 private:
  static uint64_t NextInstanceId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
  LivenessToken _life = std::make_shared<Liveness>();
  uint64_t _instanceId = NextInstanceId();
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _ptr(object), _life(object ? object->Life() : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  template <typename U>
  Ref(const Ref<U>& other) : _ptr(other.Get()), _life(other.Get() ? other.Token() : nullptr) {}

  explicit operator bool() const { return _ptr && _life && _life->alive; }
  T* Get() const { return *this ? _ptr : nullptr; }
  T* operator->() const {
    assert(*this && "dereferencing a destroyed object");
    return _ptr;
  }
  T& operator*() const { return *operator->(); }
  const LivenessToken& Token() const { return _life; }
  void Reset() { _ptr = nullptr; _life.reset(); }

  // Identity comparison; a dead Ref equals null.
  template <typename U>
  bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* _ptr = nullptr;
  LivenessToken _life;
};

template <typename T>
Ref(T*) -> Ref<T>;

}  // namespace engine
