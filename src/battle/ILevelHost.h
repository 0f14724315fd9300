#pragma once
// The holder of the live level object, as fighters and spawners see it: the object
// fighters walk under, and notice when that object is replaced or removed.
#include <functional>

#include "engine/Event.h"
#include "engine/GameObject.h"

class ILevelHost : public engine::Object {
 public:
  // Null while no level is live; fighters then go to the scene root.
  virtual engine::GameObject* CurrentLevelObject() const = 0;
  // A new level object is ready.
  [[nodiscard]] virtual engine::Subscription OnLevelChanged(std::function<void()> handler) = 0;
  // The level object was destroyed.
  [[nodiscard]] virtual engine::Subscription OnLevelDestroyed(std::function<void()> handler) = 0;
};
