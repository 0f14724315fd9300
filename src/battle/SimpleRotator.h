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
  // Plays the turns counted while nothing drew the scene, one by one as the frames
  // would have (so the rotation is the same to the bit); the first observed frame,
  // and any change of rate or space, does it first.
  void CatchUp();

  // Editor-set.
  void SetRotation(engine::Vec3 degreesPerSecond) {
    CatchUp();
    _rotation = degreesPerSecond;
    _turnKnown = false;
  }
  void SetSpeed(float speed) {
    CatchUp();
    _speed = speed;
    _turnKnown = false;
  }
  void SetSpace(Space space) {
    CatchUp();
    _space = space;
  }

 private:
  // One frame's turn; frames of the same length turn by the same quaternion, so it is
  // made again only when the step changes (Euler angles cost three sines and cosines).
  engine::Quat TurnFor(float stepSeconds);
  void Turn(float stepSeconds, Space space);
  void Defer(float stepSeconds);

  engine::Vec3 _rotation{0, 0, 0};
  float _speed = 1;
  Space _space = Space::Self;
  bool _turnKnown = false;
  float _turnStep = 0;  // the step (delta time x speed) _turn was made for
  engine::Quat _turn{};
  int64_t _pendingTurns = 0;  // frames of _pendingStep not yet turned (unobserved scene)
  float _pendingStep = 0;
};
