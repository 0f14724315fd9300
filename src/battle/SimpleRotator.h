#pragma once
// Turns its object at a constant rate, about its own axes or the world's.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class SimpleRotator : public engine::ComponentT<SimpleRotator> {
 public:
  enum class Space : int32_t { Self = 0, World = 1 };

  SimpleRotator() { SetHooks(engine::HOOK_UPDATE); }

  void Update() override;

  // Editor-set.
  void SetRotation(engine::Vec3 degreesPerSecond) { _rotation = degreesPerSecond; }
  void SetSpeed(float speed) { _speed = speed; }
  void SetSpace(Space space) { _space = space; }

 private:
  engine::Vec3 _rotation{0, 0, 0};
  float _speed = 1;
  Space _space = Space::Self;
};
