#pragma once
// Dependency injection by type. Services are bound once when a scene is built;
// components pick what they need in Inject and keep it as Ref handles.
#include <typeindex>
#include <unordered_map>

#include "engine/Ref.h"

namespace engine {

class Container {
 public:
  template <typename T>
  void Bind(T& service) {
    static_assert(std::is_base_of_v<Object, T>, "services are engine Objects so handles can tell when they go");
    _services[std::type_index(typeid(T))] = Entry{static_cast<void*>(&service), service.Life()};
  }
  template <typename T>
  void Unbind() { _services.erase(std::type_index(typeid(T))); }

  // The bound service, or an empty handle when none is bound (or it is gone).
  template <typename T>
  Ref<T> Resolve() const {
    auto it = _services.find(std::type_index(typeid(T)));
    if (it == _services.end() || !it->second.life->alive) return {};
    return Ref<T>(static_cast<T*>(it->second.object));
  }
  template <typename T>
  bool Has() const { return static_cast<bool>(Resolve<T>()); }

 private:
  struct Entry {
    void* object;  // exactly a T*, typed again by Resolve; liveness guards it
    LivenessToken life;
  };
  std::unordered_map<std::type_index, Entry> _services;
};

}  // namespace engine
