#pragma once
// What the game needs from the rating prompt: progress towards the constraints that
// decide when the prompt may be shown, and the requests that open it.
#include <string>

#include "engine/Ref.h"

class IRateUs : public engine::Object {
 public:
  virtual void HandleConstraint(const std::string& constraintId, int amount) = 0;
  // The player may be asked (the settings screen shows its rate button by it).
  virtual bool CanShow() const = 0;
  // Ask if every gate (cooldown, rated version, constraints) lets it.
  virtual void TryRequest(const std::string& placement) = 0;
  // Ask now, without gates.
  virtual void Request(const std::string& placement) = 0;
};
